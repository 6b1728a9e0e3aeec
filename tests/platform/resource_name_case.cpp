// A resource script that spells the files it names in another case than on disk
// (fixtures/resource_name_case.rc) builds, and each resource holds that file's bytes.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "fixtures/name_case/name_case_ids.h"

namespace {

// A file that cannot be opened yields an empty string, which differs from the "<missing>" of
// resourceBytes, so a comparison still fails when both sides are absent.
std::string fileBytes(const std::string &relative) {
  std::ifstream in(std::string(VIRURIRAR_FIXTURES) + "/" + relative, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string resourceBytes(int id, LPCSTR type) {
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id), type);
  if (!found) return "<missing>";
  const char *bytes = static_cast<const char *>(LockResource(LoadResource(nullptr, found)));
  // The length comes from the resource itself, since its data need not end in a zero and may
  // contain some.
  return std::string(bytes, SizeofResource(nullptr, found));
}

TEST(ResourceNameCase, FilesNamedInAnotherCaseAreFound) {
  EXPECT_EQ(resourceBytes(IDR_BLANKS, RT_RCDATA), fileBytes("name_case/Data File.TXT"));
  EXPECT_EQ(resourceBytes(IDR_NOTES, "NOTES"), fileBytes("name_case/Notes/ReadMe.txt"));
  EXPECT_EQ(resourceBytes(IDR_NESTED, RT_RCDATA), fileBytes("name_case/Notes/ReadMe.txt"))
      << "a name in an included script is found beside that script";
  // LoadIconA returns a shared icon, which must not be destroyed; the bitmap below belongs to the
  // caller and is deleted.
  HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_CASE));
  EXPECT_NE(icon, nullptr);
  HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_CASE));
  BITMAP info = {};
  ASSERT_NE(bitmap, nullptr);
  EXPECT_GT(GetObjectA(bitmap, sizeof info, &info), 0);
  EXPECT_GT(info.bmWidth, 0);
  DeleteObject(bitmap);
}

TEST(ResourceNameCase, StringsThatLookLikeFileNamesStayAsWritten) {
  char text[256] = {};
  // LoadStringA returns the length without the terminator, so 0 means no text was loaded.
  ASSERT_GT(LoadStringA(nullptr, IDS_NAMED, text, sizeof text), 0);
  // STREQ compares case exactly; the escaped pair stands for one backslash.
  EXPECT_STREQ(text, "Name_Case\\data file.txt");
}

}  // namespace
