// The drive map, drive strings and types, volume information and free space.
#include <windows.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/statvfs.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <string>

#include "kernel32/drives.h"
#include "support/scratch_folder.h"

namespace {

using testing_support::DriveMapping;
using testing_support::ScratchFolder;

// Feeds literal text to the parsers behind the drive map, then runs the Win32 drive calls against
// a map made for the test. The Volumes fixture maps C to a scratch folder, D to /dev/shm and H to
// a folder that does not exist, while Q stays unmapped, so present, memory-backed, absent and
// unknown roots can be told apart. Expected serials and sizes are worked out at run time from stat
// and statvfs on the same folders, so they hold whatever disk the tests run on.
TEST(DriveMap, TheVariableReplacesTheMap) {
  // Three of the eight entries survive: "bad" has no equals sign, Z's path is not absolute, the
  // second C loses to the first, and the empty entry and Q= give no folder. Letters become upper
  // case, the result is sorted by letter, and trailing slashes go except in the bare root.
  kernel32::DriveList drives =
      kernel32::parseDriveVariable("h=/home/me/;C=/;D=/srv/data//;bad;Z=relative;C=/again;;Q=");
  ASSERT_EQ(drives.size(), 3u);
  EXPECT_EQ(drives[0].letter, 'C');
  EXPECT_EQ(drives[0].root, "/");
  EXPECT_EQ(drives[1].letter, 'D');
  EXPECT_EQ(drives[1].root, "/srv/data");
  EXPECT_EQ(drives[2].letter, 'H');
  EXPECT_EQ(drives[2].root, "/home/me");
}

TEST(DriveMap, DrivesAreTheMountsAUserMeans) {
  ScratchFolder scratch;
  scratch.makeFolder("usb stick");
  scratch.makeFolder("nfs");
  scratch.makeFolder("ram");
  std::string table = "/dev/vda / ext4 rw 0 0\n"
                      "proc /proc proc rw 0 0\n"
                      "sysfs /sys sysfs rw 0 0\n"
                      "tmpfs /dev/shm tmpfs rw 0 0\n"
                      "tmpfs /run tmpfs rw 0 0\n"
                      "/dev/sda1 /boot/efi vfat rw 0 0\n"
                      "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
                      "/dev/loop4 " + scratch.path() + "/ram squashfs ro 0 0\n" +
                      "server:/export " + scratch.path() + "/nfs nfs4 rw 0 0\n" +
                      "/dev/sdb1 " + scratch.path() + "/usb\\040stick vfat rw 0 0\n" +
                      "tmpfs " + scratch.path() + "/ram tmpfs rw 0 0\n" +
                      "/dev/sdc1 " + scratch.path() + "/gone ext4 rw 0 0\n" +
                      "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n";
  std::vector<kernel32::MountEntry> mounts = kernel32::parseMountTable(table);
  ASSERT_EQ(mounts.size(), 13u);
  // The mount table writes a space as the octal escape \040, which the parser has to undo before
  // the path can match a real folder.
  EXPECT_EQ(mounts[9].mountPoint, scratch / "usb stick");
  EXPECT_FALSE(mounts[9].readOnly);
  EXPECT_TRUE(mounts[6].readOnly);
  // The root, /run, /boot/efi, the kernel's own file systems and the snap image drop out, and so
  // does /gone, whose folder was never made.
  std::vector<std::string> expected = {scratch / "nfs", scratch / "ram", scratch / "usb stick"};
  EXPECT_EQ(kernel32::userDriveMounts(mounts), expected);  // sorted; the ram image is listed once
}

TEST(DriveMap, WithoutTheVariableCIsTheRoot) {
  const char *saved = getenv("VIRURIRAR_DRIVES");
  // Copied before unsetenv, which may invalidate the pointer getenv returned.
  std::string previous = saved ? saved : "";
  unsetenv("VIRURIRAR_DRIVES");
  char buffer[1024];
  DWORD length = GetLogicalDriveStringsA(sizeof buffer, buffer);
  UINT rootType = GetDriveTypeA("C:\\");
  DWORD attributes = GetFileAttributesA("C:\\");
  // Restored before the assertions, because a failing ASSERT leaves the test at once and later
  // tests would run without the variable.
  if (saved) setenv("VIRURIRAR_DRIVES", previous.c_str(), 1);
  ASSERT_GE(length, 4u);
  EXPECT_STREQ(buffer, "C:\\");
  // Each entry is four bytes, as in "C:\" with its null; the list's final null is not counted in
  // the length.
  EXPECT_EQ(length % 4, 0u);
  EXPECT_NE(rootType, UINT(DRIVE_NO_ROOT_DIR));
  EXPECT_EQ(attributes & FILE_ATTRIBUTE_DIRECTORY, DWORD(FILE_ATTRIBUTE_DIRECTORY));
}

class Volumes : public testing::Test {
 protected:
  ScratchFolder c;
  // Must stay below c: members are initialised in declaration order and this initialiser reads the
  // scratch folder's path.
  DriveMapping drives{"C=" + c.path() + ";D=/dev/shm;H=" + c / "missing"};
};

TEST_F(Volumes, DriveStringsListTheMap) {
  char buffer[64];
  // Filled with x so that the nulls compared below can only come from the call.
  memset(buffer, 'x', sizeof buffer);
  ASSERT_EQ(GetLogicalDriveStringsA(sizeof buffer, buffer), 12u);
  EXPECT_EQ(std::string(buffer, 13), std::string("C:\\\0D:\\\0H:\\\0\0", 13));
  EXPECT_EQ(GetLogicalDriveStringsA(12, buffer), 13u);  // the size it needs, terminator included
  // Bit 0 stands for A, so C, D and H are bits 2, 3 and 7.
  EXPECT_EQ(GetLogicalDrives(), DWORD((1u << 2) | (1u << 3) | (1u << 7)));
}

TEST_F(Volumes, DriveTypesFollowTheFileSystem) {
  EXPECT_EQ(GetDriveTypeA("D:\\"), UINT(DRIVE_RAMDISK));
  EXPECT_EQ(GetDriveTypeA("d:"), UINT(DRIVE_RAMDISK));
  EXPECT_EQ(GetDriveTypeA("Q:\\"), UINT(DRIVE_NO_ROOT_DIR));
  EXPECT_EQ(GetDriveTypeA("C:\\folder\\"), UINT(DRIVE_NO_ROOT_DIR));
  // The scratch folder may itself lie on a disk or on a tmpfs, so both types are accepted.
  UINT scratchType = GetDriveTypeA("C:\\");
  EXPECT_TRUE(scratchType == DRIVE_FIXED || scratchType == DRIVE_RAMDISK) << scratchType;
}

TEST_F(Volumes, VolumeInformationNamesTheFileSystem) {
  char name[32] = "x", system[32];
  DWORD serial = 0, longest = 0, flags = 0;
  ASSERT_TRUE(GetVolumeInformationA("D:\\", name, sizeof name, &serial, &longest, &flags, system, sizeof system));
  EXPECT_STREQ(system, "TMPFS");
  EXPECT_STREQ(name, "");
  EXPECT_EQ(longest, 255u);
  EXPECT_TRUE(flags & FILE_CASE_PRESERVED_NAMES);
  struct stat st;
  ASSERT_EQ(stat("/dev/shm", &st), 0);
  // The serial packs the device number: the minor's low eight bits, the major from bit 8, and the
  // rest of the minor from bit 20. Major 0 with minor 0x123 gives 0x100023.
  EXPECT_EQ(serial, DWORD((minor(st.st_dev) & 0xFF) | (major(st.st_dev) << 8) | ((minor(st.st_dev) & ~0xFFu) << 12)));

  // "TMPFS" needs six bytes with its null.
  char tiny[3];
  EXPECT_FALSE(GetVolumeInformationA("D:\\", nullptr, 0, nullptr, nullptr, nullptr, tiny, sizeof tiny));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_LENGTH));
  // H is mapped but its folder is missing, which is a drive that is not ready; the unmapped Q
  // below is a path that is not found.
  EXPECT_FALSE(GetVolumeInformationA("H:\\", nullptr, 0, nullptr, nullptr, nullptr, system, sizeof system));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_READY));
  EXPECT_FALSE(GetVolumeInformationA("Q:\\", nullptr, 0, nullptr, nullptr, nullptr, system, sizeof system));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
}

TEST_F(Volumes, FreeSpaceIsThatOfTheFolder) {
  c.makeFolder("sub");
  ULARGE_INTEGER available, total, free;
  ASSERT_TRUE(GetDiskFreeSpaceExA("C:\\sub\\", &available, &total, &free));
  struct statvfs volume;
  ASSERT_EQ(statvfs(c.path().c_str(), &volume), 0);
  // statvfs counts f_blocks in units of f_frsize, not of f_bsize.
  EXPECT_EQ(total.QuadPart, uint64_t(volume.f_blocks) * volume.f_frsize);
  // File systems may hold back blocks for root, so the caller can have less than is free.
  EXPECT_LE(available.QuadPart, free.QuadPart);
  EXPECT_LE(free.QuadPart, total.QuadPart);
  ASSERT_TRUE(SetCurrentDirectoryA("D:\\"));
  ASSERT_TRUE(GetDiskFreeSpaceExA(nullptr, nullptr, &total, nullptr));  // the current directory's disk
  ASSERT_EQ(statvfs("/dev/shm", &volume), 0);
  EXPECT_EQ(total.QuadPart, uint64_t(volume.f_blocks) * volume.f_frsize);
  EXPECT_FALSE(GetDiskFreeSpaceExA("H:\\", &available, &total, &free));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_READY));
  EXPECT_FALSE(GetDiskFreeSpaceExA("C:\\nothing\\", &available, &total, &free));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
}

}  // namespace
