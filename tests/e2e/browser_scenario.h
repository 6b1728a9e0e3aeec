// What the end-to-end tests of browser windows share: scripted runs on prepared folders of
// drive C:, and the panes of the browser window read out of a dump.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/program_session.h"
#include "support/window_dump.h"

namespace browser_scenario {

using testing_support::DumpedWindow;
using testing_support::WindowDump;
using Names = std::vector<std::string>;

enum { FolderHeader = 2, FolderList = 3, ContentHeader = 5, ContentList = 6, RowHeight = 16 };

// Runs of the program on drive C: (the session's folder c/). In the script lines, "dump"
// alone takes the next dump and "shot NAME" a screenshot (read it from shotPath(NAME));
// play() returns the dumps in order and expects the program to end normally.
class BrowserRun {
 public:
  // The session's home folder lies on drive C:; only the runs that need it keep it.
  explicit BrowserRun(bool withHome = false) {
    if (!withHome) rmdir((session.scratch / "c/home").c_str());
  }
  void folder(const std::string &path) const { session.scratch.makeFolder("c/" + path); }
  void file(const std::string &path, const std::string &content = "") const {
    session.scratch.makeFile("c/" + path, content);
  }
  std::string onDisk(const std::string &path) const { return session.scratch / ("c/" + path); }

  std::vector<WindowDump> play(const std::string &startPath, const std::vector<std::string> &lines) {
    std::vector<std::string> script;
    int dumps = 0;
    for (const std::string &line : lines)
      script.push_back(line == "dump"                ? session.dumpCommand("d" + std::to_string(dumps++))
                       : line.rfind("shot ", 0) == 0 ? session.shotCommand(line.substr(5))
                                                     : line);
    status = session.run(startPath, script);
    // A fault the sanitizers caught in the program ends it with another status.
    EXPECT_EQ(status, 0) << "the program on " << startPath;
    std::vector<WindowDump> out;
    for (int i = 0; i < dumps; ++i) out.push_back(session.dump("d" + std::to_string(i)));
    return out;
  }

  testing_support::ProgramSession session;
  int status = -2;
};

inline std::string caption(const WindowDump &dump) {
  const DumpedWindow *window = dump.find("QRV_Tree");
  return window ? window->text : "<no browser window>";
}

// The texts a row draws, one per cell.
inline Names cells(const std::string &row) {
  Names out;
  size_t start = 0;
  for (size_t at; (at = row.find(" | ", start)) != std::string::npos; start = at + 3) out.push_back(row.substr(start, at - start));
  out.push_back(row.substr(start));
  return out;
}

// The dumped rows of a pane's list, each as the texts it draws.
inline std::vector<Names> rows(const WindowDump &dump, int listId) {
  std::vector<Names> out;
  for (const std::string &line : dump.details("ListBox", listId, "row ")) {
    size_t colon = line.find(": ");
    out.push_back(cells(colon == std::string::npos ? "" : line.substr(colon + 2)));
  }
  return out;
}

// The first cell of every row: the names.
inline Names names(const WindowDump &dump, int listId) {
  Names out;
  for (const Names &row : rows(dump, listId)) out.push_back(row[0]);
  return out;
}

// The folder pane's rows below the root's own row.
inline Names folders(const WindowDump &dump) {
  Names all = names(dump, FolderList);
  return all.empty() ? all : Names(all.begin() + 1, all.end());
}

// A number of the list's "items=N sel=S top=T" line.
inline int listValue(const WindowDump &dump, int listId, const std::string &key) {
  Names line = dump.details("ListBox", listId, "items=");
  if (line.empty()) return -100;
  size_t at = line[0].find(key + "=");
  return at == std::string::npos ? -100 : std::atoi(line[0].c_str() + at + key.size() + 1);
}
inline int selection(const WindowDump &dump, int listId) { return listValue(dump, listId, "sel"); }
inline int itemCount(const WindowDump &dump, int listId) { return listValue(dump, listId, "items"); }

// The width of header item `index`; -1 when it is not dumped.
inline int headerWidth(const WindowDump &dump, int headerId, int index) {
  Names line = dump.details("SysHeader32", headerId, "item " + std::to_string(index) + ": ");
  if (line.empty()) return -1;
  size_t at = line[0].rfind(" w=");
  return at == std::string::npos ? -1 : std::atoi(line[0].c_str() + at + 3);
}

inline const DumpedWindow &window(const WindowDump &dump, const std::string &className, int id) {
  static const DumpedWindow none;
  const DumpedWindow *w = dump.find(className, id);
  return w ? *w : none;
}

// A point in the middle of row `row` of a list.
inline std::string rowPoint(const WindowDump &dump, int listId, int row, int x = 40) {
  const DumpedWindow &list = window(dump, "ListBox", listId);
  return std::to_string(list.rect.left + x) + " " + std::to_string(list.rect.top + row * RowHeight + RowHeight / 2);
}

// Whether the dumped menu line that holds `item` shows it checked; the item must be there.
inline bool checkedInMenu(const WindowDump &dump, const std::string &item) {
  for (const DumpedWindow &w : dump.windows())
    for (const std::string &line : w.details) {
      if (line.rfind("menu:", 0) != 0) continue;
      if (line.find(" [x] \"" + item + "\"") != std::string::npos) return true;
      if (line.find(" \"" + item + "\"") != std::string::npos) return false;
    }
  ADD_FAILURE() << "no menu holds " << item;
  return false;
}

}  // namespace browser_scenario
