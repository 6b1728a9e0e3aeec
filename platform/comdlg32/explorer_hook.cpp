#include "comdlg32/explorer_hook.h"

#include <cstring>

namespace comdlg32 {

HWND createHookChild(HWND dialog, OPENFILENAMEA &request) {
  if ((request.Flags & (OFN_EXPLORER | OFN_ENABLEHOOK)) != (OFN_EXPLORER | OFN_ENABLEHOOK) || !request.lpfnHook) return nullptr;
  // An empty template: no menu, class, title or controls.
  alignas(DWORD) WORD words[16] = {};
  DLGTEMPLATE empty{WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_3DLOOK | WS_CLIPSIBLINGS, 0, 0, 0, 0, 0, 0};
  memcpy(words, &empty, sizeof empty);
  // The hook procedure's result is the dialog procedure's: both are pointer-sized.
  auto procedure = reinterpret_cast<DLGPROC>(reinterpret_cast<void (*)()>(request.lpfnHook));
  return CreateDialogIndirectParamA(request.hInstance, reinterpret_cast<LPCDLGTEMPLATEA>(words), dialog, procedure,
                                    LPARAM(&request));
}

LRESULT notifyHookChild(HWND child, HWND dialog, OPENFILENAMEA &request, UINT code, const std::string &file) {
  if (!child) return 0;
  std::string name = file;
  OFNOTIFYA notice{{dialog, 0, code}, &request, name.empty() ? nullptr : name.data()};
  SetWindowLongPtrA(child, DWLP_MSGRESULT, 0);
  SendMessageA(child, WM_NOTIFY, 0, LPARAM(&notice));
  return GetWindowLongPtrA(child, DWLP_MSGRESULT);
}

LRESULT answerText(const std::string &text, WPARAM size, LPARAM buffer) {
  LRESULT needed = LRESULT(text.size() + 1);
  if (!buffer || WPARAM(needed) > size) return needed;
  memcpy(reinterpret_cast<char *>(buffer), text.c_str(), text.size() + 1);
  return needed;
}

}  // namespace comdlg32
