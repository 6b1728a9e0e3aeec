// Thread hooks: one chain per hook type, newest first. A hook removed while its chain runs
// is skipped from then on.
#include "user32/hooks.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace user32 {
namespace {

struct Hook {
  int id;
  HOOKPROC proc;
  bool removed = false;
};

// Hooks of all types share this list, and list order is call order within a type.
std::vector<std::shared_ptr<Hook>> &hooks() {
  static std::vector<std::shared_ptr<Hook>> h;
  return h;
}

bool supported(int id) { return id >= WH_MSGFILTER && id <= WH_MOUSE_LL && id != 8; }

// Calls just the first live hook of the type at or after start. The hooks behind it run only if
// that one passes the call on through CallNextHookEx.
LRESULT callFrom(size_t start, int idHook, int code, WPARAM wParam, LPARAM lParam) {
  auto &list = hooks();
  for (size_t i = start; i < list.size(); ++i) {
    if (list[i]->id != idHook || list[i]->removed) continue;
    // The procedure may unhook itself, which erases its list entry; this copy keeps the Hook alive
    // until the call returns.
    std::shared_ptr<Hook> keep = list[i];
    return keep->proc(code, wParam, lParam);
  }
  return 0;
}

}  // namespace

bool hasHook(int idHook) {
  for (auto &h : hooks()) {
    if (h->id == idHook && !h->removed) return true;
  }
  return false;
}

LRESULT callHooks(int idHook, int code, WPARAM wParam, LPARAM lParam) {
  return callFrom(0, idHook, code, wParam, lParam);
}

}  // namespace user32

using namespace user32;

extern "C" {

HHOOK WINAPI SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId) {
  if (!supported(idHook)) {
    SetLastError(ERROR_INVALID_HOOK_FILTER);
    return nullptr;
  }
  if (!proc) {
    SetLastError(ERROR_INVALID_FILTER_PROC);
    return nullptr;
  }
  // Only this process's threads exist here; a thread id of 0 (global) means the same.
  (void)threadId;
  auto hook = std::make_shared<Hook>(Hook{idHook, proc});
  HHOOK handle = reinterpret_cast<HHOOK>(hook.get());
  // Inserting at the front puts the newest hook first. The handle is the Hook's address, which
  // does not change when the list shifts.
  hooks().insert(hooks().begin(), std::move(hook));
  return handle;
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hhk) {
  auto &list = hooks();
  auto it = std::find_if(list.begin(), list.end(),
                         [hhk](auto &h) { return reinterpret_cast<HHOOK>(h.get()) == hhk && !h->removed; });
  if (it == list.end()) {
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return FALSE;
  }
  (*it)->removed = true;
  list.erase(it);
  return TRUE;
}

// Continues behind the given hook and takes the type from it. With CBT, keyboard and CBT hooks in
// the list, a call from the first skips the second and reaches the third. A handle not in the list
// gives 0.
LRESULT WINAPI CallNextHookEx(HHOOK hhk, int code, WPARAM wParam, LPARAM lParam) {
  auto &list = hooks();
  for (size_t i = 0; i < list.size(); ++i) {
    if (reinterpret_cast<HHOOK>(list[i].get()) == hhk) return callFrom(i + 1, list[i]->id, code, wParam, lParam);
  }
  return 0;
}

// True means that a hook has dealt with the message.
BOOL WINAPI CallMsgFilterA(LPMSG msg, int code) {
  if (!msg) return FALSE;
  return callHooks(WH_MSGFILTER, code, 0, LPARAM(msg)) != 0;
}

}  // extern "C"
