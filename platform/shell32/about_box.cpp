// ShellAboutA: the about box with the program's icon and name, the platform, the
// operating system as uname reports it, and the physical memory.
#include <shellapi.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <string>

#include "kernel32/module_resources.h"
#include "user32/built_dialog.h"

namespace {

// aboutProc finds the icon control again through kIconId, so the label and the STM_SETICON message
// must use the same id.
constexpr int kIconId = 100, kNameId = 101, kSystemId = 102, kOtherId = 103, kMemoryId = 104;

// Lives on ShellAboutA's stack and reaches aboutProc by address as the LPARAM of WM_INITDIALOG;
// the dialog must not read it once run has returned.
struct AboutTexts {
  HICON icon;
};

// The icon given, else the program's own (its first icon group), else the generic one.
HICON aboutIcon(HICON given) {
  if (given) return given;
  // The first group may be named by number or by string, and each kind needs its own form of
  // LoadIconA. A failed load leaves icon null, which leads to the generic icon.
  std::optional<kernel32::ResourceId> first = kernel32::firstResourceName(MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
  HICON icon = nullptr;
  if (first && first->isOrdinal) icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(first->ordinal));
  if (first && !first->isOrdinal) icon = LoadIconA(GetModuleHandleA(nullptr), kernel32::utf8(first->name).c_str());
  return icon ? icon : LoadIconA(nullptr, IDI_APPLICATION);
}

std::string systemText() {
  utsname names;
  if (uname(&names) != 0) return "Operating system: unknown";
  return std::string("Operating system: ") + names.sysname + " " + names.release + " (" + names.machine + ")";
}

std::string memoryText() {
  struct sysinfo info;
  if (sysinfo(&info) != 0) return "Physical memory: unknown";
  // totalram counts units of mem_unit bytes. Widening before the multiplication keeps the product
  // from overflowing a 32-bit long: 4194304 units of 4096 bytes give 16777216 KB.
  unsigned long long kilobytes = static_cast<unsigned long long>(info.totalram) * info.mem_unit / 1024;
  std::string digits = std::to_string(kilobytes);
  // The zeroed fields ask for no decimals, so with a comma as separator 16777216 becomes
  // "16,777,216".
  NUMBERFMTA format{};
  char decimal[] = ".", thousands[8] = ",";
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousands, sizeof thousands);
  format.Grouping = 3;
  format.lpDecimalSep = decimal;
  format.lpThousandSep = thousands;
  char grouped[64];
  // When formatting fails, the plain digits stay.
  if (GetNumberFormatA(LOCALE_USER_DEFAULT, 0, digits.c_str(), &format, grouped, sizeof grouped) > 0) digits = grouped;
  return "Physical memory available to the system: " + digits + " KB";
}

INT_PTR CALLBACK aboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto *texts = reinterpret_cast<AboutTexts *>(lParam);
    SendDlgItemMessageA(dialog, kIconId, STM_SETICON, WPARAM(texts->icon), 0);
    return TRUE;
  }
  // Escape and the close box arrive as IDCANCEL although there is no such button. Both ways out
  // end with IDOK, which keeps -1 free to mean that the dialog could not be run.
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

// "Notes#Editor" gives the caption "Notes" and the name "Editor"; plain "Editor" gives "About
// Editor" and "Editor". Null strings count as empty.
extern "C" INT WINAPI ShellAboutA(HWND hWnd, LPCSTR szApp, LPCSTR szOtherStuff, HICON hIcon) {
  std::string app = szApp ? szApp : "";
  // "Title#Name": the first part is the caption, the second the name in the box.
  size_t separator = app.find('#');
  std::string caption = separator == std::string::npos ? "About " + app : app.substr(0, separator);
  std::string name = separator == std::string::npos ? app : app.substr(separator + 1);
  std::string other = szOtherStuff ? szOtherStuff : "";

  user32::BuiltDialog dialog(caption, 250, 124);
  // SS_NOPREFIX keeps an "&" in the caller's texts visible instead of turning it into an
  // underline.
  dialog.label(kIconId, "", 8, 8, 21, 20, SS_ICON)
      .label(kNameId, name, 40, 10, 202, 8, SS_LEFT | SS_NOPREFIX)
      .label(-1, "Running on the Virurirar platform for Win32 programs", 40, 22, 202, 8, SS_LEFT | SS_NOPREFIX)
      .label(kSystemId, systemText(), 40, 34, 202, 8, SS_LEFT | SS_NOPREFIX)
      .label(kOtherId, other, 40, 50, 202, 24, SS_LEFT | SS_NOPREFIX)
      .label(-1, "", 40, 78, 202, 1, SS_ETCHEDHORZ)
      .label(kMemoryId, memoryText(), 40, 84, 202, 8, SS_LEFT | SS_NOPREFIX)
      .button(IDOK, "OK", 192, 103, 50, 14, true);
  AboutTexts texts{aboutIcon(hIcon)};
  if (dialog.run(hWnd, aboutProc, LPARAM(&texts)) == -1) return FALSE;
  return TRUE;
}
