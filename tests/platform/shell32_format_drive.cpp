// SHFormatDrive on the headless screen: a disk-image drive formatted by keyboard (after
// the warning) and then checked by fsck.fat; the warning cancelled by mouse leaves the
// image alone; drives that are no disk get a message and SHFMT_NOFORMAT.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <unistd.h>

#include <fstream>

#include "probe_run.h"
#include "shell32/format_target.h"
#include "shell32/process_spawn.h"
#include "support/scratch_folder.h"

using namespace testing_support;

namespace {

// Runs the format dialog in a probe process, driven by scripts of keys and clicks, and checks the
// printed result, the dumped windows and the bytes of the disk image. The fixture fills that image
// with recognisable old text and maps it to drive A:, with a plain folder as C:. The last test
// needs no dialog: it checks the command line built for mkfs.fat and the rule for volume labels.
constexpr size_t kFloppyBytes = 1474560;

class FormatDrive : public testing::Test {
 protected:
  void SetUp() override {
    scratch.makeFolder("c");
    std::string old;
    // Numbered lines are added until the size is reached, then the excess is cut. The image thus
    // starts with "OLD DATA 0" and a newline, the 11 bytes that later tests compare.
    for (size_t i = 0; old.size() < kFloppyBytes; ++i) old += "OLD DATA " + std::to_string(i) + "\n";
    old.resize(kFloppyBytes);
    scratch.makeFile("disk.img", old);
  }
  std::vector<std::string> environment() const {
    // B: is left out on purpose of the test with a drive that has no disk.
    return {"VIRURIRAR_DRIVES=A=" + (scratch / "disk.img") + ";C=" + (scratch / "c")};
  }
  std::string image() const { return readFile(scratch / "disk.img"); }
  ScratchFolder scratch;
};

TEST_F(FormatDrive, ADiskImageFormattedByKeyboardIsReadableFat) {
  // The script types a label, starts the format, accepts the warning, dismisses the completion
  // message and closes the dialog. Each dump comes before the key that closes the window it
  // records.
  std::string script = "dump " + (scratch / "dialog.txt") + "\nkey alt+l\ntype testdisk\nkey alt+s\n" +
                       "dump " + (scratch / "warning.txt") + "\nkey RETURN\n" +
                       "dump " + (scratch / "done.txt") + "\nkey RETURN\nkey alt+c\n";
  EXPECT_EQ(probe::run(scratch, "format", script, "tests/shell_dialogs", environment()), "format result=240\n")
      << "the media descriptor of a removable disk";
  std::string dialog = readFile(scratch / "dialog.txt");
  // The size follows from the image: 1474560 / 1024 = 1440 KB.
  for (const char *expected : {"\"Format Removable Disk (A:)\"", "sel=0 \"1,440 KB\"", "sel=0 \"FAT\"",
                               "\"Default allocation size\"", "Button id=1105 \"&Quick Format\"", "msctls_progress32"})
    EXPECT_NE(dialog.find(expected), std::string::npos) << expected << "\n" << dialog;
  EXPECT_NE(readFile(scratch / "warning.txt").find("Formatting will erase ALL data on this disk."), std::string::npos);
  EXPECT_NE(readFile(scratch / "done.txt").find("\"Format Complete.\""), std::string::npos);

  std::string output;
  std::string fsck = shell32::formatProgram();
  // Expects the checker beside the formatter. Searching from the end changes the program's name,
  // not a folder of the same name; 8 is the length of "mkfs.fat".
  fsck.replace(fsck.rfind("mkfs.fat"), 8, "fsck.fat");
  // With -n the checker writes nothing, so the bytes examined below are those the format left.
  EXPECT_EQ(shell32::runToCompletion({fsck, "-n", scratch / "disk.img"}, output, 4096, nullptr), 0) << output;
  std::string bytes = image();
  // The FAT12 boot sector keeps the label at offset 43 in 11 bytes, so the eight letters are
  // padded with three spaces.
  EXPECT_EQ(bytes.substr(43, 11), "TESTDISK   ") << "the label, in capitals";
  EXPECT_EQ(bytes.substr(54, 8), "FAT12   ");
  EXPECT_EQ(bytes.find("OLD DATA"), std::string::npos) << "a full format erases the whole image";
}

TEST_F(FormatDrive, TheWarningCancelledByMouseLeavesTheImage) {
  // This run serves to record where the buttons are; a second finds the Cancel button of the
  // warning, and a third clicks through both. The positions must therefore be the same in every
  // run.
  std::string layout = probe::run(scratch, "format", "dump " + (scratch / "layout.txt") + "\nkey ESCAPE\n",
                                  "tests/shell_dialogs", environment());
  // 4294967294 is -2 printed as an unsigned 32-bit number.
  EXPECT_EQ(layout, "format result=4294967294\n") << "closed without a format: SHFMT_CANCEL";
  std::string dump = readFile(scratch / "layout.txt");
  probe::Point start = probe::centreOf(dump, "Button id=1 \"&Start\""), close = probe::centreOf(dump, "Button id=2 \"&Close\"");
  // A negative coordinate means the button was not found in the dump.
  ASSERT_GE(start.x, 0);
  std::string script = probe::click(start) + "dump " + (scratch / "warning.txt") + "\n";
  EXPECT_EQ(probe::run(scratch, "format", script + "key ESCAPE\n", "tests/shell_dialogs", environment()),
            "format result=4294967294\n");
  probe::Point cancel = probe::centreOf(readFile(scratch / "warning.txt"), "Button id=2 \"Cancel\"");
  ASSERT_GE(cancel.x, 0) << readFile(scratch / "warning.txt");
  EXPECT_EQ(probe::run(scratch, "format", probe::click(start) + probe::click(cancel) + probe::click(close),
                       "tests/shell_dialogs", environment()),
            "format result=4294967294\n");
  EXPECT_EQ(image().substr(0, 11), "OLD DATA 0\n");
}

TEST_F(FormatDrive, DrivesThatAreNoDiskAreNotFormatted) {
  // Drives are numbered from 0 for A:, so 1 is B:, which is not mapped, and 2 is C:, which is a
  // folder.
  struct Case {
    const char *drive;
    std::string message;
  } cases[] = {
      {"1", "Drive B: cannot be formatted: there is no disk for it."},
      {"2", "Drive C: cannot be formatted: it is the folder " + (scratch / "c")},
  };
  for (const Case &item : cases) {
    std::vector<std::string> variables = environment();
    variables.push_back(std::string("PROBE_FORMAT_DRIVE=") + item.drive);
    std::string report = probe::run(scratch, "format", "dump " + (scratch / "message.txt") + "\nkey RETURN\n",
                                    "tests/shell_dialogs", variables);
    // This is -3 as an unsigned 32-bit number, distinct from the -2 of a cancelled dialog.
    EXPECT_EQ(report, "format result=4294967293\n") << item.drive;
    EXPECT_NE(readFile(scratch / "message.txt").find(item.message), std::string::npos) << readFile(scratch / "message.txt");
  }
  EXPECT_EQ(image().substr(0, 11), "OLD DATA 0\n");
}

TEST(FormatCommand, ArgumentsForEachChoice) {
  shell32::FormatTarget image{true, "", "/tmp/a b.img", false, kFloppyBytes};
  shell32::FormatTarget device{true, "", "/dev/sdz", true, 1ull << 30};
  using Argv = std::vector<std::string>;
  EXPECT_EQ(shell32::formatCommand("mkfs.fat", image, {false, 0, ""}), (Argv{"mkfs.fat", "--", "/tmp/a b.img"}));
  // A cluster of 2048 bytes is passed as 4 sectors of 512, and the label is put in capitals.
  EXPECT_EQ(shell32::formatCommand("mkfs.fat", image, {false, 2048, "My Disk"}),
            (Argv{"mkfs.fat", "-s", "4", "-n", "MY DISK", "--", "/tmp/a b.img"}));
  // The label "-n" follows its option as "-N", and the path stands after "--", where it cannot be
  // read as an option.
  EXPECT_EQ(shell32::formatCommand("mkfs.fat", device, {true, 0, "-n"}),
            (Argv{"mkfs.fat", "-F", "32", "-n", "-N", "-I", "--", "/dev/sdz"}));
  // The limit is the 11 bytes of the label field: ELEVENCHARS just fits, while TWELVE CHARS has 12
  // with its space.
  struct Label {
    const char *text;
    bool valid;
  } labels[] = {{"", true}, {"DISK_1", true}, {"ELEVENCHARS", true}, {"TWELVE CHARS", false}, {"a.b", false},
                {"x*y", false}, {"semi;", false}, {"quote\"", false}};
  for (const Label &label : labels) EXPECT_EQ(shell32::validVolumeLabel(label.text), label.valid) << label.text;
}

}  // namespace
