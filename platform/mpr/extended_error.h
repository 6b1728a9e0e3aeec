// The last extended network error of the thread, as WNetGetLastErrorA reports it.
#pragma once
#include <windows.h>

#include <string>

namespace mpr {

void setExtendedError(DWORD code, const std::string &text);

}  // namespace mpr
