// Releasing a subtree gives back each item id, each bound folder (never the desktop's) once.
#include <objbase.h>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "tree/file_node.h"

namespace {

// Counts its references; stands in for bound shell folders, which the tree only releases.
class CountingFolder final : public IShellFolder {
 public:
  // Starts at one for the fixture's own hold, so a balanced release brings the count back to one.
  ULONG references = 1;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void **object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  // Counts down without deleting, because the folders are members of the fixture.
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND, IBindCtx *, LPWSTR, ULONG *, LPITEMIDLIST *, ULONG *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE EnumObjects(HWND, SHCONTF, IEnumIDList **) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BindToObject(LPCITEMIDLIST, IBindCtx *, REFIID, void **) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BindToStorage(LPCITEMIDLIST, IBindCtx *, REFIID, void **) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM, LPCITEMIDLIST, LPCITEMIDLIST) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateViewObject(HWND, REFIID, void **) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT, LPCITEMIDLIST *, SFGAOF *) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND, UINT, LPCITEMIDLIST *, REFIID, UINT *, void **) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetDisplayNameOf(LPCITEMIDLIST, SHGDNF, STRRET *) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetNameOf(HWND, LPCITEMIDLIST, LPCWSTR, SHGDNF, LPITEMIDLIST *) override {
    return E_NOTIMPL;
  }
};

// The root is a plain member and no allocated node, so the tests release what hangs below it, not
// the root itself.
class Release : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoGetMalloc(MEMCTX_TASK, &app.shellAllocator), S_OK);
    // Stored without AddRef, which is why TearDown clears the pointer but does not release it.
    app.desktopFolder = &desktop;
  }
  void TearDown() override {
    app.shellAllocator->Release();
    app.shellAllocator = nullptr;
    app.desktopFolder = nullptr;
  }

  // Puts the new node in front of its siblings, so children stand in reverse order of the calls.
  // The node gets its own reference and its own id, so that giving them back can be counted.
  FileNode *link(FileNode *parent, IShellFolder *folder, bool withItemId) {
    FileNode *node = newFileNode();
    node->parentNode = parent;
    node->nextSibling = parent->firstChild;
    parent->firstChild = node;
    node->source = NodeSource::Shell;
    // This value stands for no icon handle, which leaves the id and folder tests without icons to
    // destroy; the icon test overwrites it.
    node->smallIcon = NO_SMALL_ICON;
    if (folder) folder->AddRef();
    node->shellFolder = folder;
    if (withItemId) {
      // Four zero bytes form an empty id, whose first item has size zero. It comes from the shell
      // allocator because DidAlloc is asked about it later.
      node->itemId = static_cast<LPITEMIDLIST>(app.shellAllocator->Alloc(4));
      memset(node->itemId, 0, 4);
    }
    return node;
  }

  CountingFolder desktop, folder;
  FileNode root{};
};

TEST_F(Release, ASubtreeGivesBackEachIdAndFolderOnce) {
  // Both flags are set beforehand to show that releasing the children leaves them alone.
  root.isRead = root.isOpen = 1;
  FileNode *a = link(&root, &folder, true);
  FileNode *b = link(&root, nullptr, true);
  FileNode *nested = link(a, &folder, true);
  link(nested, &desktop, true);
  // Copied out first, as the nodes are gone after the release. The addresses are only compared by
  // the allocator, not read through.
  LPITEMIDLIST ids[] = {a->itemId, b->itemId, nested->itemId, nested->firstChild->itemId};
  // One for the fixture, one for a and one for nested.
  ASSERT_EQ(folder.references, 3u);
  ASSERT_EQ(desktop.references, 2u);  // a node may hold the desktop folder too

  releaseChildren(&root);
  EXPECT_EQ(root.firstChild, nullptr);
  EXPECT_EQ(root.isRead, 1);
  EXPECT_EQ(root.isOpen, 1);
  EXPECT_EQ(folder.references, 1u);
  EXPECT_EQ(desktop.references, 2u);  // never released by a node
  for (LPITEMIDLIST id : ids) EXPECT_EQ(app.shellAllocator->DidAlloc(id), 0);
}

HICON makeIcon() {
  BYTE maskBits[2 * 32] = {};  // 16 x 32: the AND rows, then the XOR rows
  // An icon without a colour bitmap keeps both planes in its mask, hence twice the height of 16. A
  // row of 16 bits takes 2 bytes, so 32 rows need 64.
  HBITMAP mask = CreateBitmap(16, 32, 1, 1, maskBits);
  ICONINFO info{TRUE, 0, 0, mask, nullptr};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies the bitmap, so the mask remains the caller's to delete.
  DeleteObject(mask);
  return icon;
}

TEST_F(Release, FetchedIconsAreDestroyedOnce) {
  HICON icon = makeIcon();
  ASSERT_NE(icon, nullptr);
  link(&root, nullptr, false)->smallIcon = icon;
  link(&root, nullptr, false)->smallIcon = nullptr;  // not fetched: nothing to destroy
  releaseChildren(&root);
  // DestroyIcon fails on a handle that no longer exists; success would mean that the icon had
  // outlived its node.
  EXPECT_FALSE(DestroyIcon(icon));  // already gone
}

TEST_F(Release, ANodeWithoutChildrenStaysAsItIs) {
  root.isRead = 1;
  releaseChildren(&root);
  EXPECT_EQ(root.firstChild, nullptr);
  EXPECT_EQ(root.isRead, 1);
  EXPECT_EQ(root.isOpen, 0);
}

TEST_F(Release, ANewNodeOwnsNothing) {
  // Hangs under no parent, so it is freed directly and not through releaseChildren.
  FileNode *node = newFileNode();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->itemId, nullptr);
  EXPECT_EQ(node->shellFolder, nullptr);
  EXPECT_EQ(node->smallIcon, nullptr);
  EXPECT_EQ(node->source, NodeSource::Disk);
  freeFileNode(node);
}

}  // namespace
