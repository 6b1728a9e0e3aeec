// The Map Network Drive and Disconnect Network Drives dialogs on the headless screen,
// filled by keyboard and mouse; the mapping is seen by the drive list, GetDriveTypeA and
// WNetGetConnectionA, and goes again on disconnect.
#include <gtest/gtest.h>
#include <windows.h>
#include <winnetwk.h>

#include "kernel32/drives.h"
#include "probe_run.h"
#include "support/scratch_folder.h"

using namespace testing_support;

namespace {

// Each test starts with its own folders c, c/share and d and a drive map made of nothing but C:
// and D:. The probe runs work on this map through the scratch folder, while the last test calls
// the drive functions directly.
class NetworkDialogs : public testing::Test {
 protected:
  void SetUp() override {
    scratch.makeFolder("c");
    scratch.makeFolder("c/share");
    scratch.makeFolder("d");
  }
  ScratchFolder scratch;
  // scratch must stay declared above drives, because members are initialised in declaration order
  // and this initialiser reads its paths. SetUp runs after both are built, so the map names c and
  // d before they exist.
  DriveMapping drives{"C=" + (scratch / "c") + ";D=" + (scratch / "d")};
};

// Both dialogs run in one probe process, so the disconnect dialog finds the mapping that the
// connect dialog has just made.
TEST_F(NetworkDialogs, MappedByKeyboardSeenByTheDriveListAndDisconnected) {
  // Typing goes straight to the folder field, then alt+d moves to the drive list. UP steps from
  // index 21 (Z:) to index 20 (Y:), and RETURN accepts. The second dump and RETURN are already
  // meant for the disconnect dialog.
  std::string script =
      "dump " + (scratch / "map.txt") + "\n"
      "type C:\\share\n"
      "key alt+d\n"
      "key UP\n"
      "key RETURN\n"
      "dump " + (scratch / "disconnect.txt") + "\n"
      "key RETURN\n";
  std::string report = probe::run(scratch, "connect,disconnect", script);
  EXPECT_EQ(report,
            "connect result=0 drives=C:\\ D:\\ Y:\\ mapped=Y:=C:\\share type=4 \n"
            "disconnect result=0 drives=C:\\ D:\\ \n");
  std::string map = readFile(scratch / "map.txt");
  EXPECT_NE(map.find("#32770 id=0 \"Map Network Drive\""), std::string::npos) << map;
  EXPECT_NE(map.find("items=22 sel=21 \"Z:\""), std::string::npos) << "E: to Z: free, the last one chosen\n" << map;
  EXPECT_NE(map.find("Edit id=1002 \"\""), std::string::npos) << map;
  std::string disconnect = readFile(scratch / "disconnect.txt");
  EXPECT_NE(disconnect.find("row 0: Y:   C:\\share"), std::string::npos) << disconnect;
}

// The first run only yields the positions of the controls, which the later runs click on. Each run
// is a new process: the Z: mapped by the third is gone again in the fourth.
TEST_F(NetworkDialogs, MouseOkAndCancelAndAMissingFolder) {
  std::string layout = probe::run(scratch, "connect", "dump " + (scratch / "layout.txt") + "\nkey ESCAPE\n");
  EXPECT_EQ(layout, "connect result=4294967295 drives=C:\\ D:\\ \n") << "Escape cancels";
  std::string dump = readFile(scratch / "layout.txt");
  probe::Point ok = probe::centreOf(dump, "Button id=1 \"OK\""), cancel = probe::centreOf(dump, "Button id=2 \"Cancel\"");
  probe::Point folder = probe::centreOf(dump, "Edit id=1002");
  // centreOf gives -1 when no line of the dump matches, so these checks stop the test before it
  // clicks at a meaningless point.
  ASSERT_GE(ok.x, 0);
  ASSERT_GE(cancel.x, 0);

  EXPECT_EQ(probe::run(scratch, "connect", probe::click(folder) + "type C:\\share\n" + probe::click(cancel)),
            "connect result=4294967295 drives=C:\\ D:\\ \n");
  EXPECT_EQ(probe::run(scratch, "connect", probe::click(folder) + "type " + (scratch / "c/share") + "\n" + probe::click(ok)),
            "connect result=0 drives=C:\\ D:\\ Z:\\ mapped=Z:=" + (scratch / "c/share") + " type=4 \n");
  // 1208 is ERROR_EXTENDED_ERROR, which sends the caller to WNetGetLastErrorA for the details; 67
  // there is ERROR_BAD_NET_NAME.
  EXPECT_EQ(probe::run(scratch, "connect", probe::click(folder) + "type C:\\nowhere\n" + probe::click(ok)),
            "connect result=1208 drives=C:\\ D:\\ extended=67:The folder \"C:\\nowhere\" does not exist or is not a folder. \n");
}

// RETURN has no effect while OK is disabled, so it takes the ESCAPE to end the dialog.
TEST_F(NetworkDialogs, NothingToDisconnectLeavesOnlyCancel) {
  std::string report = probe::run(scratch, "disconnect", "dump " + (scratch / "empty.txt") + "\nkey RETURN\nkey ESCAPE\n");
  EXPECT_EQ(report, "disconnect result=4294967295 drives=C:\\ D:\\ \n");
  std::string dump = readFile(scratch / "empty.txt");
  EXPECT_NE(dump.find("items=0"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Button id=1 \"OK\" "), std::string::npos) << dump;
  // The search for the mark starts at the OK button, so a disabled control listed earlier cannot
  // satisfy it.
  EXPECT_NE(dump.find("[disabled]", dump.find("Button id=1 \"OK\" ")), std::string::npos) << dump;
}

// Letters count the same in either case: 'd' collides with D:, and a mapping made as 'q' is
// removed as 'Q'.
TEST_F(NetworkDialogs, TheDriveMapRefusesALetterInUseAndUnknownDisconnects) {
  EXPECT_EQ(kernel32::mapNetworkDrive('d', scratch / "c/share", "share"), static_cast<DWORD>(ERROR_ALREADY_ASSIGNED));
  EXPECT_EQ(kernel32::unmapNetworkDrive('Q'), static_cast<DWORD>(ERROR_NOT_CONNECTED));
  EXPECT_EQ(kernel32::mapNetworkDrive('q', scratch / "c/share", "\\\\server\\share"), static_cast<DWORD>(ERROR_SUCCESS));
  char remote[64];
  // Too small on purpose. The remote name has 14 characters, so the failed call stores 15 in
  // length, terminator included, and the next call succeeds with that value.
  DWORD length = 4;
  EXPECT_EQ(WNetGetConnectionA("Q:", remote, &length), static_cast<DWORD>(ERROR_MORE_DATA));
  EXPECT_EQ(length, 15u);
  EXPECT_EQ(WNetGetConnectionA("Q:", remote, &length), static_cast<DWORD>(NO_ERROR));
  EXPECT_STREQ(remote, "\\\\server\\share");
  EXPECT_EQ(WNetGetConnectionA("D:", remote, &length), static_cast<DWORD>(ERROR_NOT_CONNECTED));
  EXPECT_EQ(WNetGetConnectionA("nonsense", remote, &length), static_cast<DWORD>(ERROR_BAD_DEVICE));
  EXPECT_EQ(GetDriveTypeA("Q:\\"), static_cast<UINT>(DRIVE_REMOTE));
  EXPECT_EQ(kernel32::unmapNetworkDrive('Q'), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(GetDriveTypeA("Q:\\"), static_cast<UINT>(DRIVE_NO_ROOT_DIR));
  EXPECT_EQ(WNetConnectionDialog(nullptr, RESOURCETYPE_PRINT), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
