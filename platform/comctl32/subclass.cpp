// Window subclassing through a chain: SetWindowSubclass puts the window's procedure behind
// one dispatcher that calls the most recently installed subclass first; DefSubclassProc
// passes a message on to the next one and finally to the window's own procedure.
#include <windows.h>
#include <commctrl.h>

#include <unordered_map>
#include <vector>

namespace {

struct Subclass {
  SUBCLASSPROC proc;
  UINT_PTR id;
  DWORD_PTR refData;
};

struct Chain {
  WNDPROC original;
  std::vector<Subclass> links;  // the last installed first
};

std::unordered_map<HWND, Chain> &chains() {
  static std::unordered_map<HWND, Chain> all;
  return all;
}

// The link each nested call is in, so DefSubclassProc knows where to go on.
struct Frame {
  HWND hwnd;
  size_t next;
};
thread_local std::vector<Frame> frames;

LRESULT callFrom(HWND hwnd, size_t index, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto found = chains().find(hwnd);
  if (found == chains().end()) return DefWindowProcA(hwnd, msg, wParam, lParam);
  Chain &chain = found->second;
  if (index >= chain.links.size()) return CallWindowProcA(chain.original, hwnd, msg, wParam, lParam);
  Subclass link = chain.links[index];
  frames.push_back({hwnd, index + 1});
  LRESULT result = link.proc(hwnd, msg, wParam, lParam, link.id, link.refData);
  frames.pop_back();
  return result;
}

LRESULT CALLBACK dispatcher(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = callFrom(hwnd, 0, msg, wParam, lParam);
  // The window is gone after this message: its chain goes with it.
  if (msg == WM_NCDESTROY) chains().erase(hwnd);
  return result;
}

}  // namespace

extern "C" {

BOOL WINAPI SetWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass, DWORD_PTR dwRefData) {
  if (!IsWindow(hWnd) || !pfnSubclass) return FALSE;
  auto found = chains().find(hWnd);
  if (found == chains().end()) {
    WNDPROC original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    found = chains().emplace(hWnd, Chain{original, {}}).first;
    SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(dispatcher));
  }
  for (Subclass &link : found->second.links)
    if (link.proc == pfnSubclass && link.id == uIdSubclass) {
      link.refData = dwRefData;  // installing twice only updates the data
      return TRUE;
    }
  found->second.links.insert(found->second.links.begin(), Subclass{pfnSubclass, uIdSubclass, dwRefData});
  return TRUE;
}

BOOL WINAPI GetWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass, DWORD_PTR *pdwRefData) {
  auto found = chains().find(hWnd);
  if (found != chains().end())
    for (const Subclass &link : found->second.links)
      if (link.proc == pfnSubclass && link.id == uIdSubclass) {
        if (pdwRefData) *pdwRefData = link.refData;
        return TRUE;
      }
  if (pdwRefData) *pdwRefData = 0;
  return FALSE;
}

BOOL WINAPI RemoveWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass) {
  auto found = chains().find(hWnd);
  if (found == chains().end()) return FALSE;
  std::vector<Subclass> &links = found->second.links;
  for (size_t i = 0; i < links.size(); ++i) {
    if (links[i].proc != pfnSubclass || links[i].id != uIdSubclass) continue;
    links.erase(links.begin() + ptrdiff_t(i));
    // Calls under way past the removed link move back with it.
    for (Frame &frame : frames)
      if (frame.hwnd == hWnd && frame.next > i) --frame.next;
    if (links.empty() && frames.empty()) {
      // Put the window's own procedure back unless somebody replaced ours meanwhile.
      if (GetWindowLongPtrA(hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(dispatcher))
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.original));
      chains().erase(found);
    }
    return TRUE;
  }
  return FALSE;
}

LRESULT WINAPI DefSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
    if (frame->hwnd == hWnd) return callFrom(hWnd, frame->next, uMsg, wParam, lParam);
  // Called outside a subclass procedure: the window's own procedure answers.
  auto found = chains().find(hWnd);
  if (found != chains().end()) return CallWindowProcA(found->second.original, hWnd, uMsg, wParam, lParam);
  return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

}  // extern "C"
