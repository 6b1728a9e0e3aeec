// Case-insensitive comparison of file names, as Windows file systems compare them. Names
// are bytes: valid UTF-8 folds by Unicode rules, anything else by ASCII rules only.
#pragma once
#include <string>
#include <string_view>

namespace kernel32 {

std::string foldNameCase(std::string_view name);
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace kernel32
