// Key commands of the headless script: modifiers press before the key and release after it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "screen/headless/script.h"

namespace {

// "D:17 D:83 U:83 U:17" for ctrl down, S down, S up, ctrl up.
std::string keysOf(const std::string &line) {
  std::deque<screen::Event> events;
  std::string error;
  if (!screen::parseScriptLine(line, events, error)) return "error";
  std::string out;
  for (const screen::Event &e : events) {
    if (!out.empty()) out += ' ';
    out += (e.kind == screen::EventKind::KeyDown ? "D:" : "U:") + std::to_string(e.vk);
  }
  return out;
}

TEST(ScriptKeys, ModifiersWrapTheKeyOnce) {
  struct Case {
    const char *line;
    const char *keys;
  } cases[] = {
      {"key S", "D:83 U:83"},
      {"key ctrl+S", "D:17 D:83 U:83 U:17"},
      {"key ctrl+shift+S", "D:17 D:16 D:83 U:83 U:16 U:17"},
      {"key alt+RETURN", "D:18 D:13 U:13 U:18"},
      {"key ctrl+shift+ctrl+shift+S", "D:17 D:16 D:83 U:83 U:16 U:17"},  // a repeated modifier is held once
      {"key ctrl+", "error"},
      {"key meta+S", "error"},
      {"key NOSUCHKEY", "error"},
  };
  for (const Case &c : cases) EXPECT_EQ(keysOf(c.line), c.keys) << c.line;
}

}  // namespace
