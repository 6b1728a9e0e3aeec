// The headless screen's window-tree dump read back into records: one per window, with its
// depth, class, id, text, screen rectangle, flags and the detail lines of what it shows.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

struct DumpedWindow {
  int depth = 0;  // 0 for a top-level window
  std::string className;
  int id = 0;
  std::string text;  // unescaped
  RECT rect = {};
  std::vector<std::string> flags;     // "visible", "active", "maximized", ...
  std::vector<std::string> details;   // "menu: ...", "part 0: ...", "button 1: ...", trimmed
  bool has(const std::string &flag) const;
  int width() const { return rect.right - rect.left; }
  int height() const { return rect.bottom - rect.top; }
};

class WindowDump {
 public:
  explicit WindowDump(const std::string &text);
  // The results point into the dump, so a temporary dump gives none.
  const std::vector<DumpedWindow> &windows() const & { return windows_; }
  const std::vector<DumpedWindow> &windows() const && = delete;
  // The first window of a class (and id, unless -1) in dump order; null when there is none.
  const DumpedWindow *find(const std::string &className, int id = -1) const &;
  const DumpedWindow *find(const std::string &className, int id = -1) const && = delete;
  std::vector<const DumpedWindow *> all(const std::string &className) const &;
  std::vector<const DumpedWindow *> all(const std::string &className) const && = delete;
  // The detail lines of the first window of a class and id that start with `prefix`.
  std::vector<std::string> details(const std::string &className, int id, const std::string &prefix) const;

 private:
  std::vector<DumpedWindow> windows_;
};

}  // namespace testing_support
