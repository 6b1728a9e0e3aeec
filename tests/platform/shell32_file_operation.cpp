// SHFileOperationA without dialogs: lists, targets, flags and results, on drives C: and D:
// over scratch folders.
#include <gtest/gtest.h>
#include <shellapi.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/file_engine_helpers.h"
#include "shell32/file_engine.h"
#include "support/shell_environment.h"

using namespace testing_support;

namespace {

// Drives SHFileOperationA through a fixture that fills the operation structure, runs it and keeps
// the abort flag. Sources and targets are given as Windows paths on C: and D:, while the results
// are read back from the real folders behind those drives. The tests cover copy, move, rename and
// delete, wildcards, paired targets, the trash, runs without recursion and the name mappings that
// collisions produce. The name-mapping test fills the structure itself, since it needs the
// returned handle.
constexpr FILEOP_FLAGS quiet = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;

// A list of names as the structure takes it: each ended by a NUL, the list by another.
std::string listOf(std::initializer_list<std::string> names) {
  // The NULs are appended as characters because a string literal would end at them. {"a", "b"}
  // becomes a, NUL, b, NUL, NUL.
  std::string list;
  for (const std::string &name : names) list += name + '\0';
  return list + '\0';
}

class FileOperation : public ::testing::Test {
 protected:
  // An empty target is passed as a null pTo, which is how the deletions call it. The abort flag
  // starts as TRUE, so a test that later finds it FALSE knows that the call wrote it.
  int run(UINT function, const std::string &from, const std::string &to, FILEOP_FLAGS flags = quiet) {
    SHFILEOPSTRUCTA op{};
    op.wFunc = function;
    op.pFrom = from.c_str();
    op.pTo = to.empty() ? nullptr : to.c_str();
    op.fFlags = flags;
    op.fAnyOperationsAborted = TRUE;  // the call sets it
    int result = SHFileOperationA(&op);
    aborted = op.fAnyOperationsAborted;
    return result;
  }
  // Gives the real path behind a name on drive C:, so that results are checked without going
  // through the code under test.
  std::string c(const std::string &relative) const { return shell.scratch / ("c/" + relative); }
  std::string d(const std::string &relative) const { return shell.scratch / ("d/" + relative); }

  ShellEnvironment shell;
  BOOL aborted = TRUE;
};

TEST_F(FileOperation, CopiesAndMovesListsIntoAFolderAndDeletesThem) {
  shell.makeFile("c/a.txt", "a");
  shell.makeFile("c/b.txt", "b");
  shell.makeFolders("c/sub/inner");
  shell.makeFolders("d/out");
  EXPECT_EQ(run(FO_COPY, listOf({"C:\\a.txt", "C:\\b.txt", "C:\\sub"}), listOf({"D:\\out"})), 0);
  EXPECT_FALSE(aborted);
  EXPECT_EQ(folderNames(d("out")), (std::vector<std::string>{"a.txt", "b.txt", "sub"}));
  // D:\moved does not exist yet; the trailing backslash names it as a folder to be made. The
  // source c:/SUB matches sub whatever the case, and the target gets the spelling found on disk.
  EXPECT_EQ(run(FO_MOVE, listOf({"C:\\a.txt", "c:/SUB"}), listOf({"D:\\moved\\"})), 0);
  EXPECT_EQ(folderNames(d("moved")), (std::vector<std::string>{"a.txt", "sub"}));
  EXPECT_TRUE(exists(d("moved/sub/inner")));
  // The home folder was not made by this test; it comes with the environment.
  EXPECT_EQ(folderNames(c("")), (std::vector<std::string>{"b.txt", "home"}));
  EXPECT_EQ(run(FO_DELETE, listOf({"D:\\moved", "D:\\out\\a.txt"}), ""), 0);
  EXPECT_FALSE(exists(d("moved")));
  EXPECT_EQ(folderNames(d("out")), (std::vector<std::string>{"b.txt", "sub"}));
}

TEST_F(FileOperation, ASingleSourceOntoANameThatIsNoFolderTakesThatName) {
  shell.makeFile("c/a.txt", "a");
  // C:\b.txt does not exist, so it is taken as the new file's name and not as a folder to copy
  // into.
  EXPECT_EQ(run(FO_COPY, listOf({"C:\\a.txt"}), listOf({"C:\\b.txt"})), 0);
  EXPECT_EQ(fileBytes(c("b.txt")), "a");
  EXPECT_EQ(run(FO_RENAME, listOf({"C:\\b.txt"}), listOf({"C:\\c.txt"})), 0);
  EXPECT_EQ(fileBytes(c("c.txt")), "a");
  EXPECT_FALSE(exists(c("b.txt")));
  // A rename never replaces; with FOF_RENAMEONCOLLISION it takes a free name.
  EXPECT_EQ(run(FO_RENAME, listOf({"C:\\c.txt"}), listOf({"C:\\a.txt"})), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(fileBytes(c("a.txt")), "a");
  // c.txt is taken by now, so the copy lands in "c (2).txt".
  EXPECT_EQ(run(FO_COPY, listOf({"C:\\a.txt"}), listOf({"C:\\c.txt"}), quiet | FOF_RENAMEONCOLLISION), 0);
  EXPECT_EQ(fileBytes(c("c (2).txt")), "a");
}

TEST_F(FileOperation, PairsSourcesWithTargetsAndExpandsWildcards) {
  // Each file holds its own name, so the bytes at a target tell which source was copied there.
  for (const char *name : {"x.txt", "y.txt", "z.log"}) shell.makeFile(std::string("c/") + name, name);
  shell.makeFolders("c/w.txt");
  // FOF_MULTIDESTFILES pairs the lists by position: x.txt goes to D:\one and y.txt to D:\two.
  EXPECT_EQ(run(FO_COPY, listOf({"C:\\x.txt", "C:\\y.txt"}), listOf({"D:\\one", "D:\\two"}), quiet | FOF_MULTIDESTFILES), 0);
  EXPECT_EQ(fileBytes(d("one")), "x.txt");
  EXPECT_EQ(fileBytes(d("two")), "y.txt");
  // The pattern matches x.txt, y.txt and the folder w.txt, regardless of case; FOF_FILESONLY drops
  // the folder. D:\texts is created to hold the two files.
  EXPECT_EQ(run(FO_COPY, listOf({"C:\\*.TXT"}), listOf({"D:\\texts"}), quiet | FOF_FILESONLY), 0);
  EXPECT_EQ(folderNames(d("texts")), (std::vector<std::string>{"x.txt", "y.txt"}));
  EXPECT_EQ(run(FO_DELETE, listOf({"D:\\texts\\*"}), ""), 0);
  EXPECT_TRUE(folderNames(d("texts")).empty());
  // A pattern that matches nothing is an error, even in a folder that exists.
  EXPECT_EQ(run(FO_DELETE, listOf({"D:\\texts\\*.none"}), ""), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileOperation, FailuresAreResultsAndTheRestOfTheListStaysUntouched) {
  shell.makeFile("c/a.txt", "a");
  shell.makeFile("c/b.txt", "b");
  shell.makeFolders("d/out");
  // The missing file comes first, so an empty D:\out proves that a.txt was not attempted after the
  // failure. A failure is also kept apart from an abort: the flag stays FALSE.
  EXPECT_EQ(run(FO_COPY, listOf({"C:\\missing.txt", "C:\\a.txt"}), listOf({"D:\\out"})), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(aborted);
  EXPECT_TRUE(folderNames(d("out")).empty());  // no error box: the run stops at the first failure
  EXPECT_EQ(run(FO_DELETE, listOf({"C:\\"}), ""), int(shell32::fileops::DE_ROOTDIR));
  EXPECT_EQ(run(FO_MOVE, listOf({"D:\\"}), listOf({"C:\\x"})), int(shell32::fileops::DE_ROOTDIR));
  EXPECT_EQ(run(FO_COPY, listOf({"C:\\a.txt"}), listOf({"C:\\a.txt"})), int(shell32::fileops::DE_SAMEFILE));
  // An empty string starts with the NUL that ends a list, so there are no sources at all.
  EXPECT_EQ(run(FO_COPY, "", listOf({"D:\\out"})), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(run(0x77, listOf({"C:\\a.txt"}), ""), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(folderNames(c("")), (std::vector<std::string>{"a.txt", "b.txt", "home"}));
}

TEST_F(FileOperation, AllowUndoDeletesIntoTheTrashTheShellLists) {
  shell.makeFile("c/note.txt", "keep me");
  EXPECT_EQ(run(FO_DELETE, listOf({"C:\\note.txt"}), "", quiet | FOF_ALLOWUNDO), 0);
  EXPECT_FALSE(exists(c("note.txt")));
  EXPECT_EQ(fileBytes(shell.trash() + "/files/note.txt"), "keep me");
  // The trash is opened by its class ID, as a shell folder, to show that the shell lists what the
  // deletion put there.
  ItemId trash = parsePath("::{645FF040-5081-101B-9F08-00AA002F954E}");
  ASSERT_TRUE(trash);
  IShellFolder *desktop = nullptr;
  ASSERT_EQ(SHGetDesktopFolder(&desktop), S_OK);
  IShellFolder *folder = nullptr;
  EXPECT_EQ(desktop->BindToObject(trash.get(), nullptr, IID_IShellFolder, reinterpret_cast<void **>(&folder)), S_OK);
  // Released before the assertion below, which would leave the test at once if binding had failed.
  desktop->Release();
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(enumeratedNames(folder, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS), std::vector<std::string>{"note.txt"});
  folder->Release();
}

TEST_F(FileOperation, NamesWindowsCannotSpellAreActedOnByteForByte) {
  shell.makeFolders("c/odd");
  // A colon and a question mark are not allowed in Windows names. The second file is what the
  // first would be called with both replaced by underscores, so a mix-up would delete the wrong
  // one.
  shell.makeFile("c/odd/a:b?", "colon");
  shell.makeFile("c/odd/a_b_", "plain");
  WIN32_FIND_DATAA find;
  HANDLE search = FindFirstFileA("C:\\odd\\a*", &find);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  std::vector<std::string> listed;
  // FindFirstFileA has already filled in the first match, so it is stored before the next one is
  // fetched.
  do listed.push_back(find.cFileName);
  while (FindNextFileA(search, &find));
  FindClose(search);
  for (const std::string &name : listed) {
    if (name == "a_b_") continue;
    EXPECT_EQ(run(FO_DELETE, listOf({"C:\\odd\\" + name}), ""), 0) << name;
  }
  EXPECT_EQ(folderNames(c("odd")), std::vector<std::string>{"a_b_"});
}

// Without recursion a folder is never entered: the files matched are acted on, a folder
// matched is made empty at the target or goes only when empty, and what is inside stays.
TEST_F(FileOperation, NoRecursionActsOnTheFilesAndLeavesWhatIsInsideFolders) {
  // In the move row, a.txt, b.log and the empty folder leave the source, while sub stays because
  // it still has contents; the target nevertheless gets an empty sub.
  struct Case {
    const char *what;
    UINT function;
    FILEOP_FLAGS flags;
    std::vector<std::string> leftInSource, inTarget;
  };
  const std::vector<std::string> everything = {"a.txt", "b.log", "empty", "sub"};
  const Case cases[] = {
      {"copy", FO_COPY, 0, everything, {"a.txt", "b.log", "empty", "sub"}},
      {"move", FO_MOVE, 0, {"sub"}, {"a.txt", "b.log", "empty", "sub"}},
      {"delete", FO_DELETE, 0, {"sub"}, {}},
      {"trash", FO_DELETE, FOF_ALLOWUNDO, {"sub"}, {}},
  };
  for (const Case &row : cases) {
    SCOPED_TRACE(row.what);
    shell.makeFile("c/src/a.txt", "a");
    shell.makeFile("c/src/b.log", "b");
    shell.makeFolders("c/src/empty");
    shell.makeFolders("c/src/sub/deep");
    shell.makeFile("c/src/sub/inner.txt", "inner");
    shell.makeFolders("d/out");
    std::string target = row.function == FO_DELETE ? "" : listOf({"D:\\out"});
    // The pattern *.* also matches names without a dot, such as empty and sub.
    EXPECT_EQ(run(row.function, listOf({"C:\\src\\*.*"}), target, quiet | FOF_NORECURSION | row.flags), 0);
    EXPECT_EQ(folderNames(c("src")), row.leftInSource);
    EXPECT_EQ(folderNames(c("src/sub")), (std::vector<std::string>{"deep", "inner.txt"}));
    EXPECT_EQ(fileBytes(c("src/sub/inner.txt")), "inner");
    EXPECT_EQ(folderNames(d("out")), row.inTarget);
    if (!row.inTarget.empty()) {
      EXPECT_EQ(fileBytes(d("out/a.txt")), "a");
      EXPECT_EQ(folderNames(d("out/sub")), std::vector<std::string>{});
    }
    // Clears both trees so that the next row starts afresh; a leftover would falsify its lists,
    // hence the assertion.
    ASSERT_EQ(run(FO_DELETE, listOf({"C:\\src", "D:\\out"}), ""), 0);
  }
  // A folder named by itself is not entered either.
  shell.makeFile("c/named/f", "f");
  EXPECT_EQ(run(FO_COPY, listOf({"C:\\named"}), listOf({"D:\\named"}), quiet | FOF_NORECURSION), 0);
  EXPECT_EQ(folderNames(d("named")), std::vector<std::string>{});
}

// The documented layout of the name-mapping handle.
struct MappingHandle {
  // The untyped hNameMappings is cast to this structure, so the order and types of both fields
  // must stay as they are.
  UINT uNumberOfMappings;
  LPSHNAMEMAPPINGA lpSHNameMapping;
};

TEST_F(FileOperation, RenamesOnCollisionAreHandedBackAsNameMappings) {
  shell.makeFile("c/a.txt", "a");
  shell.makeFolders("c/dir");
  shell.makeFile("c/dir/x", "x");
  shell.makeFile("c/lone.txt", "lone");
  shell.makeFolders("d/out");
  shell.makeFile("d/out/lone.txt", "old");
  // Copies the pairs out, so they outlive the handle. A null handle and one with no mappings both
  // give an empty list, which is why the rows check separately whether a handle came back.
  auto mappingsOf = [](SHFILEOPSTRUCTA &op) {
    std::vector<std::pair<std::string, std::string>> pairs;
    auto *handle = static_cast<MappingHandle *>(op.hNameMappings);
    for (UINT i = 0; handle && i < handle->uNumberOfMappings; ++i) {
      const SHNAMEMAPPINGA &m = handle->lpSHNameMapping[i];
      // The lengths count characters without the terminating NUL.
      EXPECT_EQ(size_t(m.cchOldPath), strlen(m.pszOldPath));
      EXPECT_EQ(size_t(m.cchNewPath), strlen(m.pszNewPath));
      pairs.emplace_back(m.pszOldPath, m.pszNewPath);
    }
    return pairs;
  };
  struct Case {
    UINT function;
    std::string from, to;
    FILEOP_FLAGS flags;
    bool handle;
    std::vector<std::pair<std::string, std::string>> mappings;
  };
  // The rows build on one another and must keep their order: the first creates "a (2).txt", the
  // second moves it to D:\out, and the last can therefore take that name again.
  const Case cases[] = {
      // Copies onto themselves and a folder into its own parent take new names.
      {FO_COPY, listOf({"C:\\a.txt", "C:\\dir"}), listOf({"C:\\"}), FOF_RENAMEONCOLLISION | FOF_WANTMAPPINGHANDLE, true,
       {{"C:\\a.txt", "C:\\a (2).txt"}, {"C:\\dir", "C:\\dir (2)"}}},
      // A move onto a taken name; only the items renamed are listed.
      {FO_MOVE, listOf({"C:\\lone.txt", "C:\\a (2).txt"}), listOf({"D:\\out"}), FOF_RENAMEONCOLLISION | FOF_WANTMAPPINGHANDLE,
       true, {{"C:\\lone.txt", "D:\\out\\lone (2).txt"}}},
      // Nothing renamed: an empty handle; not asked for: none.
      {FO_COPY, listOf({"C:\\a.txt"}), listOf({"D:\\fresh.txt"}), FOF_RENAMEONCOLLISION | FOF_WANTMAPPINGHANDLE, true, {}},
      {FO_COPY, listOf({"C:\\a.txt"}), listOf({"C:\\"}), FOF_RENAMEONCOLLISION, false, {}},
  };
  for (const Case &row : cases) {
    // c_str() ends at the list's first NUL, so the trace shows just the first source.
    SCOPED_TRACE(row.from.c_str());
    SHFILEOPSTRUCTA op{};
    op.wFunc = row.function;
    op.pFrom = row.from.c_str();
    op.pTo = row.to.c_str();
    op.fFlags = quiet | row.flags;
    EXPECT_EQ(SHFileOperationA(&op), 0);
    EXPECT_EQ(op.hNameMappings != nullptr, row.handle);
    EXPECT_EQ(mappingsOf(op), row.mappings);
    // Freed only after the mappings were read; in the last row the handle is null.
    SHFreeNameMappings(op.hNameMappings);
  }
  EXPECT_EQ(fileBytes(c("dir (2)/x")), "x");
  EXPECT_EQ(fileBytes(d("out/lone (2).txt")), "lone");
  EXPECT_EQ(fileBytes(d("out/lone.txt")), "old");
  EXPECT_EQ(fileBytes(d("out/a (2).txt")), "a");
  EXPECT_EQ(fileBytes(d("fresh.txt")), "a");
  EXPECT_EQ(fileBytes(c("a (2).txt")), "a");  // the last copy, once the first had moved on
  SHFreeNameMappings(nullptr);
}

}  // namespace
