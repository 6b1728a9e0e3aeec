// Every narrow (A) call and structure the headers declare has its generic name, as the SDK
// gives one to a program written without UNICODE; and such a program compiles with them.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// These tests read the platform headers as plain text and search them with regular expressions, so
// a missing generic name is reported by name instead of breaking a build. The two text tests take
// the same path: join the headers, collect the names that end in A, drop that letter and look for
// what is left. The last test compiles and runs a small window program written in the generic
// names, which shows that they also expand to something usable.
std::string allHeaders() {
  std::string text;
  std::filesystem::path include = std::filesystem::path(VIRURIRAR_FIXTURES) / "../../platform/include";
  for (const auto &entry : std::filesystem::recursive_directory_iterator(include)) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream content;
    content << in.rdbuf();
    text += content.str() + "\n";
  }
  return text;
}

// Returns capture group 1 of each match, so the pattern must have one. The set folds repeats, so a
// name declared in two headers is checked once.
std::set<std::string> matches(const std::string &text, const std::string &pattern) {
  std::set<std::string> found;
  std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1]);
  return found;
}

// The pattern needs one more character after the word; the newline added after each header
// supplies it even at the very end. The leading \b keeps a longer name that merely ends in the
// word from counting.
bool named(const std::string &text, const std::string &word) {
  return std::regex_search(text, std::regex("\\b" + word + "\\b[^A-Za-z0-9_]"));
}

TEST(GenericNames, EveryNarrowCallHasOne) {
  std::string text = allHeaders();
  std::set<std::string> calls = matches(text, "WINAPI\\s+(\\w+A)\\s*\\(");
  // Without a lower bound the test would pass with nothing checked if the folder or the pattern
  // stopped matching.
  ASSERT_GT(calls.size(), 100u);
  for (const std::string &call : calls) {
    std::string generic = call.substr(0, call.size() - 1);
    // Two forms count: a plain alias, as in "#define TextOut TextOutA", and a macro with
    // parameters, as in "#define CreateWindow(". For the second, only the name is checked, not its
    // expansion.
    bool defined = std::regex_search(text, std::regex("#define\\s+" + generic + "(\\s+" + call + "\\b|\\()"));
    EXPECT_TRUE(defined) << call << " has no generic name " << generic;
  }
}

TEST(GenericNames, EveryNarrowStructureAndItsPointersHaveOne) {
  std::string text = allHeaders();
  // Structures end their definition with "} NAMEA"; names such as WIN32_FILE_ATTRIBUTE_DATA
  // merely end in an A.
  std::set<std::string> structures = matches(text, "\\}\\s*(\\w+A)\\s*[,;]");
  ASSERT_GT(structures.size(), 15u);
  for (const std::string &structure : structures) {
    // WIN32_FIND_DATAA ends in "DATAA", not "_DATA", so it stays in the check.
    if (structure.size() > 5 && structure.compare(structure.size() - 5, 5, "_DATA") == 0) continue;
    std::string generic = structure.substr(0, structure.size() - 1);
    EXPECT_TRUE(named(text, generic)) << structure << " has no generic name " << generic;
    for (const char *prefix : {"P", "LP", "NP"}) {
      // A pointer name is required only where the narrow one exists.
      if (!named(text, prefix + structure)) continue;
      EXPECT_TRUE(named(text, prefix + generic)) << prefix << structure << " has no generic name";
    }
  }
}

// A textbook program's lines, in the generic names.
LRESULT CALLBACK textbookProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    RECT r = {0, 0, 100, 20};
    DrawText(dc, TEXT("Hello"), -1, &r, DT_SINGLELINE);
    // TextOut takes a count, here the 5 letters of "World", and tmHeight puts them one text line
    // below "Hello".
    TextOut(dc, 0, tm.tmHeight, TEXT("World"), 5);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST(GenericNames, ATextbookProgramUsesThem) {
  WNDCLASS wc{};
  LPWNDCLASS pointer = &wc;
  pointer->lpfnWndProc = textbookProc;
  pointer->hInstance = GetModuleHandle(NULL);
  pointer->lpszClassName = TEXT("Textbook");
  ASSERT_NE(0, RegisterClass(&wc));
  HWND hwnd = CreateWindow(TEXT("Textbook"), TEXT("Hello"), WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, NULL, NULL,
                           wc.hInstance, NULL);
  ASSERT_NE(nullptr, hwnd);
  SetWindowLongPtr(hwnd, GWLP_USERDATA, 7);
  EXPECT_EQ(7, GetWindowLongPtr(hwnd, GWLP_USERDATA));
  UpdateWindow(hwnd);
  TCHAR name[32];
  GetClassName(hwnd, name, _countof(name));
  // The narrow literal compares with name only while TCHAR is char, as it is without UNICODE.
  EXPECT_STREQ("Textbook", name);
  UNREFERENCED_PARAMETER(name);
  // A class cannot be unregistered while one of its windows exists, so the window goes first.
  DestroyWindow(hwnd);
  EXPECT_TRUE(UnregisterClass(TEXT("Textbook"), wc.hInstance));
}

}  // namespace
