// List box and dialog speed: inserting 100,000 rows into an owner-drawn list box, one scroll
// step of that list (painting only the rows that show), and opening a dialog from a template.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Times three operations around one shared window: filling an owner-drawn list box, scrolling it
// by single lines, and creating a dialog from a template built in memory. The lists are children
// of that window, so their WM_DRAWITEM messages reach its procedure, which paints the row and
// counts it here. The scroll benchmark zeroes this counter after its first paint and reports the
// count divided by the iterations. Lists and dialogs are destroyed by the benchmark that made
// them, while the owner window is created once and reused.
int drawn = 0;

LRESULT CALLBACK ownerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DRAWITEM) {
    auto *d = reinterpret_cast<DRAWITEMSTRUCT *>(lp);
    ++drawn;
    char text[32];
    // The list has no LBS_HASSTRINGS, so itemData is the very number given at insertion, not a
    // text pointer.
    int n = wsprintfA(text, "row %lu", static_cast<unsigned long>(d->itemData));
    FillRect(d->hDC, &d->rcItem, GetSysColorBrush((d->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    TextOutA(d->hDC, d->rcItem.left + 2, d->rcItem.top, text, n);
    return TRUE;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

HWND ownerWindow() {
  static HWND window = [] {
    // The final 0 keeps a value already in the environment. It has to be set before the first
    // window call below.
    setenv("VIRURIRAR_SCREEN", "headless", 0);
    WNDCLASSA wc{};
    wc.lpfnWndProc = ownerProc;
    wc.lpszClassName = "BenchOwner";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "BenchOwner", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 500, nullptr,
                           nullptr, nullptr, nullptr);
  }();
  return window;
}

HWND ownerDrawnList() {
  return CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_DISABLENOSCROLL |
                             LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_NOTIFY,
                         0, 0, 400, 400, ownerWindow(), HMENU(6), nullptr, nullptr);
}

void fill(HWND list, int rows) {
  // Index -1 appends, so the rows carry 1 to `rows` from top to bottom.
  for (int i = 1; i <= rows; ++i) SendMessageA(list, LB_INSERTSTRING, WPARAM(-1), LPARAM(i));
}

void InsertHundredThousandRows(benchmark::State &state) {
  HWND list = ownerDrawnList();
  ShowWindow(list, SW_HIDE);  // as a program fills a list: hidden while rows go in
  for (auto _ : state) {
    fill(list, 100000);
    // Emptying is untimed, but it must happen: otherwise the next iteration would insert behind
    // 100,000 existing rows.
    state.PauseTiming();
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 100000);
  DestroyWindow(list);
}
BENCHMARK(InsertHundredThousandRows)->Unit(benchmark::kMillisecond);

void ScrollStepOfHundredThousandRows(benchmark::State &state) {
  HWND list = ownerDrawnList();
  SendMessageA(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(16, 0));
  fill(list, 100000);
  // Paints the whole visible page now, so that it does not count towards the steps.
  UpdateWindow(list);
  int step = 0;
  drawn = 0;
  for (auto _ : state) {
    // Steps 1 to 49,999 go down and 50,000 to 99,999 go up, then the direction turns again, so the
    // list never reaches its last row, where a step would draw nothing.
    SendMessageA(list, WM_VSCROLL, (++step / 50000) % 2 ? SB_LINEUP : SB_LINEDOWN, 0);
    UpdateWindow(list);
  }
  state.counters["rows drawn per step"] = double(drawn) / double(state.iterations());
  DestroyWindow(list);
}
BENCHMARK(ScrollStepOfHundredThousandRows)->Unit(benchmark::kMicrosecond);

// The Run dialog's layout: seven controls in dialog units.
std::vector<WORD> runTemplate() {
  std::vector<WORD> w;
  auto put32 = [&](DWORD d) { w.push_back(LOWORD(d)), w.push_back(HIWORD(d)); };
  auto text = [&](const char *s) {
    for (; *s; ++s) w.push_back(static_cast<unsigned char>(*s));
    w.push_back(0);
  };
  put32(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
  put32(0);
  // Has to equal the number of entries in `items`, since the template reader takes its item count
  // from here.
  w.push_back(7);
  for (WORD v : {15, 13, 210, 63}) w.push_back(v);
  w.push_back(0);
  w.push_back(0);
  text("Execute");
  w.push_back(8);
  text("MS Shell Dlg");
  struct Item { WORD cls, id; const char *label; DWORD style; WORD x, y, cx, cy; } items[] = {
      {0x82, 101, "", SS_SIMPLE | SS_NOPREFIX, 3, 6, 162, 10},
      {0x82, 0xFFFF, "&Command:", SS_LEFTNOWORDWRAP | WS_GROUP, 3, 18, 60, 10},
      {0x81, 201, "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 3, 29, 134, 12},
      {0x80, 214, "As &Symbol", BS_AUTOCHECKBOX | WS_TABSTOP, 3, 45, 71, 12},
      {0x80, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 158, 6, 47, 14},
      {0x80, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 158, 23, 47, 14},
      {0x80, 254, "&Help", BS_PUSHBUTTON | WS_TABSTOP, 158, 43, 47, 14}};
  for (const Item &i : items) {
    // Each item starts on a DWORD boundary. The header with its title and font takes 33 WORDs, so
    // the first item gets one WORD of padding and starts at 34.
    if (w.size() % 2) w.push_back(0);
    put32(i.style | WS_CHILD | WS_VISIBLE);
    put32(0);
    for (WORD v : {i.x, i.y, i.cx, i.cy}) w.push_back(v);
    w.push_back(i.id);
    // 0xFFFF says that a predefined class number follows instead of a class name: 0x80 button,
    // 0x81 edit, 0x82 static.
    w.push_back(0xFFFF);
    w.push_back(i.cls);
    text(i.label);
    w.push_back(0);
  }
  return w;
}

INT_PTR CALLBACK quietProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

void OpenDialogFromTemplate(benchmark::State &state) {
  std::vector<WORD> t = runTemplate();
  HWND owner = ownerWindow();
  for (auto _ : state) {
    HWND dialog = CreateDialogIndirectParamA(nullptr, reinterpret_cast<const DLGTEMPLATE *>(t.data()), owner,
                                             quietProc, 0);
    // The template has no WS_VISIBLE, so without this call UpdateWindow would have nothing to
    // paint.
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    benchmark::DoNotOptimize(dialog);
    DestroyWindow(dialog);
  }
}
BENCHMARK(OpenDialogFromTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
