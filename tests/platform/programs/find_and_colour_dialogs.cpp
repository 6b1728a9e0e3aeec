// Opens the find, replace or colour dialog as PROBE_CALLS says ("find", "replace", "color")
// from a frame window and writes into PROBE_OUT, one line each, what the owner is told
// (every FINDMSGSTRING and HELPMSGSTRING notification) or what ChooseColorA returned.
// PROBE_FLAGS (hex) are the structure's flags, PROBE_FIND its starting text, PROBE_COLOR
// (hex RRGGBB) the starting colour and PROBE_CUSTOM the custom colours (hex, comma-separated).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

FILE *out = nullptr;
// Both stay 0 until WinMain registers them, and 0 is also WM_NULL, which is why frameProc tests
// each number for being nonzero as well as for a match.
UINT findMessage = 0, helpMessage = 0;
// findDialog is non-null while a modeless dialog is open. closedDialog keeps the old handle after
// findDialog is cleared, so that its destruction can be checked later.
HWND findDialog = nullptr, closedDialog = nullptr;
// The buffers and the request outlive openFind because the modeless dialog goes on using them
// after FindTextA or ReplaceTextA has returned.
char findWhat[80], replaceWith[80];
FINDREPLACEA findRequest;
const UINT kCheckClosed = WM_APP + 1;

DWORD flagsFromEnvironment() {
  const char *flags = std::getenv("PROBE_FLAGS");
  return flags ? DWORD(std::strtoul(flags, nullptr, 16)) : 0;
}

// A COLORREF holds red in its lowest byte, so it must be reordered to read as RRGGBB: RGB(0x12,
// 0x34, 0x56) is stored as 0x563412 and comes out as 0x123456.
unsigned hexOf(COLORREF colour) { return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour); }

COLORREF colourOfHex(unsigned long hex) { return RGB((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF); }

// Returns as soon as the dialog is up; what the user does arrives later in frameProc as
// findMessage. If the dialog cannot be created, the frame is destroyed so that the message loop
// ends.
void openFind(HWND frame, bool replace) {
  findRequest = FINDREPLACEA{};
  findRequest.lStructSize = sizeof findRequest;
  findRequest.hwndOwner = frame;
  findRequest.Flags = flagsFromEnvironment();
  const char *start = std::getenv("PROBE_FIND");
  // Copies at most 79 characters and the terminator, so a longer PROBE_FIND is cut to fit.
  lstrcpynA(findWhat, start ? start : "", sizeof findWhat);
  findRequest.lpstrFindWhat = findWhat;
  findRequest.wFindWhatLen = sizeof findWhat;
  findRequest.lpstrReplaceWith = replaceWith;
  findRequest.wReplaceWithLen = sizeof replaceWith;
  findDialog = replace ? ReplaceTextA(&findRequest) : FindTextA(&findRequest);
  if (!findDialog) {
    std::fprintf(out, "failed error=%lu\n", static_cast<unsigned long>(CommDlgExtendedError()));
    DestroyWindow(frame);
  }
}

void reportFind(const FINDREPLACEA &request) {
  std::fprintf(out, "flags=%#lx what=\"%s\"", static_cast<unsigned long>(request.Flags), request.lpstrFindWhat);
  if (request.lpstrReplaceWith && request.lpstrReplaceWith[0]) std::fprintf(out, " with=\"%s\"", request.lpstrReplaceWith);
  std::fprintf(out, "\n");
}

void chooseColour(HWND frame) {
  COLORREF custom[16];
  for (COLORREF &colour : custom) colour = RGB(255, 255, 255);
  if (const char *list = std::getenv("PROBE_CUSTOM")) {
    char *next = const_cast<char *>(list);
    // strtoul moves next past each number and the comma is skipped by hand, so "ff0000,00ff00"
    // fills entries 0 and 1 and leaves the other fourteen white. The bound on i ends the loop even
    // if next stops moving.
    for (int i = 0; i < 16 && *next; ++i) {
      custom[i] = colourOfHex(std::strtoul(next, &next, 16));
      if (*next == ',') ++next;
    }
  }
  CHOOSECOLORA choice{};
  choice.lStructSize = sizeof choice;
  choice.hwndOwner = frame;
  choice.lpCustColors = custom;
  choice.Flags = flagsFromEnvironment();
  if (const char *start = std::getenv("PROBE_COLOR")) choice.rgbResult = colourOfHex(std::strtoul(start, nullptr, 16));
  // This call is modal and returns once the dialog has closed. A cancel shows up as chosen=0 with
  // error=0, while a failure has a nonzero error.
  BOOL chosen = ChooseColorA(&choice);
  std::fprintf(out, "color chosen=%d error=%lu rgb=%06x custom=", chosen, static_cast<unsigned long>(CommDlgExtendedError()),
               hexOf(choice.rgbResult));
  for (int i = 0; i < 16; ++i) std::fprintf(out, "%s%06x", i ? "," : "", hexOf(custom[i]));
  std::fprintf(out, "\n");
  DestroyWindow(frame);
}

LRESULT CALLBACK frameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WinMain posts this once, after showing the frame, so the dialog opens from inside the running
  // message loop. Any PROBE_CALLS value other than "color" or "replace" opens the find dialog.
  if (message == WM_APP) {
    std::string call = std::getenv("PROBE_CALLS") ? std::getenv("PROBE_CALLS") : "";
    if (call == "color") chooseColour(window);
    else openFind(window, call == "replace");
    return 0;
  }
  if (message == findMessage && findMessage) {
    auto *request = reinterpret_cast<FINDREPLACEA *>(lParam);
    reportFind(*request);
    if (request != &findRequest) std::fprintf(out, "not the caller's structure\n");
    // The dialog is still closing while it sends this notification, so the check that its window
    // is gone is posted and runs on a later turn of the loop. Clearing findDialog stops the loop
    // from offering it further messages.
    if (request->Flags & FR_DIALOGTERM) {
      closedDialog = findDialog;
      findDialog = nullptr;
      PostMessageA(window, kCheckClosed, 0, 0);
    }
    return 0;
  }
  if (message == helpMessage && helpMessage) {
    char className[16] = "";
    GetClassNameA(HWND(wParam), className, sizeof className);
    std::fprintf(out, "help from=%s\n", lstrcmpA(className, "#32770") == 0 ? "dialog" : "elsewhere");
    return 0;
  }
  if (message == kCheckClosed) {
    std::fprintf(out, "dialog destroyed=%d\n", !IsWindow(closedDialog));
    DestroyWindow(window);
    return 0;
  }
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  const char *path = std::getenv("PROBE_OUT");
  out = path ? std::fopen(path, "w") : stdout;
  if (!out) return 2;
  findMessage = RegisterWindowMessageA(FINDMSGSTRINGA);
  helpMessage = RegisterWindowMessageA(HELPMSGSTRINGA);
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = frameProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  windowClass.lpszClassName = "ProbeFrame";
  RegisterClassA(&windowClass);
  HWND frame = CreateWindowExA(0, "ProbeFrame", "Probe", WS_OVERLAPPEDWINDOW, 40, 30, 900, 680, nullptr, nullptr,
                               instance, nullptr);
  ShowWindow(frame, show);
  PostMessageA(frame, WM_APP, 0, 0);
  MSG message;
  // Testing for more than 0 ends the loop on WM_QUIT, which gives 0, and also on an error, which
  // gives -1.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    // IsDialogMessageA gives the modeless dialog its Tab, Enter and Escape handling. A message it
    // accepts is already dispatched, so it must not go through DispatchMessageA again.
    if (findDialog && IsDialogMessageA(findDialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (findDialog) std::fprintf(out, "dialog left open\n");
  if (out != stdout) std::fclose(out);
  return 0;
}
