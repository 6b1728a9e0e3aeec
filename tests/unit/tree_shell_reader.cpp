// Reading the shell namespace into the file tree: levels, the walk down an absolute id,
// and the names and ids of shell nodes, on a scratch home, desktop, trash and two drives.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "support/shell_environment.h"
#include "support/tree_helpers.h"
#include "support/unprivileged.h"
#include "tree/paths.h"
#include "tree/readers.h"

using namespace testing_support;

namespace {

// Forwards to a real folder but fails every attribute query.
class NoAttributesFolder : public IShellFolder {
 public:
  // Holds a reference for its whole life, so the real folder outlives the wrapper.
  explicit NoAttributesFolder(IShellFolder *inner) : inner_(inner) { inner_->AddRef(); }
  ~NoAttributesFolder() { inner_->Release(); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **ppv) override {
    // Hands out the wrapper and not the inner folder; otherwise a caller could get round the
    // failing attribute query.
    if (riid == IID_IUnknown || riid == IID_IShellFolder) {
      *ppv = this;
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }  // lives on the test's stack
  HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND h, IBindCtx *b, LPWSTR n, ULONG *e, LPITEMIDLIST *p,
                                             ULONG *a) override {
    return inner_->ParseDisplayName(h, b, n, e, p, a);
  }
  HRESULT STDMETHODCALLTYPE EnumObjects(HWND h, SHCONTF f, IEnumIDList **e) override {
    return inner_->EnumObjects(h, f, e);
  }
  HRESULT STDMETHODCALLTYPE BindToObject(LPCITEMIDLIST p, IBindCtx *b, REFIID r, void **v) override {
    return inner_->BindToObject(p, b, r, v);
  }
  HRESULT STDMETHODCALLTYPE BindToStorage(LPCITEMIDLIST p, IBindCtx *b, REFIID r, void **v) override {
    return inner_->BindToStorage(p, b, r, v);
  }
  HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM l, LPCITEMIDLIST a, LPCITEMIDLIST b) override {
    return inner_->CompareIDs(l, a, b);
  }
  HRESULT STDMETHODCALLTYPE CreateViewObject(HWND h, REFIID r, void **v) override {
    return inner_->CreateViewObject(h, r, v);
  }
  // The one folder method that is not forwarded. The output is left as it was, so a caller has no
  // attributes to go by and must look at the result.
  HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT, LPCITEMIDLIST *, SFGAOF *) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND h, UINT c, LPCITEMIDLIST *a, REFIID r, UINT *f, void **v) override {
    return inner_->GetUIObjectOf(h, c, a, r, f, v);
  }
  HRESULT STDMETHODCALLTYPE GetDisplayNameOf(LPCITEMIDLIST p, SHGDNF f, STRRET *s) override {
    return inner_->GetDisplayNameOf(p, f, s);
  }
  HRESULT STDMETHODCALLTYPE SetNameOf(HWND h, LPCITEMIDLIST p, LPCWSTR n, SHGDNF f, LPITEMIDLIST *o) override {
    return inner_->SetNameOf(h, p, n, f, o);
  }
  // Lets a test see that the reader gave back each reference it took.
  ULONG references() const { return references_; }

 private:
  IShellFolder *inner_;
  ULONG references_ = 1;
};

// Two values mean that there is no handle: null for an icon not fetched, and NO_SMALL_ICON.
bool hasIcon(const FileNode *node) { return node->smallIcon && node->smallIcon != NO_SMALL_ICON; }

// The root node lives inside the volume and so is not freed as a node. The allocator and the
// desktop folder go into the global app, which the tests share with the code they call.
class ShellReader : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoGetMalloc(MEMCTX_TASK, &app.shellAllocator), S_OK);
    ASSERT_EQ(SHGetDesktopFolder(&app.desktopFolder), S_OK);
    app.fileNameFormat = RegisterClipboardFormatA("FileName");
    world.makeFile("c/home/me/Desktop/note.txt", "twelve bytes");
    world.makeFolders("c/home/me/Desktop/Projects");
    world.makeFile("c/home/me/letters/Dear.txt", "hello");
    world.makeFolders("c/home/me/letters/old/older");
    // The first name is that of the file in the trash. The second is the original path in
    // percent-encoded form, where %20 is a space; the item is later expected to show as "gone for
    // good.txt".
    world.trashFile("gone.txt", "/home/me/gone%20for%20good.txt");
  }
  void TearDown() override {
    // The tree goes first, while the allocator and the desktop folder it refers to are still held.
    releaseChildren(&volume.top);
    // Releasing the children leaves the root's own id in place. That id is the target openRoot
    // passed in, or null if nothing was opened, which Free accepts.
    app.shellAllocator->Free(volume.top.itemId);
    app.desktopFolder->Release();
    app.shellAllocator->Release();
  }

  // A shell root over the desktop, as the walk leaves it.
  FileNode *openRoot(const char *path) {
    // Without a path the target is the empty id, two zero bytes that say an item of size zero. It
    // is allocated from the task allocator because TearDown frees it through the same one.
    LPITEMIDLIST target = path ? pathToItemId(path, nullptr) : static_cast<LPITEMIDLIST>(CoTaskMemAlloc(2));
    if (!path) memset(target, 0, 2);
    // The root keeps the target as its own id, so it is not freed here. A path that has no id
    // gives null and no walk.
    return target ? walkShellPath(&volume.top, target, ByName, nullptr) : nullptr;
  }

  ShellEnvironment world;
  VolumeRoot volume{};
};

// The empty id has no item to step down to, so the walk ends where it starts and no level is read.
TEST_F(ShellReader, WalkingTheEmptyIdReturnsTheUnreadRoot) {
  FileNode *root = openRoot(nullptr);
  EXPECT_EQ(root, &volume.top);
  EXPECT_EQ(root->isRead, 0);
  EXPECT_EQ(root->firstChild, nullptr);
  EXPECT_EQ(root->source, NodeSource::Shell);
  EXPECT_EQ(root->shellFolder, app.desktopFolder);
  ASSERT_NE(root->itemId, nullptr);
  EXPECT_EQ(root->itemId->mkid.cb, 0);
}

// The id of C:\home has three items below the desktop: the computer, the drive and the folder. The
// levels passed on the way are read and opened, whereas the target is left unread for the caller.
TEST_F(ShellReader, WalkingThreeLevelsDownReadsAndOpensEveryLevelAbove) {
  LPITEMIDLIST target = pathToItemId("C:\\home", nullptr);
  ASSERT_NE(target, nullptr);
  FileNode *home = walkShellPath(&volume.top, target, ByName, nullptr);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(volume.top.itemId, target) << "the root holds the id it was opened with";
  EXPECT_STREQ(home->find.cFileName, "home");
  EXPECT_EQ(home->isRead, 0);
  EXPECT_EQ(home->firstChild, nullptr);
  // The folder is bound although the level is unread, so a later reading has something to
  // enumerate.
  ASSERT_NE(home->shellFolder, nullptr);
  FileNode *drive = home->parentNode;
  ASSERT_NE(drive, nullptr);
  FileNode *computer = drive->parentNode;
  ASSERT_NE(computer, nullptr);
  EXPECT_EQ(computer->parentNode, &volume.top);
  EXPECT_STREQ(computer->find.cFileName, "Computer");
  EXPECT_STREQ(drive->find.cFileName, "Local Disk (C:)");
  // The target is not in this list: its own level has not been read.
  for (FileNode *level : {&volume.top, computer, drive}) {
    EXPECT_EQ(level->isRead, 1) << level->find.cFileName;
    EXPECT_EQ(level->isOpen, 1) << level->find.cFileName;
  }
  EXPECT_EQ(childNames(computer), (std::vector<std::string>{"Local Disk (C:)", "Local Disk (D:)"}));
  // Each node on the way holds the one-item id of its own item.
  EXPECT_EQ(ILGetSize(home->itemId), home->itemId->mkid.cb + 2u);
  // The root has depth 0, the computer 1, the drive 2 and the folder 3.
  EXPECT_EQ(home->depth, 3);
}

// The second walk starts from a root that already has children. They must be given back, not kept
// beside the new ones.
TEST_F(ShellReader, WalkingAgainGivesBackTheLevelsReadBefore) {
  LPITEMIDLIST first = pathToItemId("C:\\home", nullptr);
  ASSERT_NE(walkShellPath(&volume.top, first, ByName, nullptr), nullptr);
  FileNode *computer = childNamed(&volume.top, "Computer");
  ASSERT_NE(computer, nullptr);
  // The pointer is saved now because the node that holds it does not survive the second walk.
  IShellFolder *oldFolder = computer->shellFolder;
  oldFolder->AddRef();  // a reference of the test's own, to see the node's go
  LPITEMIDLIST second = pathToItemId("C:\\home", nullptr);
  FileNode *home = walkShellPath(&volume.top, second, ByName, nullptr);
  app.shellAllocator->Free(first);  // the caller's to give back once the root holds the new id
  ASSERT_NE(home, nullptr);
  EXPECT_STREQ(home->find.cFileName, "home");
  // Release returns what is left. Zero says that the test's reference was the last one, so the
  // node had given up its own.
  EXPECT_EQ(oldFolder->Release(), 0u) << "a node of the first reading kept its folder";
  // Folders come first, by name without regard to case, then the file. A name listed twice would
  // show that the first reading was still linked.
  EXPECT_EQ(childNames(&volume.top), (std::vector<std::string>{"Computer", "me", "Projects", "Trash", "note.txt"}));
}

// The id is made while the folder still exists, because a missing path yields no id at all. The
// walk then reads letters, finds no child for the last item and returns letters itself, not null.
TEST_F(ShellReader, AnItemThatIsNoLongerThereEndsTheWalkAtItsParent) {
  LPITEMIDLIST target = pathToItemId("C:\\home\\me\\letters\\old", nullptr);
  ASSERT_NE(target, nullptr);
  // The inner folder goes first, since rmdir removes empty folders only.
  rmdir((world.scratch / "c/home/me/letters/old/older").c_str());
  rmdir((world.scratch / "c/home/me/letters/old").c_str());
  FileNode *reached = walkShellPath(&volume.top, target, ByName, nullptr);
  ASSERT_NE(reached, nullptr);
  EXPECT_STREQ(reached->find.cFileName, "letters");
  EXPECT_EQ(reached->isRead, 1);
  EXPECT_EQ(childNames(reached), (std::vector<std::string>{"Dear.txt"}));
}

TEST_F(ShellReader, EachKindOfItemGetsWhatTheReaderPromises) {
  FileNode *root = openRoot(nullptr);
  // Walking to the empty id left the root unread, so its level has to be read before there are
  // children to look at.
  readLevel(root, nullptr, ByName, nullptr);
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"Computer", "me", "Projects", "Trash", "note.txt"}));
  for (FileNode *child = root->firstChild; child; child = child->nextSibling) {
    EXPECT_EQ(child->source, NodeSource::Shell);
    // Shell nodes carry no file information, although a file-system item has its size and times
    // filled in.
    EXPECT_EQ(child->hasFileInfo, 0);
    EXPECT_EQ(child->depth, 1);
    EXPECT_EQ(child->parentNode, root);
    EXPECT_NE(child->itemId, nullptr);
  }
  // A virtual folder: the directory bit from SFGAO_FOLDER, its display name, an icon, a folder.
  FileNode *computer = childNamed(root, "Computer");
  EXPECT_TRUE(computer->find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_TRUE(hasIcon(computer));
  EXPECT_NE(computer->shellFolder, nullptr);
  // A file-system folder: a folder, the directory bit, and no icon fetched.
  FileNode *projects = childNamed(root, "Projects");
  EXPECT_TRUE(projects->find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_NE(projects->shellFolder, nullptr);
  // Null and not NO_SMALL_ICON: the icon has not been fetched, which differs from having none.
  EXPECT_EQ(projects->smallIcon, nullptr);
  // A file-system file: its name, size and times from the file system, an icon, no folder.
  FileNode *note = childNamed(root, "note.txt");
  // The length of the text "twelve bytes" that SetUp wrote.
  EXPECT_EQ(note->find.nFileSizeLow, 12u);
  EXPECT_FALSE(note->find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  // File times count steps of 100 nanoseconds from 1601, so the high half is zero only for about
  // the first seven minutes. Any other value shows that a time was filled in.
  EXPECT_NE(note->find.ftLastWriteTime.dwHighDateTime, 0u);
  EXPECT_TRUE(hasIcon(note));
  EXPECT_EQ(note->shellFolder, nullptr);
}

TEST_F(ShellReader, ATrashedItemShowsItsOriginalNameAndTheDataOfTheFileThatHoldsIt) {
  // Two colons and a class id in braces are the parsing name of a virtual folder, which has no
  // drive path to be opened by.
  LPITEMIDLIST target = pathToItemId("::{645FF040-5081-101B-9F08-00AA002F954E}", nullptr);
  FileNode *trash = walkShellPath(&volume.top, target, ByName, nullptr);
  ASSERT_NE(trash, nullptr);
  // The walk stops at the trash without reading it, as with any target it reaches.
  readLevel(trash, nullptr, ByName, nullptr);
  ASSERT_EQ(childNames(trash), (std::vector<std::string>{"gone for good.txt"}));
  FileNode *gone = trash->firstChild;
  // The expected size is that of the 16 characters "trashed gone.txt", so it belongs to the stored
  // file, not to the original path.
  EXPECT_EQ(gone->find.nFileSizeLow, std::string("trashed gone.txt").size());
  EXPECT_FALSE(gone->find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_TRUE(hasIcon(gone));
  EXPECT_EQ(gone->shellFolder, nullptr);
}

// Compares the number of children and not their names, so it tells whether items were lost or
// doubled but says nothing of their order.
TEST_F(ShellReader, SeventyItemsBecomeSeventyChildren) {
  world.makeFolders("d/many");
  for (int i = 0; i < 70; ++i) world.makeFile("d/many/file" + std::to_string(i));
  FileNode *many = openRoot("D:\\many");
  ASSERT_NE(many, nullptr);
  readLevel(many, nullptr, ByName, nullptr);
  EXPECT_EQ(childNames(many).size(), 70u);
  EXPECT_EQ(many->isRead, 1);
}

// Calls readShellLevel directly, so the children stay unsorted and are looked up by name or
// visited in turn.
TEST_F(ShellReader, AnItemWhoseAttributesCannotBeHadIsNoDirectory) {
  FileNode *root = openRoot(nullptr);
  NoAttributesFolder failing(app.desktopFolder);
  // Swapped in without a reference. It must be put back before the wrapper, a local object, goes
  // away, or the root would be left with a dangling pointer.
  root->shellFolder = &failing;
  readShellLevel(root, nullptr);
  root->shellFolder = app.desktopFolder;
  ASSERT_NE(childNamed(root, "Computer"), nullptr);
  for (FileNode *child = root->firstChild; child; child = child->nextSibling) {
    // Zero means no directory bit either, which is why no child folder is bound even for Computer.
    EXPECT_EQ(child->find.dwFileAttributes, 0u) << child->find.cFileName;
    EXPECT_EQ(child->find.nFileSizeLow, 0u) << child->find.cFileName;
    EXPECT_EQ(child->shellFolder, nullptr) << child->find.cFileName;
    // Either a real handle or NO_SMALL_ICON will do; null would mean that the icon was left
    // unfetched.
    EXPECT_NE(child->smallIcon, nullptr) << child->find.cFileName;
  }
  EXPECT_NE(childNamed(root, "note.txt"), nullptr) << "the display name stands in";
  // The one reference left is the test's own, so what the reading took it also gave back.
  EXPECT_EQ(failing.references(), 1u);
}

TEST_F(ShellReader, ReadOnlyItemsGetTheReadOnlyAttribute) {
  world.makeFile("c/home/me/letters/fixed.txt");
  chmod((world.scratch / "c/home/me/letters/fixed.txt").c_str(), 0444);
  world.makeFile("c/home/me/letters/open.txt");
  chmod((world.scratch / "c/home/me/letters/open.txt").c_str(), 0666);
  // Root may write anything: the reading is done as a user who may not.
  std::string failures = runUnprivileged([this] {
    // Opening and reading both happen inside the lambda, so the folder is bound and its items are
    // queried with the rights of that user.
    FileNode *letters = openRoot("C:\\home\\me\\letters");
    if (!letters) return std::string("no letters folder");
    readLevel(letters, nullptr, ByName, nullptr);
    // Findings are gathered as text and handed back for one check outside; an empty string means
    // that both files had the right attribute.
    std::string result;
    if (!(childNamed(letters, "fixed.txt")->find.dwFileAttributes & FILE_ATTRIBUTE_READONLY))
      result += "fixed.txt is not read-only; ";
    if (childNamed(letters, "open.txt")->find.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
      result += "open.txt is read-only; ";
    return result;
  });
  EXPECT_EQ(failures, "");
}

// Handles, folders and ids are collected before the release, because the nodes that hold them are
// gone afterwards.
TEST_F(ShellReader, ReleasingTheTreeGivesBackEveryIconFolderAndIdOnce) {
  FileNode *root = openRoot(nullptr);
  readLevel(root, nullptr, ByName, nullptr);
  std::vector<HICON> icons;
  std::vector<IShellFolder *> folders;
  std::vector<LPITEMIDLIST> ids;
  for (FileNode *child = root->firstChild; child; child = child->nextSibling) {
    if (hasIcon(child)) icons.push_back(child->smallIcon);
    if (child->shellFolder) {
      child->shellFolder->AddRef();  // a reference of the test's own, to see the node's go
      folders.push_back(child->shellFolder);
    }
    ids.push_back(child->itemId);
  }
  // With empty lists the loops below would pass without having checked anything.
  ASSERT_FALSE(icons.empty());
  ASSERT_FALSE(folders.empty());
  releaseChildren(root);
  EXPECT_EQ(root->firstChild, nullptr);
  for (HICON icon : icons) {
    ICONINFO info;
    // GetIconInfo fails on a destroyed icon, so the call serves as a test for whether the handle
    // still lives.
    EXPECT_FALSE(GetIconInfo(icon, &info)) << "an icon outlived its node";
  }
  for (IShellFolder *folder : folders) EXPECT_EQ(folder->Release(), 0u) << "a node kept its folder";
  for (LPITEMIDLIST id : ids) EXPECT_EQ(app.shellAllocator->DidAlloc(id), 0) << "a node kept its id";
  EXPECT_EQ(root->shellFolder, app.desktopFolder);
  // AddRef returns the new count, so two references stood before this probe. The Release that
  // follows takes the probe's own back.
  EXPECT_EQ(app.desktopFolder->AddRef(), 3u) << "the desktop folder keeps its references";
  app.desktopFolder->Release();
}

TEST_F(ShellReader, FindingAChildComparesTheWholeFirstItem) {
  FileNode *root = openRoot(nullptr);
  readLevel(root, nullptr, ByName, nullptr);
  FileNode *note = childNamed(root, "note.txt");
  // An id taken from a node must lead back to that very node, not merely to one of the same name.
  EXPECT_EQ(findChildByItemId(root, note->itemId), note);
  LPITEMIDLIST changed = ILClone(note->itemId);
  // The size counts the whole item, so its last byte is at size - 1 and this is the one before it.
  // Flipping the lowest bit turns the t of note.txt into a u; the size stays the same, so
  // comparing sizes would not tell the two ids apart.
  reinterpret_cast<BYTE *>(changed)[changed->mkid.cb - 2] ^= 1;  // the last letter of the name
  EXPECT_EQ(findChildByItemId(root, changed), nullptr);
  CoTaskMemFree(changed);
}

TEST_F(ShellReader, DisplayNamesInEachStrRetFormAreCutToTheBuffer) {
  // A single item of 10 bytes, its size included, followed by the zero size that ends the list.
  // The x sits at index 2 and "hello" starts at index 3, the offset given below.
  BYTE id[] = {10, 0, 'x', 'h', 'e', 'l', 'l', 'o', 0, 0, 0, 0};
  auto *itemId = reinterpret_cast<LPCITEMIDLIST>(id);
  STRRET offset = {};
  offset.uType = STRRET_OFFSET;
  offset.uOffset = 3;
  STRRET inRecord = {};
  inRecord.uType = STRRET_CSTR;
  strcpy(inRecord.cStr, "hello");
  STRRET wide = {};
  wide.uType = STRRET_WSTR;
  for (STRRET *strret : {&offset, &inRecord, &wide}) {
    if (strret == &wide) {
      // Taken from the task allocator because freeStrRet gives it back there. Six characters are
      // five letters and the terminator.
      wide.pOleStr = static_cast<LPWSTR>(CoTaskMemAlloc(6 * sizeof(WCHAR)));
      memcpy(wide.pOleStr, u"hello", 6 * sizeof(WCHAR));
    }
    char narrow[MAX_PATH];
    strRetToNarrow(strret, itemId, narrow, MAX_PATH);
    EXPECT_STREQ(narrow, "hello") << strret->uType;
    // A size of 4 leaves room for three letters and the terminator.
    strRetToNarrow(strret, itemId, narrow, 4);
    EXPECT_STREQ(narrow, "hel") << strret->uType;
    WCHAR wideText[MAX_PATH];
    strRetToWide(strret, itemId, wideText, MAX_PATH);
    EXPECT_EQ(std::u16string(wideText), u"hello") << strret->uType;
    strRetToWide(strret, itemId, wideText, 3);
    EXPECT_EQ(std::u16string(wideText), u"he") << strret->uType;
    // Called for each form, though only the wide one owns memory.
    freeStrRet(strret);
  }
  // The pointer is cleared once its memory is freed, so the record keeps no stale address.
  EXPECT_EQ(wide.pOleStr, nullptr);
  STRRET unknown = {};
  // None of the three forms above. The buffer is then left as it was, not emptied.
  unknown.uType = 7;
  char untouched[8] = "same";
  strRetToNarrow(&unknown, itemId, untouched, sizeof untouched);
  EXPECT_STREQ(untouched, "same");
}

TEST_F(ShellReader, ShellItemNamesAndTheirFailures) {
  FileNode *root = openRoot(nullptr);
  readLevel(root, nullptr, ByName, nullptr);
  FileNode *note = childNamed(root, "note.txt");
  char name[MAX_PATH];
  EXPECT_EQ(parsingName(app.desktopFolder, note->itemId, name), S_OK);
  EXPECT_STREQ(name, "C:\\home\\me\\Desktop\\note.txt");
  WCHAR wide[MAX_PATH];
  EXPECT_EQ(parsingNameWide(app.desktopFolder, note->itemId, wide), S_OK);
  EXPECT_EQ(std::u16string(wide), u"C:\\home\\me\\Desktop\\note.txt");
  // Five bytes hold "note" and the terminator. Cutting a name short is not reported as a failure.
  EXPECT_EQ(shellItemName(app.desktopFolder, note->itemId, SHGDN_NORMAL, name, 5), S_OK);
  EXPECT_STREQ(name, "note");
  // One item of 3 bytes, its size and a single data byte, then the zero size that ends the id. The
  // list is well formed, but the desktop folder does not know such an item.
  BYTE unknownKind[] = {3, 0, 0x7F, 0, 0};
  // Filled beforehand to show that a failure empties the buffer and does not leave the old text.
  strcpy(name, "stale");
  EXPECT_EQ(shellItemName(app.desktopFolder, reinterpret_cast<LPCITEMIDLIST>(unknownKind), SHGDN_NORMAL, name,
                          MAX_PATH),
            E_INVALIDARG);
  EXPECT_STREQ(name, "");
}

TEST_F(ShellReader, ShellNodesComposeTheirFileSystemPathOrNone) {
  FileNode *root = openRoot(nullptr);
  readLevel(root, nullptr, ByName, nullptr);
  // Starts with text in it, so the empty result for the desktop proves that composePath wrote to
  // the buffer.
  char path[MAX_PATH] = "stale";
  composePath(root, path);
  EXPECT_STREQ(path, "") << "the desktop is no file-system object";
  composePath(childNamed(root, "Computer"), path);
  EXPECT_STREQ(path, "");
  composePath(childNamed(root, "note.txt"), path);
  EXPECT_STREQ(path, "C:\\home\\me\\Desktop\\note.txt");
  composePath(childNamed(root, "Projects"), path);
  EXPECT_STREQ(path, "C:\\home\\me\\Desktop\\Projects");
  FileNode *computer = childNamed(root, "Computer");
  readLevel(computer, nullptr, ByName, nullptr);
  // The first child is drive C:, which sorts before D:. A drive root keeps its trailing backslash,
  // unlike the folder above.
  composePath(computer->firstChild, path);
  EXPECT_STREQ(path, "C:\\");
}

TEST_F(ShellReader, AbsoluteIdsOfShellNodes) {
  FileNode *letters = openRoot("C:\\home\\me\\letters");
  ASSERT_NE(letters, nullptr);
  readLevel(letters, nullptr, ByName, nullptr);
  FileNode *dear = childNamed(letters, "Dear.txt");
  // A node holds just the id of its own item, so the absolute id has to be built from the nodes
  // above it. The root's id must not be put in front: it is the target of the walk, here the full
  // id of letters, and would double the path.
  LPITEMIDLIST fromNode = absoluteItemId(dear, nullptr);
  LPITEMIDLIST fromPath = pathToItemId("C:\\home\\me\\letters\\Dear.txt", nullptr);
  ASSERT_NE(fromNode, nullptr);
  EXPECT_TRUE(ILIsEqual(fromNode, fromPath));
  LPITEMIDLIST rootCopy = absoluteItemId(&volume.top, nullptr);
  ASSERT_NE(rootCopy, nullptr);
  // A copy and not the root's own pointer: the loop below frees it and TearDown frees the root's,
  // so one shared block would be freed twice.
  EXPECT_NE(rootCopy, volume.top.itemId);
  EXPECT_TRUE(ILIsEqual(rootCopy, volume.top.itemId));
  for (LPITEMIDLIST id : {fromNode, fromPath, rootCopy}) app.shellAllocator->Free(id);
  EXPECT_EQ(pathToItemId("C:\\home\\me\\nothing", nullptr), nullptr);
}

}  // namespace
