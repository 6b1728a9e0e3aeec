// Opens the dialogs of the shell, network, help, font and file calls one after the other, as
// PROBE_CALLS lists them ("connect,disconnect"), under a frame window; after each it writes
// what the call returned and what the system then reports into PROBE_OUT, one line per call.
#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// WinMain opens the output, shows the frame and posts WM_APP to it; frameProc answers by splitting
// PROBE_CALLS, giving the names in turn to runCall, and then destroying the frame, which ends the
// message loop. runCall makes the simple calls itself and leaves network results, the font dialog
// and the file dialog to the report functions. The file dialog's hooks run while the dialog is
// open and gather what they hear in hookHeard, which reportFile prints once the dialog has closed.
// Requests are shaped by PROBE_ environment variables, read when the call is made.
FILE *out = nullptr;
int startingShow = 0;  // WinMain's show command

std::string driveStrings() {
  char buffer[512];
  DWORD length = GetLogicalDriveStringsA(sizeof buffer, buffer);
  std::string text;
  for (const char *p = buffer; p < buffer + length && *p; p += lstrlenA(p) + 1) text += std::string(p) + " ";
  return text;
}

// A cancelled network dialog returns -1, which prints as 4294967295 because the result is
// unsigned.
void reportNetwork(const char *call, DWORD result) {
  std::fprintf(out, "%s result=%lu drives=%s", call, static_cast<unsigned long>(result), driveStrings().c_str());
  char remote[MAX_PATH];
  for (char letter = 'D'; letter <= 'Z'; ++letter) {
    char local[3] = {letter, ':', 0};
    // Set again for each letter, because a failing call may store the size it needed here.
    DWORD length = sizeof remote;
    // A letter with no network connection makes this fail and is left out of the line.
    if (WNetGetConnectionA(local, remote, &length) == NO_ERROR)
      std::fprintf(out, "mapped=%s=%s type=%u ", local, remote, GetDriveTypeA((std::string(local) + "\\").c_str()));
  }
  DWORD code = 0;
  char text[256], provider[256];
  // The provider's own code and text have a meaning just for ERROR_EXTENDED_ERROR, so other
  // results skip the question.
  if (result == ERROR_EXTENDED_ERROR && WNetGetLastErrorA(&code, text, sizeof text, provider, sizeof provider) == NO_ERROR)
    std::fprintf(out, "extended=%lu:%s ", static_cast<unsigned long>(code), text);
  std::fprintf(out, "\n");
}

void reportFont(HWND frame) {
  LOGFONTA font{};
  CHOOSEFONTA choice{};
  choice.lStructSize = sizeof choice;
  choice.hwndOwner = frame;
  choice.lpLogFont = &font;
  // CF_LIMITSIZE is what makes the dialog heed nSizeMax below; the smallest size stays 0.
  choice.Flags = CF_SCREENFONTS | CF_LIMITSIZE | CF_FORCEFONTEXIST | CF_NOSCRIPTSEL;
  choice.nSizeMax = 24;
  // PROBE_FONT="Face,height,weight,italic" starts the dialog from that font.
  if (const char *start = getenv("PROBE_FONT")) {
    int italic = 0;
    char face[LF_FACESIZE] = {};
    long height = 0, weight = 0;
    // The width 31 leaves room for the NUL in a face of LF_FACESIZE characters. Fields missing at
    // the end keep their zeros: "Arial,-16" gives weight 0 and no italic.
    std::sscanf(start, "%31[^,],%ld,%ld,%d", face, &height, &weight, &italic);
    font.lfHeight = LONG(height);
    font.lfWeight = LONG(weight);
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    font.lfItalic = BYTE(italic);
    // Without this flag the dialog would ignore the font filled in above.
    choice.Flags |= CF_INITTOLOGFONTSTRUCT;
  }
  BOOL chosen = ChooseFontA(&choice);
  // A cancelled dialog and a failed one both return 0; the error tells them apart, being 0 after a
  // cancel.
  std::fprintf(out, "font chosen=%d error=%lu", chosen, static_cast<unsigned long>(CommDlgExtendedError()));
  if (chosen) {
    HDC dc = GetDC(frame);
    HFONT created = CreateFontIndirectA(&font);
    HGDIOBJ old = SelectObject(dc, created);
    char face[LF_FACESIZE];
    // Asks which face the font mapper really selected, which can differ from the name in the
    // LOGFONT.
    GetTextFaceA(dc, sizeof face, face);
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    // The font has to leave the DC before it is deleted.
    SelectObject(dc, old);
    DeleteObject(created);
    ReleaseDC(frame, dc);
    // points is in tenths, so 12 points prints as 120. The last number is the cell height less
    // internal leading, the character height that a negative lfHeight asks for: -16 asks for 16.
    std::fprintf(out, " face=%s height=%ld weight=%ld italic=%d points=%d selected=%s ascent+descent=%ld", font.lfFaceName,
                 long(font.lfHeight), long(font.lfWeight), font.lfItalic, choice.iPointSize, face,
                 long(metrics.tmHeight - metrics.tmInternalLeading));
  }
  std::fprintf(out, "\n");
}

// "A|B|C" with each '|' a NUL, as filter buffers are written.
std::string withNuls(const char *text) {
  // A null text gives a value of just the two closing NULs.
  std::string value = text ? text : "";
  for (char &c : value)
    if (c == '|') c = '\0';
  // "Text|*.txt" becomes Text, NUL, *.txt and two NULs: one ends the last string and the other
  // ends the list.
  return value + std::string(2, '\0');
}

// Null means the variable is unset, while an empty string means it is set to nothing.
const char *environment(const char *name) { return getenv(name) ? getenv(name) : nullptr; }

// What the file dialog's hook heard, and whether it still refuses the next name.
std::string hookHeard;
// The first OK heard by either hook clears this for the rest of the run, so that name has to be
// confirmed twice.
bool hookRefuses = true;

UINT_PTR CALLBACK fileHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Registered messages get their numbers at run time, so they are compared with if and cannot be
  // switch cases.
  static const UINT fileOk = RegisterWindowMessageA(FILEOKSTRING), selection = RegisterWindowMessageA(LBSELCHSTRING);
  if (message == WM_INITDIALOG) {
    hookHeard += std::string("init:") + reinterpret_cast<OPENFILENAMEA *>(lParam)->lpstrTitle + ",";
    SetWindowTextA(dialog, "Hooked");
  } else if (message == selection) {
    // The low word is the item and the high word the kind of change; the cast to short lets a code
    // of -1 print as -1 and not as 65535.
    hookHeard += "selection:" + std::to_string(LOWORD(lParam)) + ":" + std::to_string(short(HIWORD(lParam))) + ",";
  } else if (message == fileOk) {
    hookHeard += std::string("ok:") + reinterpret_cast<OPENFILENAMEA *>(lParam)->lpstrFile + ",";
    // The old value is returned after the flag is cleared: a nonzero answer keeps the dialog open,
    // and the next OK gets 0 and closes it.
    bool refuse = hookRefuses;
    hookRefuses = false;
    return refuse;
  }
  (void)wParam;
  return 0;
}

// An Explorer-style hook: the procedure of the dialog's child, told of events by WM_NOTIFY;
// it asks the dialog with CDM_ messages and refuses the first name too.
std::string askDialog(HWND child, UINT message) {
  char text[MAX_PATH] = "";
  // The hook's window is a child of the real dialog, and it is the parent that answers CDM_
  // messages. If nothing is written, text stays empty.
  SendMessageA(GetParent(child), message, sizeof text, LPARAM(text));
  return text;
}

UINT_PTR CALLBACK explorerHook(HWND child, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    hookHeard += std::string("init:") + reinterpret_cast<OPENFILENAMEA *>(lParam)->lpstrTitle + ",";
  } else if (message == WM_NOTIFY) {
    auto *notice = reinterpret_cast<OFNOTIFYA *>(lParam);
    switch (notice->hdr.code) {
      case CDN_INITDONE: hookHeard += "initdone:" + askDialog(child, CDM_GETFOLDERPATH) + ","; break;
      case CDN_FOLDERCHANGE: hookHeard += "folder:" + askDialog(child, CDM_GETFOLDERPATH) + ","; break;
      case CDN_SELCHANGE: hookHeard += "selection:" + askDialog(child, CDM_GETSPEC) + ","; break;
      case CDN_TYPECHANGE: hookHeard += "type:" + std::to_string(notice->lpOFN->nFilterIndex) + ","; break;
      case CDN_FILEOK:
        hookHeard += "ok:" + askDialog(child, CDM_GETFILEPATH) + ",";
        // For WM_NOTIFY a dialog procedure's return value says just that it handled the message;
        // the refusal itself travels in DWLP_MSGRESULT, and TRUE below makes the dialog look
        // there.
        SetWindowLongPtrA(child, DWLP_MSGRESULT, hookRefuses);
        hookRefuses = false;
        return TRUE;
    }
  }
  return 0;
}

// PROBE_FILE_HOOK=1 gives the request the old-style hook above, =explorer the Explorer-style
// one. PROBE_FILE_* set the request: FLAGS (hex), DIR, NAME (the initial file), SIZE
// (nMaxFile), FILTER and CUSTOM ('|' for NUL; an empty FILTER: none), INDEX, DEFEXT, TITLE, TEMPLATE.
void reportFile(HWND frame, const char *call) {
  std::string filter = withNuls(environment("PROBE_FILE_FILTER"));
  std::string custom = withNuls(environment("PROBE_FILE_CUSTOM"));
  // Gives the dialog room to write back the pattern in use behind the custom filter's name; the
  // same 64 goes into nMaxCustFilter.
  custom.resize(64, '\0');
  char file[1024] = {};
  char title[64] = {};
  if (const char *name = environment("PROBE_FILE_NAME")) lstrcpynA(file, name, sizeof file);
  OPENFILENAMEA request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = frame;
  const char *filterSetting = environment("PROBE_FILE_FILTER");
  // An empty setting has to become null here, since filter would otherwise be a valid pointer to
  // an empty list.
  request.lpstrFilter = filterSetting && *filterSetting ? filter.c_str() : nullptr;
  request.lpstrCustomFilter = environment("PROBE_FILE_CUSTOM") ? custom.data() : nullptr;
  request.nMaxCustFilter = DWORD(custom.size());
  // Filters count from 1, and 0 selects the custom filter if there is one.
  request.nFilterIndex = environment("PROBE_FILE_INDEX") ? DWORD(atoi(environment("PROBE_FILE_INDEX"))) : 0;
  request.lpstrFile = file;
  // A setting below the real 1024 bytes makes it possible to bring about FNERR_BUFFERTOOSMALL.
  request.nMaxFile = environment("PROBE_FILE_SIZE") ? DWORD(atoi(environment("PROBE_FILE_SIZE"))) : sizeof file;
  request.lpstrFileTitle = title;
  request.nMaxFileTitle = sizeof title;
  request.lpstrInitialDir = environment("PROBE_FILE_DIR");
  request.lpstrTitle = environment("PROBE_FILE_TITLE");
  request.lpstrDefExt = environment("PROBE_FILE_DEFEXT");
  request.Flags = environment("PROBE_FILE_FLAGS") ? DWORD(strtoul(environment("PROBE_FILE_FLAGS"), nullptr, 16)) : 0;
  // PROBE_FILE_TEMPLATE names a dialog resource of this program for the dialog.
  if (const char *name = environment("PROBE_FILE_TEMPLATE")) {
    request.Flags |= OFN_ENABLETEMPLATE;
    request.hInstance = GetModuleHandleA(nullptr);
    request.lpTemplateName = MAKEINTRESOURCEA(atoi(name));
  }
  if (const char *hook = environment("PROBE_FILE_HOOK")) {
    bool explorer = std::string(hook) == "explorer";
    // A hook without OFN_EXPLORER brings up the old-style dialog, which is the one that sends the
    // registered messages fileHook listens for.
    request.Flags |= OFN_ENABLEHOOK | (explorer ? OFN_EXPLORER : 0);
    request.lpfnHook = explorer ? explorerHook : fileHook;
  }
  BOOL chosen = std::string(call) == "save" ? GetSaveFileNameA(&request) : GetOpenFileNameA(&request);
  DWORD error = CommDlgExtendedError();
  std::fprintf(out, "%s chosen=%d error=%lx", call, chosen, static_cast<unsigned long>(error));
  // On this error the dialog stores the size it needs in the first two bytes of the file buffer in
  // place of a name.
  if (error == FNERR_BUFFERTOOSMALL) std::fprintf(out, " needed=%u", unsigned(*reinterpret_cast<WORD *>(file)));
  if (chosen) {
    // The names of a multiple choice are separated by NULs and end with two.
    std::string names = file;
    if ((request.Flags & (OFN_ALLOWMULTISELECT | OFN_EXPLORER)) == (OFN_ALLOWMULTISELECT | OFN_EXPLORER))
      for (const char *p = file + names.size() + 1; *p && p < file + sizeof file; p += lstrlenA(p) + 1) names += std::string("|") + p;
    char current[MAX_PATH];
    GetCurrentDirectoryA(sizeof current, current);
    std::fprintf(out, " file=%s offset=%u extension=%u index=%lu title=%s readonly=%d different=%d cwd=%s", names.c_str(),
                 request.nFileOffset, request.nFileExtension, static_cast<unsigned long>(request.nFilterIndex), title,
                 (request.Flags & OFN_READONLY) != 0, (request.Flags & OFN_EXTENSIONDIFFERENT) != 0, current);
    // Steps over the filter's name and its NUL to print the pattern stored behind it.
    if (request.lpstrCustomFilter) std::fprintf(out, " custom=%s", custom.c_str() + strlen(custom.c_str()) + 1);
  }
  if (!hookHeard.empty()) std::fprintf(out, " hook=%s", hookHeard.c_str());
  std::fprintf(out, "\n");
}

// A name that matches no branch, the empty one included, writes nothing.
void runCall(HWND frame, const std::string &call) {
  if (call == "connect") {
    reportNetwork("connect", WNetConnectionDialog(frame, RESOURCETYPE_DISK));
  } else if (call == "disconnect") {
    reportNetwork("disconnect", WNetDisconnectDialog(frame, RESOURCETYPE_DISK));
  } else if (call == "help") {
    BOOL shown = WinHelpA(frame, "Probe", HELP_CONTENTS, 0);
    if (shown) std::fprintf(out, "help result=1\n");
    else std::fprintf(out, "help result=0 error=%lu\n", static_cast<unsigned long>(GetLastError()));
  } else if (call == "font") {
    reportFont(frame);
  } else if (call == "open" || call == "save") {
    reportFile(frame, call.c_str());
  } else if (call == "format") {
    // PROBE_FORMAT_DRIVE picks another drive than A: (0).
    const char *drive = getenv("PROBE_FORMAT_DRIVE");
    DWORD result = SHFormatDrive(frame, drive ? UINT(atoi(drive)) : 0, SHFMT_ID_DEFAULT, 0);
    std::fprintf(out, "format result=%lu\n", static_cast<unsigned long>(result));
  } else if (call == "show") {
    std::fprintf(out, "show=%d\n", startingShow);
  } else if (call == "about") {
    // The part before '#' goes into the title bar and the part after it into the dialog's first
    // line.
    int result = ShellAboutA(frame, "Probe#Probe Program", "Made for tests.", nullptr);
    std::fprintf(out, "about result=%d\n", result);
  }
  // Flushed after each call, so earlier lines can be read while a later dialog is still open.
  std::fflush(out);
}

LRESULT CALLBACK frameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The calls run inside this one message; the dialogs' own modal loops keep the frame painted and
  // answering meanwhile.
  if (message == WM_APP) {
    std::string calls = getenv("PROBE_CALLS") ? getenv("PROBE_CALLS") : "";
    // For "font,open" start goes 0, 5, 10 and stops as 10 is past the length 9. An empty list
    // still makes one round, with an empty name.
    for (size_t start = 0; start <= calls.size();) {
      size_t comma = calls.find(',', start);
      if (comma == std::string::npos) comma = calls.size();
      runCall(window, calls.substr(start, comma - start));
      start = comma + 1;
    }
    DestroyWindow(window);
    return 0;
  }
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  startingShow = show;
  const char *path = getenv("PROBE_OUT");
  out = path ? std::fopen(path, "w") : stdout;
  if (!out) return 2;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = frameProc;
  windowClass.hInstance = instance;
  // A system colour given as a class brush has to be its index plus one, so that index 0 differs
  // from no brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  windowClass.lpszClassName = "ProbeFrame";
  RegisterClassA(&windowClass);
  HWND frame = CreateWindowExA(0, "ProbeFrame", "Probe", WS_OVERLAPPEDWINDOW, 40, 30, 900, 680, nullptr, nullptr,
                               instance, nullptr);
  ShowWindow(frame, show);
  // Posted and not sent, so the calls begin once the message loop below is running.
  PostMessageA(frame, WM_APP, 0, 0);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (out != stdout) std::fclose(out);
  return 0;
}
