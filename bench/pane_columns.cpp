// A content pane of many rows: filling it, fitting its columns (every row measured, three
// times formatted per row), and formatting one file time.
#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "app/app_state.h"
#include "panes/list_pane.h"

namespace {

// A folder's children with distinct names, sizes and times, as a disk read makes them.
struct Folder {
  FileNode parent{};
  explicit Folder(int entries) {
    // The link points at the slot that takes the next node, first the parent's firstChild and then
    // each new node's nextSibling, so nodes are appended in creation order without a special case
    // for the first.
    FileNode **link = &parent.firstChild;
    ULONGLONG time = 133000000000000000ULL;
    for (int i = 0; i < entries; ++i) {
      FileNode *node = newFileNode();
      // 7919 shares no factor with 1000000, so the numbers do not repeat at the sizes used here,
      // and they come unsorted: i = 1 gives file_007919.txt and i = 127 gives file_005713.txt.
      std::snprintf(node->find.cFileName, MAX_PATH, "file_%06d.txt", i * 7919 % 1000000);
      node->find.dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
      // The product is unsigned and wraps at 32 bits, which scatters the sizes: i = 1 gives
      // 54435761 and i = 2 gives 13904226.
      node->find.nFileSizeLow = static_cast<DWORD>(i * 2654435761u % 100000000);
      time += 10000000ULL * 3607;  // about an hour apart
      node->find.ftCreationTime = FILETIME{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
      node->find.ftLastWriteTime = node->find.ftCreationTime;
      // A FILETIME counts units of 100 ns, so the access time lies 500 ns after the other two.
      node->find.ftLastAccessTime = FILETIME{static_cast<DWORD>(time + 5), static_cast<DWORD>((time + 5) >> 32)};
      node->hasFileInfo = 1;
      node->fileInfo.nFileIndexLow = static_cast<DWORD>(1000 + i);
      node->fileInfo.nNumberOfLinks = 1;
      node->depth = 1;
      // The children keep the address of this object's parent member, so a Folder has to stay
      // where it was built.
      node->parentNode = &parent;
      *link = node;
      link = &node->nextSibling;
    }
  }
  ~Folder() { releaseChildren(&parent); }
};

struct ContentPane {
  HWND window = CreateWindowExA(0, "Static", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                nullptr, nullptr, nullptr);
  ListPane pane{};
  ContentPane() {
    app.listFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    pane.shownColumns = 0x6F;
    pane.listBox = CreateWindowExA(0, "ListBox", "",
                                   WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_DISABLENOSCROLL |
                                       LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_NOTIFY,
                                   0, 0, 780, 560, window, nullptr, nullptr, nullptr);
    SendMessageA(pane.listBox, WM_SETFONT, reinterpret_cast<WPARAM>(app.listFont), FALSE);
    measureListMetrics(pane.listBox);
  }
  ~ContentPane() { DestroyWindow(window); }
};

void BM_FormatFileTime(benchmark::State &state) {
  ULONGLONG time = 133000000000000000ULL;
  char out[TextBufferSize];
  for (auto _ : state) {
    time += 10000000ULL * 3607;
    FILETIME ft{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
    formatFileTime(&ft, out, ColDate | ColTime);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_FormatFileTime);

void BM_InsertNodes(benchmark::State &state) {
  Folder folder(static_cast<int>(state.range(0)));
  // Declared after the folder and so destroyed before it: the list box goes away while the nodes
  // behind its rows still exist.
  ContentPane content;
  for (auto _ : state) {
    // Emptying the list box is part of the measured time; without it each pass would add its rows
    // to those of the pass before.
    SendMessageA(content.pane.listBox, LB_RESETCONTENT, 0, 0);
    insertNodes(&content.pane, folder.parent.firstChild, "*", 0x1F, -1);
  }
}
BENCHMARK(BM_InsertNodes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RecomputeColumns(benchmark::State &state) {
  Folder folder(static_cast<int>(state.range(0)));
  ContentPane content;
  // The rows are inserted once, outside the timed loop, so that only the column fitting is
  // measured.
  insertNodes(&content.pane, folder.parent.firstChild, "*", 0x1F, -1);
  for (auto _ : state) benchmark::DoNotOptimize(recomputeColumns(&content.pane, 1));
}
BENCHMARK(BM_RecomputeColumns)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
