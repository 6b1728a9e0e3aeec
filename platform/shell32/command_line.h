// Windows command lines: splitting one into arguments as the C runtime of Windows does,
// and finding a program named without a folder on PATH.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace shell32 {

// The arguments of a command line. The first one is a program name: quotes group, and
// backslashes are plain characters. In the others, 2n backslashes before a quote give n
// backslashes and the quote groups; 2n+1 give n backslashes and a literal quote; "" inside
// a quoted part is a literal quote.
std::vector<std::string> splitCommandLine(std::string_view text);
// The same rules for a parameter text, where even the first argument is not a program name.
std::vector<std::string> splitArguments(std::string_view text);

// The executable file that a program name without a '/' names on PATH; empty when none.
std::string findOnPath(std::string_view name);

}  // namespace shell32
