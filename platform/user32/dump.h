// The window-tree dump of the automation contract.
#pragma once
#include <string>

namespace user32 {

// One line per window, children indented two blanks under their parent, top-level windows
// in z-order; a class's dump callback adds lines under its windows.
std::string dumpWindowTree();
// Text escaped for the dump: \t \n \" \\ (and other control bytes as \xHH).
std::string escapeDumpText(const std::string &text);

}  // namespace user32
