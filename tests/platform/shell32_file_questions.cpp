// The file engine's questions on real folders: the "to all" answers, and the files the user
// may not write, which are deleted, moved or replaced only when the user says so.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/file_engine_helpers.h"
#include "shell32/file_engine.h"
#include "shell32/file_questions.h"
#include "shell32/file_texts.h"
#include "support/unprivileged.h"

using namespace shell32::fileops;
using namespace testing_support;
using Names = std::vector<std::string>;

namespace {

// Runs the file engine directly on scratch folders, with a ScriptedUser that gives preset replies
// and records what it was asked. Each run is judged by its outcome, by the recorded questions and
// by what is left on disk. The read-only tests derive from this fixture and run the engine as an
// unprivileged user, bringing the result back as one string. The last tests check the texts of the
// questions in the program's languages and the way sizes are written.
class FileQuestions : public ::testing::Test {
 protected:
  std::string at(const std::string &relative) const { return disk / relative; }
  // Three files in src/ whose names are taken in dst/.
  void makeCollisions() {
    disk.makeFolder("src");
    disk.makeFolder("dst");
    for (const char *name : {"a", "b", "c"}) {
      disk.makeFile(std::string("src/") + name, "new");
      disk.makeFile(std::string("dst/") + name, "old");
    }
  }
  // Pairs each source with the taken name in dst/, in the order a, b, c, so the first question
  // concerns dst/a.
  std::vector<Item> collidingItems() const {
    std::vector<Item> items;
    for (const char *name : {"a", "b", "c"}) items.push_back({at(std::string("src/") + name), at(std::string("dst/") + name)});
    return items;
  }
  ScratchFolder disk;
  ScriptedUser user;
};

TEST_F(FileQuestions, AToAllAnswerHoldsForTheRestOfTheRun) {
  struct Case {
    Reply reply;
    const char *bytesAfter;
  };
  for (const Case &c : {Case{Reply::NoToAll, "old"}, Case{Reply::YesToAll, "new"}}) {
    makeCollisions();
    // A fresh user drops the questions recorded in the previous round.
    user = ScriptedUser();
    user.replaceReply = c.reply;
    Outcome outcome = runOperation(Verb::Copy, collidingItems(), user);
    EXPECT_EQ(outcome.result, 0u);
    EXPECT_FALSE(outcome.aborted);
    // One question for three collisions: the answer about a also decides b and c.
    EXPECT_EQ(user.replaceQuestions, Names{at("dst/a")});
    for (const char *name : {"a", "b", "c"}) EXPECT_EQ(fileBytes(at(std::string("dst/") + name)), c.bytesAfter) << name;
    EXPECT_EQ(folderNames(at("dst")), (Names{"a", "b", "c"}));
    // Removes both folders so that the next reply meets the same starting state. A deletion has no
    // target, hence the empty second names.
    EXPECT_EQ(runOperation(Verb::Delete, {{at("src"), ""}, {at("dst"), ""}}, user).result, 0u);
  }
}

TEST_F(FileQuestions, NoToAllFoldersAreLeftUnmergedAndUntouched) {
  disk.makeFolder("src");
  disk.makeFolder("dst");
  for (const char *name : {"x", "y"}) {
    disk.makeFolder(std::string("src/") + name);
    disk.makeFile(std::string("src/") + name + "/new", "n");
    disk.makeFolder(std::string("dst/") + name);
  }
  user.mergeReply = Reply::NoToAll;
  // The refusal for x also covers y, which is neither asked about nor merged. Declining is no
  // error, so the result stays 0.
  Outcome outcome = runOperation(Verb::Move, {{at("src/x"), at("dst/x")}, {at("src/y"), at("dst/y")}}, user);
  EXPECT_EQ(outcome.result, 0u);
  EXPECT_EQ(user.mergeQuestions, Names{at("dst/x")});
  EXPECT_TRUE(folderNames(at("dst/x")).empty());
  EXPECT_TRUE(folderNames(at("dst/y")).empty());
  EXPECT_EQ(fileBytes(at("src/y/new")), "n");
}

// Read-only is what the user may not write, so these runs are an unprivileged user's: in a
// folder open to everyone, files of root's that only root may write.
class ReadOnlyFiles : public FileQuestions {
 protected:
  // The folders are open to everyone because removing or renaming an entry needs write permission
  // on its folder, not on the file. With that granted, the mode of the files is what brings up the
  // question.
  void SetUp() override {
    disk.makeFolder("open", 0777);
    disk.makeFolder("open/out", 0777);
    disk.makeFolder("open/tree", 0777);
    disk.makeFile("open/locked", "locked", 0444);
    disk.makeFile("open/doomed", "doomed", 0444);
    disk.makeFile("open/free", "free", 0666);
    disk.makeFile("open/tree/locked1", "1", 0444);
    disk.makeFile("open/tree/locked2", "2", 0444);
    disk.makeFile("open/tree/free", "f", 0666);
    disk.makeFile("open/out/locked", "old", 0444);
  }
  // How an unprivileged run ended and what it was asked, in the order of the names (a
  // folder's entries come in the folder's order).
  std::string asUser(Verb verb, const std::vector<Item> &items, Reply reply) {
    // The run reports back through a string, so the outcome and questions are written into it. It
    // uses a ScriptedUser of its own, and the fixture's user records nothing from these runs.
    return runUnprivileged([&] {
      ScriptedUser child;
      child.readOnlyReply = reply;
      Outcome outcome = runOperation(verb, items, child);
      Names questions;
      for (const auto &q : child.readOnlyQuestions) questions.push_back(" " + std::to_string(int(q.act)) + ":" + q.path);
      for (const auto &q : child.replaceQuestions) questions.push_back(" replace:" + q);
      // Sorting makes the text independent of the order in which the folder lists its entries.
      std::sort(questions.begin(), questions.end());
      std::string seen = "result=" + std::to_string(outcome.result) + (outcome.aborted ? " aborted" : "");
      for (const std::string &q : questions) seen += q;
      return seen;
    });
  }
  // Must produce exactly the piece that asUser writes for a read-only question, since the two are
  // compared as text.
  std::string asked(ReadOnlyAct act, const std::string &relative) const {
    return " " + std::to_string(int(act)) + ":" + at(relative);
  }
};

TEST_F(ReadOnlyFiles, AReadOnlyFileIsDeletedMovedOrReplacedOnlyAfterTheUserSaidYes) {
  // The file named by untouched must survive No and Cancel; changed is the target that a confirmed
  // move creates, or empty if there is none to check.
  struct Case {
    Verb verb;
    Item item;
    ReadOnlyAct act;
    std::string askedAbout, untouched, changed;
  };
  const std::vector<Case> cases = {
      {Verb::Delete, {at("open/doomed"), ""}, ReadOnlyAct::Delete, "open/doomed", "open/doomed", ""},
      {Verb::Move, {at("open/locked"), at("open/out/moved")}, ReadOnlyAct::Move, "open/locked", "open/locked",
       "open/out/moved"},
      {Verb::Copy, {at("open/free"), at("open/out/locked")}, ReadOnlyAct::Replace, "open/out/locked", "open/out/locked",
       ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.askedAbout + " " + std::to_string(int(c.act)));
    std::string before = *fileBytes(at(c.untouched));
    // No, Cancel and Yes act on the same item in turn. Yes has to come last, since it uses up the
    // file that the refusals leave in place. No skips the item with result 0, while Cancel ends
    // the run with 117 and the abort flag.
    EXPECT_EQ(asUser(c.verb, {c.item}, Reply::No), "result=0" + asked(c.act, c.askedAbout));
    EXPECT_EQ(fileBytes(at(c.untouched)), before);
    EXPECT_EQ(asUser(c.verb, {c.item}, Reply::Cancel), "result=117 aborted" + asked(c.act, c.askedAbout));
    EXPECT_EQ(fileBytes(at(c.untouched)), before);
    EXPECT_EQ(asUser(c.verb, {c.item}, Reply::Yes), "result=0" + asked(c.act, c.askedAbout));
    // After a confirmed replacement the name still exists and holds the source's bytes; after a
    // deletion or a move it is gone.
    if (c.act == ReadOnlyAct::Replace) {
      EXPECT_EQ(fileBytes(at(c.untouched)), "free");
    } else {
      EXPECT_FALSE(exists(at(c.untouched)));
    }
    if (!c.changed.empty()) {
      EXPECT_EQ(fileBytes(at(c.changed)), before);
    }
  }
  // A file the user may write is never asked about, nor a new name for a read-only one.
  EXPECT_EQ(asUser(Verb::Delete, {{at("open/free"), ""}}, Reply::No), "result=0");
  EXPECT_FALSE(exists(at("open/free")));
  EXPECT_EQ(asUser(Verb::Rename, {{at("open/out/locked"), at("open/out/renamed")}}, Reply::No), "result=0");
  // The bytes are "free" because the last row above replaced this file with open/free.
  EXPECT_EQ(fileBytes(at("open/out/renamed")), "free");
}

TEST_F(ReadOnlyFiles, InsideAFolderNoKeepsTheFileAndTheFolderAndYesToAllAsksOnce) {
  // The writable file is deleted without a question; the two refused ones remain, and so does the
  // folder that holds them.
  EXPECT_EQ(asUser(Verb::Delete, {{at("open/tree"), ""}}, Reply::No),
            "result=0" + asked(ReadOnlyAct::Delete, "open/tree/locked1") + asked(ReadOnlyAct::Delete, "open/tree/locked2"));
  EXPECT_EQ(folderNames(at("open/tree")), (Names{"locked1", "locked2"}));
  // The first of the two met is asked about; the answer covers the other.
  std::string seen = asUser(Verb::Delete, {{at("open/tree"), ""}}, Reply::YesToAll);
  // Which locked file is met first depends on the folder's order, so either is accepted, but just
  // one question may appear.
  EXPECT_TRUE(seen == "result=0" + asked(ReadOnlyAct::Delete, "open/tree/locked1") ||
              seen == "result=0" + asked(ReadOnlyAct::Delete, "open/tree/locked2"))
      << seen;
  EXPECT_FALSE(exists(at("open/tree")));
}

TEST_F(ReadOnlyFiles, AMoveAcrossFileSystemsAsksForEachReadOnlyFileBeforeItIsCopied) {
  auto other = scratchOnOtherDevice(disk);
  // The test needs a second file system, because a move within one can be done by renaming.
  if (!other) GTEST_SKIP() << "no second file system";
  other->makeFolder("in", 0777);
  // The questions are about moving, although such a move has to copy and then delete. The refused
  // files must not reach the target either.
  EXPECT_EQ(asUser(Verb::Move, {{at("open/tree"), other->path() + "/in/tree"}}, Reply::No),
            "result=0" + asked(ReadOnlyAct::Move, "open/tree/locked1") + asked(ReadOnlyAct::Move, "open/tree/locked2"));
  // What was refused stays where it was; the rest moved.
  EXPECT_EQ(folderNames(at("open/tree")), (Names{"locked1", "locked2"}));
  EXPECT_EQ(folderNames(other->path() + "/in/tree"), Names{"free"});
}

// The sixteen languages of the program's resources.
const LANGID languages[] = {0x409, 0x407, 0x40C, 0xC0A, 0x410, 0x413, 0x416, 0x816,
                            0x16,  0x405, 0x40E, 0x415, 0x419, 0x41D, 0x424, 0x804};

// The letter after the '&' of a button's text, in capitals.
std::string mnemonic(const char *text) {
  const char *amp = std::strchr(text, '&');
  // No ampersand, or one at the very end, counts as having no mnemonic.
  if (!amp || !amp[1]) return "";
  // Takes a whole UTF-8 character: the first byte and each following byte of the form 10xxxxxx.
  // For "&Ä", bytes C3 84 after the ampersand, the length becomes 2. The terminating NUL is no
  // such byte, so the loop stops there.
  size_t length = 1;
  while ((amp[1 + length] & 0xC0) == 0x80) ++length;
  std::string letter(amp + 1, length);
  CharUpperA(letter.data());
  return letter;
}

TEST(FileQuestionTexts, EveryLanguageHasEveryTextAndOneBoxNoMnemonicTwice) {
  for (LANGID language : languages) {
    SCOPED_TRACE(language);
    const OperationTexts &t = operationTexts(language);
    const ConfirmTexts &c = confirmTexts(language);
    for (const char *pattern : {c.replaceIntro, c.replaceReadOnlyIntro, c.modifiedOn, c.readOnlyDelete, c.readOnlyTrash,
                                c.readOnlyMove}) {
      std::string text = pattern;
      // Asserted, because the next line searches from two past this position, which would wrap
      // around to 1 if nothing had been found.
      ASSERT_NE(text.find("%s"), std::string::npos) << text;
      EXPECT_EQ(text.find("%s", text.find("%s") + 2), std::string::npos) << text;
    }
    for (const char *text : {c.replaceExisting, c.withThisOne, c.confirmMove, c.units[0], c.units[4]})
      EXPECT_GT(std::strlen(text), 0u);
    Names letters;
    // The buttons come from two tables but share one box, so their letters have to differ across
    // both.
    for (const char *button : {t.yes, t.yesToAll, t.no, c.noToAll}) letters.push_back(mnemonic(button));
    // adjacent_find compares neighbours, so equal letters must first be brought together.
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(std::adjacent_find(letters.begin(), letters.end()), letters.end()) << c.noToAll;
    // Two buttons without a mnemonic would already show up as equal; this also catches a single
    // one.
    EXPECT_EQ(std::count(letters.begin(), letters.end(), ""), 0) << c.noToAll;
  }
  // Portuguese without a country reads as Portugal's.
  EXPECT_STREQ(confirmTexts(0x16).replaceIntro, confirmTexts(0x816).replaceIntro);
  EXPECT_STRNE(confirmTexts(0x416).replaceIntro, confirmTexts(0x816).replaceIntro);
}

TEST(FileQuestionTexts, SizesAreWrittenWithThreeDigitsInTheLanguagesUnitsAndDecimalSign) {
  struct Case {
    uint64_t bytes;
    LANGID language;
    const char *text;
  };
  // 1500 / 1024 is 1.4648, cut to 1.46; 10.5 and 200 keep fewer decimals to stay at three digits.
  // Plain bytes are written whole, and the largest value goes past three digits because TB is the
  // last unit: just under 2^64 / 2^40 = 16777216, cut to 16777215.
  const Case cases[] = {
      {0, 0x409, "0 bytes"},
      {1023, 0x409, "1023 bytes"},
      {1024, 0x409, "1.00 KB"},
      {1500, 0x409, "1.46 KB"},
      {2047, 0x409, "1.99 KB"},  // cut, never rounded up
      {10 * 1024 + 512, 0x409, "10.5 KB"},
      {200 * 1024, 0x409, "200 KB"},
      {3ull << 20, 0x409, "3.00 MB"},
      {(11ull << 30) / 2, 0x409, "5.50 GB"},
      {~0ull, 0x409, "16777215 TB"},
      {1500, 0x407, "1,46 KB"},
      {1500, 0x40C, "1,46 Ko"},
      {12, 0x419, "12 байт"},
  };
  for (const Case &c : cases) EXPECT_EQ(byteSizeText(c.bytes, c.language), c.text) << c.bytes;
}

}  // namespace
