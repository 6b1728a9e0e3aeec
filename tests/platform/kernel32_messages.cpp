// FormatMessageA and LocalFree.
#include <windows.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Before main: the locale layer reads the environment once, at its first call.
const bool germanUser = [] {
  // The last argument replaces a value already set, so the result does not depend on the
  // environment the tests are started in.
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  return true;
}();

// Gives the message for a code, or the error number in angle brackets, so that tests can compare
// success and failure as text. Language 0 leaves the choice to the system, which here means
// German.
std::string systemText(DWORD code, DWORD language = 0) {
  char *text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is really the address of a pointer
  // that receives the new block, hence the cast. The size then is just a minimum, and the block
  // must be released with LocalFree.
  DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code, language,
                                reinterpret_cast<LPSTR>(&text), 0, nullptr);
  if (!length) return "<" + std::to_string(GetLastError()) + ">";
  std::string result(text, length);
  EXPECT_EQ(LocalFree(text), nullptr);
  return result;
}

// Formats a given string with arguments from an array. The low byte of flags is the maximum line
// width, so a plain number such as 9 can be passed there.
std::string fromString(const char *format, DWORD flags, const DWORD_PTR *arguments) {
  char buffer[256];
  // FORMAT_MESSAGE_ARGUMENT_ARRAY makes the last parameter an array of DWORD_PTR values and not a
  // va_list; the casts just satisfy the declared type.
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY | flags, format, 0, 0,
                                buffer, sizeof buffer, reinterpret_cast<va_list *>(const_cast<DWORD_PTR *>(arguments)));
  if (!length) return "<" + std::to_string(GetLastError()) + ">";
  EXPECT_EQ(strlen(buffer), length);
  return buffer;
}

// Passes real variable arguments, the form used when the array flag is absent. The function takes
// the address of the va_list, and va_end must still run here.
DWORD viaVaList(char *buffer, DWORD size, const char *format, ...) {
  va_list arguments;
  va_start(arguments, format);
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_STRING, format, 0, 0, buffer, size, &arguments);
  va_end(arguments);
  return length;
}

TEST(FormatMessage, SystemTextsInTheUsersLanguageOrTheOneAskedFor) {
  ASSERT_TRUE(germanUser);
  EXPECT_EQ(systemText(ERROR_DISK_FULL), "Nicht gen\xC3\xBCgend Speicherplatz auf dem Datentr\xC3\xA4ger.\r\n");
  EXPECT_EQ(systemText(ERROR_PATH_NOT_FOUND, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT)),
            "Das System kann den angegebenen Pfad nicht finden.\r\n");
  // An explicit language wins over the user's German.
  DWORD english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  EXPECT_EQ(systemText(ERROR_FILE_NOT_FOUND, english), "The system cannot find the file specified.\r\n");
  EXPECT_EQ(systemText(ERROR_ACCESS_DENIED, english), "Access is denied.\r\n");
  EXPECT_EQ(systemText(ERROR_NOT_READY, english), "The device is not ready.\r\n");
  // The British sublanguage gets the same English text.
  EXPECT_EQ(systemText(ERROR_FILENAME_EXCED_RANGE, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK)),
            "The filename or extension is too long.\r\n");
}

TEST(FormatMessage, TextsOfTheLaunchingNetworkAndFormatErrors) {
  const DWORD english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  for (DWORD code : {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_NOT_ENOUGH_MEMORY,
                     ERROR_BAD_FORMAT, ERROR_NOT_READY, ERROR_WRITE_PROTECT, ERROR_BAD_NET_NAME, ERROR_ALREADY_ASSIGNED,
                     ERROR_INVALID_PARAMETER, ERROR_CALL_NOT_IMPLEMENTED, ERROR_INVALID_NAME, ERROR_DIRECTORY,
                     ERROR_NO_ASSOCIATION, ERROR_BAD_DEVICE, ERROR_DEVICE_ALREADY_REMEMBERED, ERROR_EXTENDED_ERROR,
                     ERROR_NO_NETWORK, ERROR_CANCELLED, ERROR_NOT_CONNECTED, ERROR_DEVICE_IN_USE}) {
    std::string inEnglish = systemText(code, english), inGerman = systemText(code);
    // A leading angle bracket is how systemText reports failure.
    EXPECT_NE(inEnglish[0], '<') << code;
    EXPECT_NE(inGerman[0], '<') << code;
    // Equal texts would mean that one language silently stands in for the other.
    EXPECT_NE(inEnglish, inGerman) << code;
  }
  EXPECT_EQ(systemText(ERROR_ALREADY_ASSIGNED, english), "The local device name is already in use.\r\n");
  EXPECT_EQ(systemText(ERROR_EXTENDED_ERROR, english), "An extended error has occurred.\r\n");
}

TEST(FormatMessage, UnknownCodesAndLanguagesFail) {
  EXPECT_EQ(systemText(0xDEAD), "<" + std::to_string(ERROR_MR_MID_NOT_FOUND) + ">");
  // An explicitly requested language without texts is an error; there is no fallback to the user's
  // language.
  EXPECT_EQ(systemText(ERROR_FILE_NOT_FOUND, MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)),
            "<" + std::to_string(ERROR_RESOURCE_LANG_NOT_FOUND) + ">");
}

TEST(FormatMessage, InsertsAndEscapes) {
  // Inserts count from 1: %1 is the string and %4 is 255. Each slot is as wide as a pointer, and
  // !d! reads -7 back as a signed int.
  const DWORD_PTR arguments[] = {reinterpret_cast<DWORD_PTR>("disk"), 42, DWORD_PTR(-7), 255};
  // Without a width, a lone line feed becomes a carriage return and line feed. With
  // FORMAT_MESSAGE_MAX_WIDTH_MASK, line breaks in the source turn into spaces and %n still breaks
  // the line. With width 9, "one two" fits with 7 characters, and adding "three" would make 13, so
  // the line breaks there.
  struct Case {
    const char *format;
    DWORD flags;
    const char *expected;
  } cases[] = {
      {"Insert %1 into %2!d!.", 0, "Insert disk into 42."},
      {"%2!05d!|%3!d!|%4!x!|%4!X!|%1!-6s!|", 0, "00042|-7|ff|FF|disk  |"},
      {"%%1 %. %! %n", 0, "%1 . ! \r\n"},
      {"stop%0here", 0, "stop"},
      {"a\r\nb\nc", 0, "a\r\nb\r\nc"},
      {"a\r\nb%nc\r\n", FORMAT_MESSAGE_MAX_WIDTH_MASK, "a b\r\nc"},
      {"one two three four", 9, "one two\r\nthree\r\nfour"},
      {"kept %1 and %2!d!", FORMAT_MESSAGE_IGNORE_INSERTS, "kept %1 and %2!d!"},
      {"[%1!s%s!]", 0, "[]"},  // a spec of more than one conversion gives nothing
      {"[%1!99999s!]", 0, "[]"},
  };
  for (const Case &c : cases) EXPECT_EQ(fromString(c.format, c.flags, arguments), c.expected) << c.format;
}

TEST(FormatMessage, ReadsAVaListAndRespectsTheBuffer) {
  char buffer[64];
  // The length leaves out the terminator: 6 + 1 + 6 + 1 + 5 is 19. The inserts are used out of
  // order, so the second argument must be reached before the first is written.
  EXPECT_EQ(viaVaList(buffer, sizeof buffer, "%2 before %1", "first", "second"), 19u);
  EXPECT_STREQ(buffer, "second before first");
  char small[8];
  EXPECT_EQ(viaVaList(small, sizeof small, "%1", "too long for it"), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  // The format has an insert but there is no argument list to read it from, so the call must fail
  // and not read through the null pointer.
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_STRING, "%1", 0, 0, buffer, sizeof buffer, nullptr), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

}  // namespace
