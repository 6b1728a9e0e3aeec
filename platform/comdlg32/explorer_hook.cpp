/*
 * Makes and talks to the child dialog that carries a caller's hook or template. createHookChild
 * picks the procedure and template from the request's flags, and only a child with a template of
 * its own is placed and shown by placeBelow. Afterwards notifyHookChild carries events down to the
 * child, while answerText serves the text queries that come back up.
 */
#include "comdlg32/explorer_hook.h"

#include <algorithm>
#include <cstring>

namespace comdlg32 {

namespace {

// Stands in when there is a template but no hook; FALSE leaves every message to the default dialog
// handling.
INT_PTR CALLBACK plainChildProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The child grows the dialog by its height and takes the room below the dialog's controls.
void placeBelow(HWND dialog, HWND child) {
  // All three rectangles are read before anything moves: the child's top is the old client bottom.
  // With a client 200 high and a child 60 high, the child goes to y = 200 and the dialog grows by
  // 60.
  RECT client, frame, extra;
  GetClientRect(dialog, &client);
  GetWindowRect(dialog, &frame);
  GetWindowRect(child, &extra);
  int height = extra.bottom - extra.top;
  SetWindowPos(child, HWND_BOTTOM, 0, client.bottom, extra.right - extra.left, height, SWP_NOACTIVATE);
  SetWindowPos(dialog, nullptr, 0, 0, std::max<LONG>(frame.right - frame.left, extra.right - extra.left),
               frame.bottom - frame.top + height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

HWND createHookChild(HWND dialog, OPENFILENAMEA &request) {
  DWORD flags = request.Flags;
  bool hooked = (flags & OFN_ENABLEHOOK) && request.lpfnHook;
  bool templated = flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE);
  if (!(flags & OFN_EXPLORER) || (!hooked && !templated)) return nullptr;
  // The hook procedure's result is the dialog procedure's: both are pointer-sized.
  DLGPROC procedure = hooked ? reinterpret_cast<DLGPROC>(reinterpret_cast<void (*)()>(request.lpfnHook)) : plainChildProc;
  HWND child = nullptr;
  // The handle flag is tested first and so wins if both are set; hInstance then holds the template
  // itself, not a module.
  if (flags & OFN_ENABLETEMPLATEHANDLE) {
    child = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(request.hInstance),
                                       dialog, procedure, LPARAM(&request));
  } else if (flags & OFN_ENABLETEMPLATE) {
    child = CreateDialogParamA(request.hInstance, request.lpTemplateName, dialog, procedure, LPARAM(&request));
  } else {
    // An empty template: no menu, class, title or controls.
    alignas(DWORD) WORD words[16] = {};
    // The zero words left after this header stand for the absent menu, class and title, so the
    // array must stay larger than the header.
    DLGTEMPLATE empty{WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_3DLOOK | WS_CLIPSIBLINGS, 0, 0, 0, 0, 0, 0};
    memcpy(words, &empty, sizeof empty);
    child = CreateDialogIndirectParamA(request.hInstance, reinterpret_cast<LPCDLGTEMPLATEA>(words), dialog, procedure,
                                       LPARAM(&request));
  }
  if (child && templated) {
    placeBelow(dialog, child);
    ShowWindow(child, SW_SHOWNA);
  }
  return child;
}

LRESULT notifyHookChild(HWND child, HWND dialog, OPENFILENAMEA &request, UINT code, const std::string &file) {
  if (!child) return 0;
  // The notice needs writable characters, so it points into this copy, which lasts only until the
  // function returns.
  std::string name = file;
  OFNOTIFYA notice{{dialog, 0, code}, &request, name.empty() ? nullptr : name.data()};
  // Cleared first, so that a refusal left from an earlier notification is not read as the answer
  // to this one.
  SetWindowLongPtrA(child, DWLP_MSGRESULT, 0);
  SendMessageA(child, WM_NOTIFY, 0, LPARAM(&notice));
  return GetWindowLongPtrA(child, DWLP_MSGRESULT);
}

LRESULT answerText(const std::string &text, WPARAM size, LPARAM buffer) {
  LRESULT needed = LRESULT(text.size() + 1);
  // Nothing is written unless all of it fits: "abc" with size 3 returns 4 and leaves the buffer
  // alone.
  if (!buffer || WPARAM(needed) > size) return needed;
  memcpy(reinterpret_cast<char *>(buffer), text.c_str(), text.size() + 1);
  return needed;
}

}  // namespace comdlg32
