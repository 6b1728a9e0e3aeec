// Script commands to events. Mouse coordinates are screen pixels; a click starts a new
// click sequence so that two separate clicks never pair into a double click.
#include "screen/headless/script.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <strings.h>

namespace screen {
namespace {

// Each script line is handled alone: its first word picks the command, the rest are read as
// arguments, and the resulting events go to the back of the caller's queue. Arguments are checked
// before anything is queued, so a rejected line adds no events. The small event builders set just
// the fields their kind needs and leave the others at the defaults of Event.
struct NamedKey {
  const char *name;
  UINT vk;
};

const NamedKey namedKeys[] = {
    {"F1", VK_F1},         {"F2", VK_F2},       {"F3", VK_F3},         {"F4", VK_F4},
    {"F5", VK_F5},         {"F6", VK_F6},       {"F7", VK_F7},         {"F8", VK_F8},
    {"F9", VK_F9},         {"F10", VK_F10},     {"F11", VK_F11},       {"F12", VK_F12},
    {"RETURN", VK_RETURN}, {"TAB", VK_TAB},     {"ESCAPE", VK_ESCAPE}, {"SPACE", VK_SPACE},
    {"BACK", VK_BACK},     {"DELETE", VK_DELETE}, {"INSERT", VK_INSERT}, {"HOME", VK_HOME},
    {"END", VK_END},       {"PRIOR", VK_PRIOR}, {"NEXT", VK_NEXT},     {"UP", VK_UP},
    {"DOWN", VK_DOWN},     {"LEFT", VK_LEFT},   {"RIGHT", VK_RIGHT},   {"ADD", VK_ADD},
    {"SUBTRACT", VK_SUBTRACT}, {"MULTIPLY", VK_MULTIPLY}, {"DIVIDE", VK_DIVIDE},
    {"APPS", VK_APPS},     {"SHIFT", VK_SHIFT}, {"CONTROL", VK_CONTROL}, {"MENU", VK_MENU},
};

// The whole word must be a decimal number, so "12px" fails. The range check also turns away the
// limit values strtol gives on overflow, and keeps the cast to int exact. On failure `value` is
// left unset.
bool parseInt(std::istringstream &in, int &value) {
  std::string word;
  if (!(in >> word)) return false;
  char *end = nullptr;
  long v = std::strtol(word.c_str(), &end, 10);
  if (*end || v < -100000 || v > 100000) return false;
  value = int(v);
  return true;
}

Event mouse(EventKind kind, int x, int y, int button = LeftButton, bool newSequence = false) {
  Event e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.button = button;
  e.newClickSequence = newSequence;
  return e;
}

Event key(EventKind kind, UINT vk) {
  Event e;
  e.kind = kind;
  e.vk = vk;
  // VK_PRIOR to VK_DOWN is one unbroken run of codes: the paging keys, END, HOME and the four
  // arrows.
  e.extendedKey = (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE;
  return e;
}

// Modifiers wrap the key like a hand on the keyboard: "ctrl+shift+F5" queues CONTROL, SHIFT and F5
// down, then F5, SHIFT and CONTROL up.
bool parseKey(const std::string &spec, std::deque<Event> &out) {
  std::vector<UINT> modifiers;
  size_t start = 0;
  // A trailing "+" after a modifier is the key itself ("ctrl++" is not meaningful; ADD is).
  for (;;) {
    size_t plus = spec.find('+', start);
    // A plus at the very end stays in the key name, which then matches nothing, so "ctrl+" is
    // refused.
    if (plus == std::string::npos || plus == spec.size() - 1) break;
    std::string mod = spec.substr(start, plus - start);
    UINT vk = strcasecmp(mod.c_str(), "ctrl") == 0    ? VK_CONTROL
              : strcasecmp(mod.c_str(), "shift") == 0 ? VK_SHIFT
              : strcasecmp(mod.c_str(), "alt") == 0   ? VK_MENU
                                                       : 0;
    if (!vk) return false;
    // A modifier named twice is held once.
    if (std::find(modifiers.begin(), modifiers.end(), vk) == modifiers.end()) modifiers.push_back(vk);
    start = plus + 1;
  }
  UINT vk = virtualKeyFromName(spec.substr(start));
  if (!vk) return false;
  // Both the modifiers and the key are known by now; queuing earlier could leave a modifier held
  // down by a refused line.
  for (UINT m : modifiers) out.push_back(key(EventKind::KeyDown, m));
  out.push_back(key(EventKind::KeyDown, vk));
  out.push_back(key(EventKind::KeyUp, vk));
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) out.push_back(key(EventKind::KeyUp, *it));
  return true;
}

}  // namespace

// Letters and digits have their upper-case ASCII code as virtual-key code, so "a" and "A" both
// give 0x41. Longer names are looked up without regard to case.
UINT virtualKeyFromName(const std::string &name) {
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return UINT(std::toupper(static_cast<unsigned char>(name[0])));
  for (const NamedKey &k : namedKeys) {
    if (strcasecmp(k.name, name.c_str()) == 0) return k.vk;
  }
  return 0;
}

bool parseScriptLine(const std::string &line, std::deque<Event> &out, std::string &error) {
  std::istringstream in(line);
  std::string command;
  if (!(in >> command) || command[0] == '#') return true;
  auto bad = [&](const char *what) {
    error = std::string(what) + ": " + line;
    return false;
  };
  if (command == "wait") return true;  // every command is followed by a wait anyway
  if (command == "move" || command == "down" || command == "up" || command == "click" ||
      command == "dblclick" || command == "rclick") {
    int x, y;
    if (!parseInt(in, x) || !parseInt(in, y)) return bad("expected X Y");
    // The pointer moves first, so each press or release below happens where it already stands.
    out.push_back(mouse(EventKind::MouseMove, x, y));
    if (command == "down") out.push_back(mouse(EventKind::ButtonDown, x, y, LeftButton, true));
    if (command == "up") out.push_back(mouse(EventKind::ButtonUp, x, y));
    if (command == "click" || command == "dblclick") {
      out.push_back(mouse(EventKind::ButtonDown, x, y, LeftButton, true));
      out.push_back(mouse(EventKind::ButtonUp, x, y));
    }
    if (command == "dblclick") {
      // This second press does not start a new sequence, which lets it pair with the first into a
      // double click.
      out.push_back(mouse(EventKind::ButtonDown, x, y));
      out.push_back(mouse(EventKind::ButtonUp, x, y));
    }
    if (command == "rclick") {
      out.push_back(mouse(EventKind::ButtonDown, x, y, RightButton, true));
      out.push_back(mouse(EventKind::ButtonUp, x, y, RightButton));
    }
    return true;
  }
  if (command == "key") {
    std::string spec;
    if (!(in >> spec) || !parseKey(spec, out)) return bad("unknown key");
    return true;
  }
  if (command == "type") {
    // The text is cut from the raw line because reading words would lose its spacing. One space
    // after the command is the separator: "type" followed by two spaces and "a b" types " a b".
    size_t at = line.find("type") + 4;
    if (at < line.size() && line[at] == ' ') ++at;
    Event e;
    e.kind = EventKind::Text;
    e.text = line.substr(at);
    if (!e.text.empty() && e.text.back() == '\r') e.text.pop_back();
    out.push_back(e);
    return true;
  }
  if (command == "shot" || command == "dump") {
    std::string file;
    // The name is the rest of the line, so it may contain spaces.
    std::getline(in >> std::ws, file);
    if (file.empty()) return bad("expected FILE");
    Event e;
    e.kind = command == "shot" ? EventKind::Shot : EventKind::Dump;
    e.text = file;
    out.push_back(e);
    return true;
  }
  if (command == "sleep") {
    int ms;
    // Negative numbers pass parseInt because coordinates may be negative; here -1 would become a
    // huge DWORD.
    if (!parseInt(in, ms) || ms < 0) return bad("expected MS");
    Event e;
    e.kind = EventKind::Sleep;
    e.milliseconds = DWORD(ms);
    out.push_back(e);
    return true;
  }
  return bad("unknown command");
}

}  // namespace screen
