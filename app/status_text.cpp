// The free-space text in the first part of the status bar.
#include <stdio.h>

#include "app/bars.h"
#include "resources/resource.h"

void renderByteCount(char *buffer, LONGLONG count) {
  // wsprintfA knows the 64-bit "%I64d" on Windows and on the platform alike; the C
  // library's printf does not on every system.
  static const struct {
    LONGLONG unit;
    const char *format;
  } units[] = {{1LL << 30, "%.1f GB"}, {1LL << 20, "%.1f MB"}, {1LL << 10, "%.1f kB"}};
  if (count >= 0) {
    for (const auto &u : units) {
      if (count >= u.unit) {
        snprintf(buffer, 64, u.format, static_cast<double>(count) / static_cast<double>(u.unit));
        return;
      }
    }
  }
  wsprintfA(buffer, "%I64d", count);
}

void refreshFreeSpaceText() {
  ULARGE_INTEGER available, total, totalFree;
  char text[TextBufferSize];
  if (GetDiskFreeSpaceExA(nullptr, &available, &total, &totalFree)) {
    char availableText[64], totalText[64], format[TextBufferSize];
    renderByteCount(availableText, static_cast<LONGLONG>(available.QuadPart));
    renderByteCount(totalText, static_cast<LONGLONG>(total.QuadPart));
    wsprintfA(text, fetchResourceText(format, IDS_FREE_SPACE), availableText, totalText);
  } else {
    lstrcpyA(text, "???");
  }
  SendMessageA(app.statusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text));
}
