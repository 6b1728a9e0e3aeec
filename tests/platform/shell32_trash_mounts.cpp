// Which mounts may hold a trash, as read from the bytes of a mountinfo file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell32/trash_mounts.h"

namespace {

// Runs mountinfo texts through shell32::trashMountPoints and compares the mount points it returns,
// in order, with the expected list. The rows fix three rules: octal escapes in a mount point are
// decoded, mounts of proc, sysfs and cgroup2 are dropped, and a malformed line is left out without
// losing the good lines around it.
TEST(TrashMounts, MountPointsAreUnescapedAndOddLinesLeftOut) {
  struct Case {
    const char *what;
    std::string text;
    // Expected result in file order; an empty list means that no line of the text gives a mount.
    std::vector<std::string> mountPoints;
  };
  const Case cases[] = {
      {"a plain line", "36 35 98:0 / /mnt/data rw,noatime master:1 - ext4 /dev/sda1 rw\n", {"/mnt/data"}},
      {"no optional fields, no final newline", "36 35 98:0 / / rw - ext4 /dev/root rw", {"/"}},
      {"several optional fields", "1 2 0:1 / /media/x rw shared:2 master:3 propagate_from:4 - vfat /dev/sdb1 rw\n",
       {"/media/x"}},
      {"escaped blank, tab, newline and backslash", "1 2 0:1 / /a\\040b\\011c\\012d\\134e rw - tmpfs none rw\n",
       {"/a b\tc\nd\\e"}},
      {"an escape cut short stays as it is", "1 2 0:1 / /a\\04 rw - tmpfs none rw\n", {"/a\\04"}},
      {"the kernel's own file systems",
       "1 2 0:1 / /proc rw - proc proc rw\n2 2 0:2 / /sys rw - sysfs sysfs rw\n"
       "3 2 0:3 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n4 2 0:4 / /home rw - xfs /dev/sdc rw\n",
       {"/home"}},
      {"no separator", "1 2 0:1 / /x rw shared:1 ext4 /dev/sda rw\n", {}},
      {"nothing after the separator", "1 2 0:1 / /x rw -\n", {}},
      {"too few fields", "1 2 0:1 /\n1 2\n\n", {}},
      {"doubled blanks make empty fields", "1  2 0:1 / /x rw - ext4 /dev/sda rw\n", {}},
      {"a relative mount point", "1 2 0:1 / x rw - ext4 /dev/sda rw\n", {}},
      {"an escaped NUL", "1 2 0:1 / /a\\000b rw - ext4 /dev/sda rw\n", {}},
      {"a bad line among good ones", "1 2 0:1 / /a rw - ext4 s rw\ngarbage\n3 2 0:3 / /b rw - btrfs s rw\n", {"/a", "/b"}},
      {"empty", "", {}},
  };
  // EXPECT_EQ does not stop the loop, so one run reports every failing row by its label.
  for (const Case &c : cases) EXPECT_EQ(shell32::trashMountPoints(c.text), c.mountPoints) << c.what;
}

}  // namespace
