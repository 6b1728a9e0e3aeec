// Creation and destruction: message order, the CBT hook, failed creation, destruction from
// inside a handler, invalid handles.
#include <gtest/gtest.h>

#include "platform/message_log.h"

namespace {

// Checks which messages windows receive, and in what order, as they are created, shown, subclassed
// and destroyed, and what calls return for bad handles. The window procedures and the CBT hook
// write into one shared MessageLog, so hook calls and messages can be compared as a single
// sequence. A test usually chooses the messages to watch, clears the log, acts and then compares
// the entries. File-level variables steer how creation fails, so a test that changes them must
// leave them as the next one expects.
const std::vector<UINT> lifecycleMessages = {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE,
                                             WM_MOVE, WM_DESTROY, WM_NCDESTROY, WM_PARENTNOTIFY};

constexpr UINT hookMarker = WM_APP + 1;  // the CBT hook's calls, logged in line with messages
std::vector<HWND> cbtCreated;
bool vetoCreate = false;

// Runs before the new window gets its first message. It notes the handle, which is the only way a
// test can learn it when creation fails, and may then alter the requested width or refuse the
// window.
LRESULT CALLBACK cbtHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    cbtCreated.push_back(HWND(wParam));
    MessageLog::instance().record(HWND(wParam), hookMarker, 0, 0);
    auto *cbt = reinterpret_cast<CBT_CREATEWNDA *>(lParam);
    // The name may be null, so it is tested before the string is built. Writing to the
    // CREATESTRUCT changes the window still to be made: 300 requested becomes 321.
    if (cbt->lpcs->lpszName && std::string(cbt->lpcs->lpszName) == "resize me") cbt->lpcs->cx = 321;
    // A nonzero answer refuses the window. The handle is already recorded by then, so the test can
    // check that it is dead.
    if (vetoCreate) return 1;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

int createResult = 0;  // what WM_CREATE answers: 0 or -1
BOOL ncCreateResult = TRUE;

// Logs each message before answering it, so the message that makes creation fail appears in the
// log too.
LRESULT CALLBACK failingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog::instance().record(hwnd, message, wParam, lParam);
  if (message == WM_NCCREATE && !ncCreateResult) return FALSE;
  if (message == WM_CREATE) return createResult;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// On WM_USER the window destroys itself while its own procedure is still running. The answer is 2
// when the handle is already refused and 1 when it still counts as a window.
LRESULT CALLBACK selfDestroyingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog::instance().record(hwnd, message, wParam, lParam);
  if (message == WM_USER) {
    DestroyWindow(hwnd);
    // The record is gone but this frame still runs: the handle must now be refused.
    return IsWindow(hwnd) ? 1 : 2;
  }
  if (message == WM_DESTROY) DestroyWindow(hwnd);  // re-entrant destroy is harmless
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class WindowLifecycle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registerLoggingClass("LogWindow");
    registerLoggingClass("FailWindow", 0, failingProc);
    registerLoggingClass("SelfDestroy", 0, selfDestroyingProc);
  }
  void SetUp() override {
    MessageLog::instance().watch(lifecycleMessages);
    MessageLog::instance().clear();
    cbtCreated.clear();
    // The failed creation test ends with its veto row and leaves this flag set, so without the
    // reset every later window would be refused.
    vetoCreate = false;
    // The hook is tied to this thread and must be removed in TearDown; hooks left behind would add
    // up and log each creation several times.
    hook = SetWindowsHookExA(WH_CBT, cbtHook, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
  }
  void TearDown() override { UnhookWindowsHookEx(hook); }
  HHOOK hook = nullptr;
};

TEST_F(WindowLifecycle, TopLevelCreationOrderStartsWithTheCbtHook) {
  // Adds the hook's marker, which the default list leaves out, so that the hook's place before the
  // first message can be checked.
  MessageLog::instance().watch({hookMarker, WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE});
  HWND w = CreateWindowExA(0, "LogWindow", "resize me", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(MessageLog::instance().messages(),
            (std::vector<UINT>{hookMarker, WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.right - r.left, 321) << "the hook may change the CREATESTRUCT";
  char text[32];
  EXPECT_EQ(GetWindowTextA(w, text, sizeof text), 9);
  EXPECT_STREQ(text, "resize me");
  DestroyWindow(w);
}

TEST_F(WindowLifecycle, ChildCreationNotifiesTheParent) {
  HWND parent = CreateWindowExA(0, "LogWindow", "p", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  // Drops the parent's own creation messages. WM_GETMINMAXINFO is still watched, so its absence
  // from the list below is part of the check.
  MessageLog::instance().clear();
  HWND child = CreateWindowExA(0, "LogWindow", "c", WS_CHILD | WS_VISIBLE, 5, 6, 50, 40, parent, HMENU(42), nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  using P = std::pair<HWND, UINT>;
  EXPECT_EQ(MessageLog::instance().pairs(),
            (std::vector<P>{{child, WM_NCCREATE}, {child, WM_NCCALCSIZE}, {child, WM_CREATE}, {child, WM_SIZE},
                            {child, WM_MOVE}, {parent, WM_PARENTNOTIFY}}));
  // The low word holds the event and the high word the child's id, which was passed in the menu
  // argument of CreateWindowExA.
  EXPECT_EQ(MessageLog::instance().entries().back().wParam, MAKEWPARAM(WM_CREATE, 42));
  EXPECT_EQ(GetDlgCtrlID(child), 42);
  EXPECT_EQ(GetDlgItem(parent, 42), child);
  EXPECT_EQ(GetParent(child), parent);
  DestroyWindow(parent);
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowLifecycle, DestroyTellsParentsFirstAndFreesChildrenFirst) {
  HWND p = CreateWindowExA(0, "LogWindow", "p", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  HWND c1 = CreateWindowExA(WS_EX_NOPARENTNOTIFY, "LogWindow", "", WS_CHILD, 0, 0, 10, 10, p, HMENU(1), nullptr, nullptr);
  HWND g1 = CreateWindowExA(WS_EX_NOPARENTNOTIFY, "LogWindow", "", WS_CHILD, 0, 0, 5, 5, c1, HMENU(2), nullptr, nullptr);
  HWND c2 = CreateWindowExA(WS_EX_NOPARENTNOTIFY, "LogWindow", "", WS_CHILD, 0, 0, 10, 10, p, HMENU(3), nullptr, nullptr);
  MessageLog::instance().watch({WM_DESTROY, WM_NCDESTROY});
  MessageLog::instance().clear();
  // Two passes are expected. WM_DESTROY goes down the whole tree, each parent before its children;
  // WM_NCDESTROY then comes to children before their parent, so g1 precedes c1 and p is last.
  EXPECT_TRUE(DestroyWindow(p));
  using P = std::pair<HWND, UINT>;
  // c2 was created last, so it is first in z-order.
  EXPECT_EQ(MessageLog::instance().pairs(),
            (std::vector<P>{{p, WM_DESTROY}, {c2, WM_DESTROY}, {c1, WM_DESTROY}, {g1, WM_DESTROY},
                            {c2, WM_NCDESTROY}, {g1, WM_NCDESTROY}, {c1, WM_NCDESTROY}, {p, WM_NCDESTROY}}));
  for (HWND h : {p, c1, g1, c2}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowLifecycle, FailedCreationDestroysTheWindow) {
  struct Case {
    BOOL ncCreate;
    int create;
    bool veto;
    std::vector<UINT> expected;
  };
  // The later the failure, the more there is to undo: -1 from WM_CREATE brings both destroy
  // messages, FALSE from WM_NCCREATE only WM_NCDESTROY, and a veto by the hook no message at all.
  const Case cases[] = {
      {TRUE, -1, false, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
      {FALSE, 0, false, {WM_NCCREATE, WM_NCDESTROY}},
      {TRUE, 0, true, {}},
  };
  MessageLog::instance().watch({WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY});
  for (const Case &c : cases) {
    MessageLog::instance().clear();
    cbtCreated.clear();
    ncCreateResult = c.ncCreate;
    createResult = c.create;
    vetoCreate = c.veto;
    HWND w = CreateWindowExA(0, "FailWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(MessageLog::instance().messages(), c.expected);
    // The hook must have run exactly once, even for the vetoed window; this also makes the index
    // below valid.
    ASSERT_EQ(cbtCreated.size(), 1u);
    EXPECT_FALSE(IsWindow(cbtCreated[0]));
  }
  // SetUp does not reset these two, so they are put back here for later windows of this class.
  ncCreateResult = TRUE;
  createResult = 0;
}

TEST_F(WindowLifecycle, DestroyingFromOwnHandlerIsSafe) {
  HWND w = CreateWindowExA(0, "SelfDestroy", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  MessageLog::instance().watch({WM_DESTROY, WM_NCDESTROY});
  MessageLog::instance().clear();
  EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 2);
  // The handler calls DestroyWindow again during WM_DESTROY, yet each message may appear only
  // once.
  EXPECT_EQ(MessageLog::instance().messages(), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowLifecycle, InvalidHandlesFailWithTheDocumentedError) {
  HWND bogus = HWND(0x7777);
  RECT r;
  // The error is cleared before each checked call, since several expect the same code and an old
  // one would hide a call that sets none.
  SetLastError(0);
  EXPECT_FALSE(DestroyWindow(bogus));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
  SetLastError(0);
  EXPECT_FALSE(GetWindowRect(bogus, &r));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
  SetLastError(0);
  // 0 is also a valid previous value, so only the last error shows that the call failed.
  EXPECT_EQ(SetWindowLongPtrA(bogus, GWLP_USERDATA, 5), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(SendMessageA(bogus, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessageA(bogus, WM_USER, 0, 0));
  EXPECT_FALSE(ShowWindow(bogus, SW_SHOW));
  EXPECT_EQ(GetDC(bogus), nullptr);
  EXPECT_FALSE(InvalidateRect(bogus, nullptr, TRUE));
  EXPECT_EQ(SetFocus(bogus), nullptr);
  EXPECT_EQ(GetParent(bogus), nullptr);
  SetLastError(0);
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CANNOT_FIND_WND_CLASS));
  SetLastError(0);
  EXPECT_EQ(CreateWindowExA(0, "LogWindow", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_TLW_WITH_WSCHILD));
  EXPECT_FALSE(UnhookWindowsHookEx(HHOOK(0x1234)));
  // The error left by the call before was a different one, so this check holds without clearing it
  // first.
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HOOK_HANDLE));
}

TEST_F(WindowLifecycle, WindowDataAndSubclassing) {
  HWND w = CreateWindowExA(0, "LogWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(SetWindowLongPtrA(w, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(GetWindowLongPtrA(w, GWLP_USERDATA), 1234);
  // A lambda converts to a window procedure only if it captures nothing, so what it uses must be
  // static. The counter is set to 0 separately because a static keeps its value when the test is
  // repeated in one process.
  static WNDPROC previous;
  static int seen;
  seen = 0;
  WNDPROC sub = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_USER + 7) ++seen;
    return CallWindowProcA(previous, h, m, wp, lp);
  };
  // The new procedure forwards through previous, so this must be stored before any message reaches
  // the window.
  previous = WNDPROC(SetWindowLongPtrA(w, GWLP_WNDPROC, LONG_PTR(sub)));
  EXPECT_EQ(previous, loggingProc);
  SendMessageA(w, WM_USER + 7, 0, 0);
  EXPECT_EQ(seen, 1);
  SetWindowTextA(w, "new title");
  // The title arrives although the subclass handles nothing itself, which shows that it passes
  // messages on.
  EXPECT_EQ(GetWindowTextLengthA(w), 9);
  DestroyWindow(w);
}

}  // namespace

namespace {

TEST_F(WindowLifecycle, TheDesktopHoldsTheTopLevelWindows) {
  HWND a = CreateWindowExA(0, "LogWindow", "a", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND b = CreateWindowExA(0, "LogWindow", "b", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND desktop = GetDesktopWindow();
  EXPECT_EQ(GetWindow(desktop, GW_CHILD), b) << "the newest window is on top";
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
  EXPECT_EQ(GetWindow(desktop, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetAncestor(a, GA_PARENT), desktop);
  RECT r;
  GetClientRect(desktop, &r);
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_FALSE(DestroyWindow(desktop));
  EXPECT_TRUE(IsWindow(desktop));
  DestroyWindow(a);
  DestroyWindow(b);
}

}  // namespace

namespace {

// Starts at the topmost child and steps down, so the front of the result is the top of the
// z-order. A parent without children gives an empty list.
std::vector<HWND> childrenInZOrder(HWND parent) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
  return out;
}

// Showing, hiding, maximising or restoring a child leaves its place among its siblings, and so a
// dialog's tab order, alone: only SetWindowPos and BringWindowToTop move it.
TEST_F(WindowLifecycle, ShowWindowLeavesAChildsPlaceInTheZOrder) {
  HWND parent = CreateWindowExA(0, "LogWindow", "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  for (int i = 0; i < 3; ++i)
    ASSERT_NE(CreateWindowExA(0, "LogWindow", "child", WS_CHILD | WS_OVERLAPPEDWINDOW, 10 * i, 0, 50, 50, parent,
                              HMENU(INT_PTR(i + 1)), nullptr, nullptr),
              nullptr);
  const std::vector<HWND> order = childrenInZOrder(parent);
  ASSERT_EQ(order.size(), 3u);
  // The lowest child is used because raising it by even one place would change the list.
  HWND bottom = order.back();
  // The commands act on the same window in turn, each starting from the state the last one left.
  // SW_HIDE comes last so that the check after the loop shows a hidden window.
  for (int command : {SW_SHOW, SW_SHOWNA, SW_SHOWNORMAL, SW_SHOWNOACTIVATE, SW_RESTORE, SW_SHOWMAXIMIZED,
                      SW_MINIMIZE, SW_SHOWMINNOACTIVE, SW_HIDE}) {
    ShowWindow(bottom, command);
    EXPECT_EQ(childrenInZOrder(parent), order) << "ShowWindow " << command;
  }
  ShowWindow(bottom, SW_SHOW);
  EXPECT_EQ(childrenInZOrder(parent), order) << "shown again after being hidden";
  // Shows that the comparison can detect a move at all.
  BringWindowToTop(bottom);
  EXPECT_EQ(childrenInZOrder(parent).front(), bottom);
  DestroyWindow(parent);
}

}  // namespace
