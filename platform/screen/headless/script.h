// The headless screen's script: one command a line, each turned into screen events.
#pragma once
#include <deque>
#include <string>

#include "screen/screen.h"

namespace screen {

// The events of one script line, appended to `out`; false (with `error` set) for a line that
// is not a command. Blank lines and `#` comments give no events and succeed.
bool parseScriptLine(const std::string &line, std::deque<Event> &out, std::string &error);

// A virtual-key code from its name without the VK_ prefix, or from a letter or digit; 0 if unknown.
UINT virtualKeyFromName(const std::string &name);

}  // namespace screen
