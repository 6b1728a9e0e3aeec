// Window subclassing: chains of subclass procedures in front of a window's own procedure.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Makes the order of a subclass chain readable as a decimal number. A probe message travels from
// the newest subclass down to ownProc, which starts the number with 1, and on the way back each
// subclass adds its own digit at the end. The tests install, update and remove subclasses and
// compare the number after each change.
const UINT kProbe = WM_APP + 1;

LRESULT CALLBACK ownProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The tests send lParam 0, so the result here is 0 * 10 + 1 = 1.
  if (msg == kProbe) return LRESULT(lParam) * 10 + 1;  // the window itself appends a 1
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Each subclass appends its digit (its refData) behind what the rest of the chain gave.
LRESULT CALLBACK digitProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR refData) {
  if (msg != kProbe) return DefSubclassProc(hwnd, msg, wParam, lParam);
  // The rest of the chain runs before the digit is added. With data 2 over the bare window this
  // gives 1 * 10 + 2 = 12.
  return DefSubclassProc(hwnd, msg, wParam, lParam) * 10 + LRESULT(refData);
}

// Does the same work at another address. A subclass is identified by its procedure together with
// its id, so this one can be installed beside digitProc under the same id 1.
LRESULT CALLBACK otherProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR refData) {
  return digitProc(hwnd, msg, wParam, lParam, 0, refData);
}

HWND makeWindow() {
  // A class name can be registered only once per process, so the static runs the registration on
  // the first call and later windows reuse it.
  static ATOM atom = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ownProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "SubclassProbe";
    return RegisterClassA(&wc);
  }();
  EXPECT_NE(0, atom);
  return CreateWindowA("SubclassProbe", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr),
                       nullptr);
}

TEST(Subclassing, TheLastInstalledRunsFirstAndTheWindowsOwnProcedureLast) {
  HWND hwnd = makeWindow();
  // Read before the first subclass goes in, to compare with after the last one is gone.
  WNDPROC own = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
  ASSERT_TRUE(SetWindowSubclass(hwnd, digitProc, 1, 2));
  ASSERT_TRUE(SetWindowSubclass(hwnd, otherProc, 1, 3));
  EXPECT_EQ(123, SendMessageA(hwnd, kProbe, 0, 0));  // own 1, then 2, then 3 on the way back

  DWORD_PTR data = 0;
  EXPECT_TRUE(GetWindowSubclass(hwnd, digitProc, 1, &data));
  EXPECT_EQ(2u, data);
  EXPECT_FALSE(GetWindowSubclass(hwnd, digitProc, 7, &data));
  // The known pair keeps its place in the chain, so the middle digit changes and 123 becomes 153.
  ASSERT_TRUE(SetWindowSubclass(hwnd, digitProc, 1, 5));  // again: only the data changes
  EXPECT_EQ(153, SendMessageA(hwnd, kProbe, 0, 0));

  EXPECT_TRUE(RemoveWindowSubclass(hwnd, otherProc, 1));
  EXPECT_EQ(15, SendMessageA(hwnd, kProbe, 0, 0));
  EXPECT_TRUE(RemoveWindowSubclass(hwnd, digitProc, 1));
  EXPECT_FALSE(RemoveWindowSubclass(hwnd, digitProc, 1));
  EXPECT_EQ(1, SendMessageA(hwnd, kProbe, 0, 0));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(own), GetWindowLongPtrA(hwnd, GWLP_WNDPROC));  // put back
  DestroyWindow(hwnd);
}

TEST(Subclassing, ADestroyedWindowTakesItsChainAlong) {
  HWND hwnd = makeWindow();
  ASSERT_TRUE(SetWindowSubclass(hwnd, digitProc, 1, 4));
  EXPECT_EQ(14, SendMessageA(hwnd, kProbe, 0, 0));
  DestroyWindow(hwnd);
  // The chain ends with the window: the old handle can neither be queried nor subclassed again.
  EXPECT_FALSE(GetWindowSubclass(hwnd, digitProc, 1, nullptr));
  EXPECT_FALSE(SetWindowSubclass(hwnd, digitProc, 1, 4));
  HWND next = makeWindow();
  // A plain 1 shows that a new window starts without the digit 4 of the destroyed one.
  EXPECT_EQ(1, SendMessageA(next, kProbe, 0, 0));
  DestroyWindow(next);
}

}  // namespace
