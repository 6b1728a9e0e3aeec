// The gallery driven by scripts on the headless screen, as a person would use it: MDI
// children opened, activated from the window menu, maximised into the frame, minimised,
// restored, cascaded, tiled and closed; header columns dragged and fitted. Every check
// reads the window-tree dump; a failed test leaves its dumps and screenshots for a look.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/png_image.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  int centerX() const { return (left + right) / 2; }
};

// One window line of a dump with the lines its control added under it.
struct Entry {
  int depth = 0;
  std::string line;
  std::vector<std::string> extra;
  std::string cls() const { return line.substr(0, line.find(' ')); }
  std::string text() const {
    size_t a = line.find('"'), b = line.find("\" ", a + 1);
    return a == std::string::npos ? "" : line.substr(a + 1, b - a - 1);
  }
  Rect rect() const {
    Rect r;
    size_t b = line.find("\" ", line.find('"') + 1);
    std::sscanf(line.c_str() + b + 2, "%d,%d,%d,%d", &r.left, &r.top, &r.right, &r.bottom);
    return r;
  }
  bool has(const std::string &flag) const { return line.find("[" + flag + "]") != std::string::npos; }
};

class Dump {
 public:
  explicit Dump(const std::string &text) {
    std::istringstream in(text);
    std::string raw;
    std::vector<int> windowDepths;
    while (std::getline(in, raw)) {
      size_t indent = raw.find_first_not_of(' ');
      if (indent == std::string::npos) continue;
      std::string body = raw.substr(indent);
      int depth = int(indent / 2);
      // A control's own lines sit one level below their window and do not look like windows.
      bool window = body.find(" id=") != std::string::npos && body.find(':') > body.find(" id=");
      if (window || entries_.empty()) entries_.push_back(Entry{depth, body, {}});
      else entries_.back().extra.push_back(body);
    }
  }
  std::vector<Entry> all(const std::string &cls) const {
    std::vector<Entry> out;
    for (const Entry &e : entries_)
      if (e.cls() == cls) out.push_back(e);
    return out;
  }
  const Entry *withId(const std::string &cls, int id) const {
    for (const Entry &e : entries_)
      if (e.cls() == cls && e.line.find(" id=" + std::to_string(id) + " ") != std::string::npos) return &e;
    return nullptr;
  }
  const Entry *find(const std::string &cls, const std::string &text = "") const {
    for (const Entry &e : entries_)
      if (e.cls() == cls && (text.empty() || e.text() == text)) return &e;
    return nullptr;
  }
  // The entries of `cls` that follow `parent` within its subtree.
  std::vector<Entry> inside(const Entry &parent, const std::string &cls) const {
    std::vector<Entry> out;
    bool in = false;
    for (const Entry &e : entries_) {
      if (&e == &parent) {
        in = true;
        continue;
      }
      if (in && e.depth <= parent.depth) break;
      if (in && e.cls() == cls) out.push_back(e);
    }
    return out;
  }

 private:
  std::vector<Entry> entries_;
};

std::string readFile(const std::string &path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the gallery with a script; `dump NAME` and `shot NAME` commands write into a fresh
// folder, from which `dump(NAME)` reads.
class Gallery {
 public:
  Gallery() {
    char pattern[] = "/tmp/gallery-XXXXXX";
    folder_ = mkdtemp(pattern);
  }
  // The dumps and screenshots of a failed test stay for a look.
  ~Gallery() {
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(folder_);
  }
  std::string path(const std::string &name) const { return folder_ + "/" + name; }

  void run(const std::vector<std::string> &commands) {
    std::string script = path("script.txt");
    {
      std::ofstream out(script);
      for (const std::string &c : commands) {
        std::string line = c;
        for (const char *kind : {"dump ", "shot "})
          if (line.rfind(kind, 0) == 0) line = kind + path(line.substr(5));
        out << line << "\n";
      }
    }
    std::vector<std::string> env = {"VIRURIRAR_SCREEN=headless", "VIRURIRAR_SCREEN_SIZE=1024x768",
                                    "VIRURIRAR_SCRIPT=" + script, "LC_ALL=C.UTF-8", "HOME=" + folder_};
    std::vector<char *> envp;
    for (std::string &e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = std::string(VIRURIRAR_BINARY_DIR) + "/tests/gallery";
    char *argv[] = {program.data(), nullptr};
    pid_t pid;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0) << program;
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the gallery did not end";
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(WIFEXITED(status)) << "the gallery crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  Dump dump(const std::string &name) const {
    std::string text = readFile(path(name));
    EXPECT_FALSE(text.empty()) << "no dump " << name;
    return Dump(text);
  }

 private:
  std::string folder_;
};

std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// Where the layout puts things, learnt from a first run that only dumps.
struct Layout {
  Rect frame, client, child1, child2, header1;
  std::vector<int> headerWidths;
  Rect toolBar, placeBar;
};

Layout learnLayout(Gallery &g) {
  g.run({"dump start"});
  Dump d = g.dump("start");
  Layout l;
  const Entry *frame = d.find("GalleryFrame");
  const Entry *client = d.find("MDICLIENT");
  const Entry *child1 = d.find("GalleryChild", "Child 1");
  const Entry *child2 = d.find("GalleryChild", "Child 2");
  EXPECT_TRUE(frame && client && child1 && child2);
  if (!frame || !client || !child1 || !child2) return l;
  l.frame = frame->rect();
  l.client = client->rect();
  l.child1 = child1->rect();
  l.child2 = child2->rect();
  auto headers = d.inside(*child1, "SysHeader32");
  EXPECT_EQ(headers.size(), 1u);
  if (!headers.empty()) {
    l.header1 = headers[0].rect();
    for (const std::string &item : headers[0].extra) {
      size_t w = item.rfind(" w=");
      if (w != std::string::npos) l.headerWidths.push_back(std::atoi(item.c_str() + w + 3));
    }
  }
  const Entry *toolBar = d.withId("ToolbarWindow32", 257), *placeBar = d.withId("ToolbarWindow32", 258);
  EXPECT_TRUE(toolBar && placeBar);
  if (toolBar && placeBar) {
    l.toolBar = toolBar->rect();
    l.placeBar = placeBar->rect();
  }
  return l;
}

// The restore button that a maximised child puts at the right end of the frame's menu bar:
// left of the close button, which stands 2 pixels apart.
std::string restoreButton(const Rect &frame) {
  int border = 4, caption = 19, menu = 19;
  return at(frame.right - border - 18 - 8, frame.top + border + caption + menu / 2);
}

// The caption bar of a restored child: a point on it, left of the buttons.
std::string captionOf(const Rect &child) { return at(child.left + 40, child.top + 4 + 9); }

TEST(GalleryScripts, StartsWithTwoChildrenCascadedAndTheBars) {
  Gallery g;
  g.run({"dump start", "shot start.png"});
  Dump d = g.dump("start");
  auto children = d.all("GalleryChild");
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0].text(), "Child 2");  // the newest is on top and active
  const Entry *client = d.find("MDICLIENT");
  ASSERT_TRUE(client);
  Rect c = client->rect(), a = d.find("GalleryChild", "Child 1")->rect(), b = d.find("GalleryChild", "Child 2")->rect();
  EXPECT_EQ(b.left - a.left, b.top - a.top);  // the next cascade slot
  EXPECT_GT(b.left, a.left);
  EXPECT_EQ(a.width(), b.width());
  EXPECT_LT(a.width(), c.width());

  const Entry *toolBar = d.withId("ToolbarWindow32", 257), *placeBar = d.withId("ToolbarWindow32", 258);
  ASSERT_TRUE(toolBar && placeBar);
  ASSERT_EQ(toolBar->extra.size(), 8u);
  EXPECT_EQ(toolBar->extra[0], "button 0: id=0 \"\" [separator]");
  EXPECT_EQ(toolBar->extra[1], "button 1: id=100 \"\"");
  EXPECT_EQ(toolBar->extra[7], "button 7: id=113 \"\" [disabled]");
  ASSERT_EQ(placeBar->extra.size(), 3u);
  EXPECT_EQ(placeBar->extra[0], "button 0: id=200 \"Shell\"");
  EXPECT_EQ(placeBar->extra[1], "button 1: id=201 \"C:\\\\\"");
  EXPECT_EQ(placeBar->rect().top, toolBar->rect().bottom);  // the text bar sits under the tool bar
  const Entry *status = d.find("msctls_statusbar32");
  ASSERT_TRUE(status);
  ASSERT_EQ(status->extra.size(), 3u);
  EXPECT_EQ(status->extra[0], "part 0: \"Ready\"");
  EXPECT_EQ(status->extra[2], "part 2: \"Child 2\"");
  EXPECT_EQ(status->rect().bottom, d.find("GalleryFrame")->rect().bottom - 4);  // on the frame's bottom edge
}

TEST(GalleryScripts, WindowMenuActivatesAChildAndMaximiseMergesIntoTheFrame) {
  Gallery g;
  Layout l = learnLayout(g);
  g.run({"key alt+w", "key 1", "dump activated",
         "dblclick " + captionOf(l.child1), "dump maximized", "shot maximized.png",
         "key alt+w", "key 2", "dump switched",
         "click " + restoreButton(l.frame), "dump restored"});
  Dump activated = g.dump("activated");
  EXPECT_EQ(activated.all("GalleryChild")[0].text(), "Child 1");
  EXPECT_EQ(activated.find("msctls_statusbar32")->extra[2], "part 2: \"Child 1\"");

  Dump maximized = g.dump("maximized");
  const Entry *child = maximized.find("GalleryChild", "Child 1");
  ASSERT_TRUE(child);
  EXPECT_TRUE(child->has("maximized"));
  const Entry *frame = maximized.find("GalleryFrame");
  EXPECT_EQ(frame->text(), "Gallery - [Child 1]");
  // The child's icon before the frame's menus, its three buttons after them.
  ASSERT_FALSE(frame->extra.empty());
  EXPECT_EQ(frame->extra[0], "menu: \"\" \"&File\" \"&Window\" \"\" \"\" \"\"");
  // Its client area covers the MDI client; the caption and borders lie outside it.
  Rect client = maximized.find("MDICLIENT")->rect();
  EXPECT_LT(child->rect().top, client.top);
  EXPECT_LT(child->rect().left, client.left);

  Dump switched = g.dump("switched");
  EXPECT_TRUE(switched.find("GalleryChild", "Child 2")->has("maximized"));
  EXPECT_FALSE(switched.find("GalleryChild", "Child 1")->has("maximized"));
  EXPECT_EQ(switched.find("GalleryFrame")->text(), "Gallery - [Child 2]");
  EXPECT_EQ(switched.find("GalleryFrame")->extra[0], frame->extra[0]);

  Dump restored = g.dump("restored");  // by the restore button at the right of the menu bar
  EXPECT_FALSE(restored.find("GalleryChild", "Child 2")->has("maximized"));
  EXPECT_EQ(restored.find("GalleryFrame")->text(), "Gallery");
  EXPECT_EQ(restored.find("GalleryFrame")->extra[0], "menu: \"&File\" \"&Window\"");
  EXPECT_EQ(restored.find("GalleryChild", "Child 2")->rect().width(), l.child2.width());
}

TEST(GalleryScripts, AClickOnAnInactiveChildsCaptionActivatesItWithoutAMove) {
  Gallery g;
  Layout l = learnLayout(g);
  g.run({"click " + captionOf(l.child1), "move " + at(l.child1.left + 110, l.child1.top + 63),
         "move " + at(l.child1.left + 140, l.child1.top + 93), "dump after"});
  Dump after = g.dump("after");
  EXPECT_EQ(after.all("GalleryChild")[0].text(), "Child 1");  // activated, in front
  Rect child = after.find("GalleryChild", "Child 1")->rect();
  EXPECT_EQ(child.left, l.child1.left) << "the child followed the pointer with no button held";
  EXPECT_EQ(child.top, l.child1.top);
}

// The longest run of white pixels along a row or a column of a screenshot.
int longestWhiteRun(const testing_support::Image &shot, POINT from, POINT step, int count) {
  int longest = 0, run = 0;
  for (int i = 0; i < count; ++i) {
    run = shot.at(from.x + step.x * i, from.y + step.y * i) == RGB(255, 255, 255) ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

TEST(GalleryScripts, AChildDraggedOverTheClientsEdgeLeavesItsScrollBarsWhole) {
  Gallery g;
  Layout l = learnLayout(g);
  int x = l.child2.left + 60, y = l.child2.top + 4 + 9;
  g.run({"down " + at(x, y), "move " + at(x + 150, y + 200), "move " + at(x + 300, y + 350),
         "up " + at(x + 300, y + 350), "shot dragged.png", "dump dragged"});
  Dump dragged = g.dump("dragged");
  Rect client = dragged.find("MDICLIENT")->rect();
  Rect child = dragged.find("GalleryChild", "Child 2")->rect();
  ASSERT_GT(child.right, client.right);  // the child reaches over both edges
  ASSERT_GT(child.bottom, client.bottom);
  testing_support::Image shot;
  ASSERT_TRUE(testing_support::readPng(g.path("dragged.png"), shot));
  // The bars' tracks are a light dither: a child's white client area would show as a long run.
  int middle = GetSystemMetrics(SM_CXVSCROLL) / 2, edge = 2;
  int barRow = client.bottom - edge - middle, barColumn = client.right - edge - middle;
  EXPECT_LT(longestWhiteRun(shot, {child.left, barRow}, {1, 0}, client.right - 40 - child.left), 3)
      << "the horizontal bar is covered";
  EXPECT_LT(longestWhiteRun(shot, {barColumn, child.top}, {0, 1}, client.bottom - 40 - child.top), 3)
      << "the vertical bar is covered";
}

TEST(GalleryScripts, TilingWhileTheScrollBarsShowFillsTheClientWithoutThem) {
  Gallery g;
  Layout l = learnLayout(g);
  int x = l.child2.left + 60, y = l.child2.top + 4 + 9;
  int tileVertically = l.toolBar.left + 8 + 3 * 23 + 11;
  g.run({"down " + at(x, y), "move " + at(x + 150, y + 200), "move " + at(x + 300, y + 350),
         "up " + at(x + 300, y + 350), "click " + at(tileVertically, l.toolBar.top + 14), "dump tiled"});
  Dump tiled = g.dump("tiled");
  Rect client = tiled.find("MDICLIENT")->rect();
  Rect a = tiled.find("GalleryChild", "Child 1")->rect(), b = tiled.find("GalleryChild", "Child 2")->rect();
  int edge = 2;  // the client's sunken edge
  EXPECT_EQ(std::max(a.right, b.right), client.right - edge) << "an empty strip where the vertical bar was";
  EXPECT_EQ(std::max(a.bottom, b.bottom), client.bottom - edge) << "an empty strip where the horizontal bar was";
}

TEST(GalleryScripts, CascadeTileNextAndCloseByKeys) {
  Gallery g;
  Layout l = learnLayout(g);
  // Tile vertically with the tool bar's fourth button, horizontally from the window menu.
  int tileVertically = l.toolBar.left + 8 + 3 * 23 + 11;
  g.run({"click " + at(tileVertically, l.toolBar.top + 14), "dump vertical",
         "key alt+w", "key h", "dump horizontal",
         "key alt+w", "key c", "dump cascaded",
         "key ctrl+F6", "dump next", "key ctrl+F4", "dump closed"});
  Rect client = l.client;
  Dump vertical = g.dump("vertical");
  Rect a = vertical.find("GalleryChild", "Child 1")->rect(), b = vertical.find("GalleryChild", "Child 2")->rect();
  EXPECT_EQ(a.top, b.top);
  EXPECT_EQ(a.height(), b.height());
  EXPECT_NE(a.left, b.left);
  EXPECT_NEAR(a.width() + b.width(), client.width(), 4);

  Dump horizontal = g.dump("horizontal");
  a = horizontal.find("GalleryChild", "Child 1")->rect();
  b = horizontal.find("GalleryChild", "Child 2")->rect();
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.width(), b.width());
  EXPECT_NEAR(a.height() + b.height(), client.height(), 4);

  Dump cascaded = g.dump("cascaded");
  auto order = cascaded.all("GalleryChild");
  ASSERT_EQ(order.size(), 2u);
  Rect top = order[0].rect(), below = order[1].rect();
  EXPECT_GT(top.left, below.left);
  EXPECT_EQ(top.left - below.left, top.top - below.top);

  Dump next = g.dump("next");  // Ctrl+F6 activates the child behind
  EXPECT_EQ(next.all("GalleryChild")[0].text(), order[1].text());
  EXPECT_EQ(next.find("msctls_statusbar32")->extra[2], "part 2: \"" + order[1].text() + "\"");

  Dump closed = g.dump("closed");
  auto left = closed.all("GalleryChild");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].text(), order[0].text());  // the active child went
}

TEST(GalleryScripts, MinimisedChildBecomesAnIconAndRestores) {
  Gallery g;
  Layout l = learnLayout(g);
  // The minimise button: third from the right edge of the active child's caption.
  int minimizeX = l.child2.right - 4 - 2 - 16 - 2 - 16 - 8;
  g.run({"click " + at(minimizeX, l.child2.top + 4 + 9), "dump minimized", "shot minimized.png",
         "key alt+w", "key 2", "dump restored"});
  Dump minimized = g.dump("minimized");
  const Entry *icon = minimized.find("GalleryChild", "Child 2");
  ASSERT_TRUE(icon);
  EXPECT_TRUE(icon->has("minimized"));
  Rect client = minimized.find("MDICLIENT")->rect();
  EXPECT_LE(icon->rect().bottom, client.bottom);
  EXPECT_GT(icon->rect().top, client.bottom - 40);  // along the bottom of the client
  EXPECT_EQ(minimized.find("msctls_statusbar32")->extra[2], "part 2: \"Child 1\"");  // the next child took over

  Dump restored = g.dump("restored");
  EXPECT_FALSE(restored.find("GalleryChild", "Child 2")->has("minimized"));
  EXPECT_EQ(restored.find("GalleryChild", "Child 2")->rect().width(), l.child2.width());
}

TEST(GalleryScripts, HeaderColumnsAreDraggedAndFittedByADividerDoubleClick) {
  Gallery g;
  Layout l = learnLayout(g);
  ASSERT_EQ(l.headerWidths.size(), 3u);
  // Child 1 is behind Child 2: bring it forward by its caption, then use its header.
  int divider = l.header1.left + l.headerWidths[0];
  int y = l.header1.top + l.header1.height() / 2;
  g.run({"click " + captionOf(l.child1), "down " + at(divider, y), "move " + at(divider + 15, y),
         "move " + at(divider + 30, y), "up " + at(divider + 30, y), "dump dragged",
         "dblclick " + at(divider + 30, y), "dump fitted", "shot fitted.png"});
  Dump dragged = g.dump("dragged");
  const Entry *child = dragged.find("GalleryChild", "Child 1");
  ASSERT_TRUE(child);
  auto header = dragged.inside(*child, "SysHeader32");
  ASSERT_EQ(header.size(), 1u);
  ASSERT_EQ(header[0].extra.size(), 3u);
  EXPECT_EQ(header[0].extra[0], "item 0: \"Name\" w=" + std::to_string(l.headerWidths[0] + 30));
  EXPECT_EQ(header[0].extra[1], "item 1: \"Size\" w=" + std::to_string(l.headerWidths[1]));
  EXPECT_EQ(dragged.find("msctls_statusbar32")->extra[1],
            "part 1: \"end track 0 w=" + std::to_string(l.headerWidths[0] + 30) + "\"");

  Dump fitted = g.dump("fitted");
  const Entry *status = fitted.find("msctls_statusbar32");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->extra[1].rfind("part 1: \"fit 0 w=", 0), 0u) << status->extra[1];
  child = fitted.find("GalleryChild", "Child 1");
  header = fitted.inside(*child, "SysHeader32");
  int fittedWidth = std::atoi(header[0].extra[0].c_str() + header[0].extra[0].rfind("w=") + 2);
  EXPECT_NE(fittedWidth, l.headerWidths[0] + 30);
  EXPECT_EQ(status->extra[1], "part 1: \"fit 0 w=" + std::to_string(fittedWidth) + "\"");
}

TEST(GalleryScripts, MoreWindowsChoosesAmongAllChildrenAndAltMinusOpensTheSystemMenu) {
  Gallery g;
  std::vector<std::string> script;
  for (int i = 0; i < 8; ++i) script.insert(script.end(), {"key alt+f", "key n"});
  script.insert(script.end(), {"key alt+w", "key m", "dump chooser", "key UP", "key RETURN", "dump chosen",
                               "key alt+SUBTRACT", "dump system", "key ESCAPE"});
  g.run(script);
  Dump chooser = g.dump("chooser");
  const Entry *dialog = chooser.find("#32770", "Select Window");
  ASSERT_TRUE(dialog);
  auto lists = chooser.inside(*dialog, "ListBox");
  ASSERT_EQ(lists.size(), 1u);
  ASSERT_FALSE(lists[0].extra.empty());
  EXPECT_EQ(lists[0].extra[0], "items=10 sel=9 top=0");  // the active child is selected

  Dump chosen = g.dump("chosen");
  EXPECT_FALSE(chosen.find("#32770"));
  EXPECT_EQ(chosen.all("GalleryChild")[0].text(), "Child 9");
  EXPECT_EQ(chosen.find("msctls_statusbar32")->extra[2], "part 2: \"Child 9\"");

  Dump system = g.dump("system");
  const Entry *menu = system.find("#32768");
  ASSERT_TRUE(menu);
  ASSERT_FALSE(menu->extra.empty());
  EXPECT_NE(menu->extra[0].find("\"&Close\\tCtrl+F4\" \"Nex&t\\tCtrl+F6\""), std::string::npos) << menu->extra[0];
  // It opens under the active child's icon.
  Rect child = system.all("GalleryChild")[0].rect();
  EXPECT_NEAR(menu->rect().left, child.left, 8);
  EXPECT_NEAR(menu->rect().top, child.top + 4 + 19, 8);
}

// The pixels of a screenshot within a rectangle that have `colour`.
int countColour(const testing_support::Image &image, const Rect &r, COLORREF colour) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += image.at(x, y) == colour;
  return n;
}

TEST(GalleryScripts, ToolBarButtonsLookRaisedPressedHotAndDisabled) {
  Gallery g;
  Layout l = learnLayout(g);
  // Button 1 (New Window) after the 8-pixel separator; button 7 (disabled) is last.
  Rect button{l.toolBar.left + 8, l.toolBar.top + 4, l.toolBar.left + 8 + 23, l.toolBar.top + 4 + 22};
  Rect disabled{l.toolBar.left + 8 + 4 * 23 + 8 + 23, button.top, l.toolBar.left + 8 + 4 * 23 + 8 + 2 * 23, button.bottom};
  g.run({"shot normal.png", "down " + at(button.centerX(), button.top + 11), "shot pressed.png",
         "move " + at(600, 400), "up " + at(600, 400), "dump after",
         "move " + at(l.placeBar.left + 10, l.placeBar.top + 12), "shot hot.png"});
  testing_support::Image normal, pressed;
  ASSERT_TRUE(testing_support::readPng(g.path("normal.png"), normal));
  ASSERT_TRUE(testing_support::readPng(g.path("pressed.png"), pressed));
  const COLORREF shadow = RGB(128, 128, 128), dark = RGB(64, 64, 64), white = RGB(255, 255, 255);
  // Raised: the dark shadow at the bottom right. Pressed: sunken, shadow at the top left.
  EXPECT_EQ(normal.at(button.right - 1, button.bottom - 1), dark);
  EXPECT_NE(normal.at(button.left, button.top), shadow);
  EXPECT_EQ(pressed.at(button.left, button.top), shadow);
  EXPECT_EQ(pressed.at(button.left + 1, button.top + 1), dark);
  EXPECT_EQ(pressed.at(button.right - 1, button.bottom - 1), white);
  // The picture's black outline: drawn on an enabled button, embossed grey on a disabled one.
  EXPECT_GT(countColour(normal, button, RGB(0, 0, 0)), 10);
  EXPECT_EQ(countColour(normal, disabled, RGB(0, 0, 0)), 0);
  EXPECT_GT(countColour(normal, Rect{disabled.left + 2, disabled.top + 2, disabled.right - 2, disabled.bottom - 2}, shadow), 10);
  // A flat button shows a thin raised edge only under the mouse.
  testing_support::Image hot;
  ASSERT_TRUE(testing_support::readPng(g.path("hot.png"), hot));
  POINT corner{l.placeBar.left, l.placeBar.top + 4};
  EXPECT_EQ(normal.at(corner.x, corner.y), RGB(212, 208, 200));
  EXPECT_EQ(hot.at(corner.x, corner.y), white);
  // Released away from the button: no command, so no third child.
  EXPECT_EQ(g.dump("after").all("GalleryChild").size(), 2u);
}

TEST(GalleryScripts, TheStatusBarsGripSizesTheFrame) {
  Gallery g;
  Layout l = learnLayout(g);
  int x = l.frame.right - 4 - 4, y = l.frame.bottom - 4 - 4;  // inside the grip, in the bar's corner
  g.run({"down " + at(x, y), "move " + at(x - 60, y - 50), "move " + at(x - 120, y - 100), "up " + at(x - 120, y - 100),
         "dump sized"});
  Dump sized = g.dump("sized");
  Rect frame = sized.find("GalleryFrame")->rect();
  EXPECT_EQ(frame.width(), l.frame.width() - 120);
  EXPECT_EQ(frame.height(), l.frame.height() - 100);
  EXPECT_EQ(sized.find("msctls_statusbar32")->rect().bottom, frame.bottom - 4);  // laid out again
}

TEST(GalleryScripts, ListToolBarButtonsAreAsWideAsTheirTexts) {
  Gallery g;
  g.run({"dump start"});
  Dump d = g.dump("start");
  const Entry *placeBar = d.withId("ToolbarWindow32", 258);
  ASSERT_TRUE(placeBar);
  Rect place = placeBar->rect();
  // "Shell" is wider than "C:\": clicking near the right end of the first button hits "Shell".
  Gallery second;
  second.run({"click " + at(place.left + 40, place.top + place.height() / 2), "dump clicked"});
  EXPECT_EQ(second.dump("clicked").find("msctls_statusbar32")->extra[0], "part 0: \"place: Shell\"");
}

}  // namespace
