/*
 * Puts the engine's questions to the user: each ask function picks its texts in the user's UI
 * language, shortens the names in them and hands the buttons to askChoice. What comes back is a
 * button id. For the replace, merge and read-only questions replyOf turns it into the engine's
 * Reply; the ids after a failure are not meant for it, since it knows neither Retry nor Skip.
 * Paths arrive in POSIX form and go through shownPath first, except in askDeletion, which takes
 * them ready to show.
 */
#include "shell32/file_questions.h"

#include <shellapi.h>
#include <sys/stat.h>

#include "kernel32/file_times.h"
#include "shell32/file_choice_box.h"
#include "shell32/file_texts.h"
#include "shell32/host_paths.h"

namespace shell32::fileops {
namespace {

LANGID uiLanguage() { return GetUserDefaultUILanguage(); }
LCID uiLocale() { return MAKELCID(uiLanguage(), SORT_DEFAULT); }

// A name or path of more than `limit` characters with its middle left out, so that a box
// that names it still fits the screen: a long name has no blank to break the line at.
std::string compacted(const std::string &text, size_t limit) {
  std::vector<size_t> starts;  // of each UTF-8 character
  // Bytes of the form 10xxxxxx continue a character and start none, so the cuts below never split
  // one.
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  if (starts.size() <= limit) return text;
  // For a limit of 48 the head is 22 and the tail 23 characters, which with the three dots make 48
  // again. The limit must be above 3, or the subtraction wraps or the tail has no start.
  size_t head = (limit - 3) / 2, tail = limit - 3 - head;
  return text.substr(0, starts[head]) + "..." + text.substr(starts[starts.size() - tail]);
}

constexpr size_t nameLimit = 48, pathLimit = 64;

// Looks for both separators, since shownPath may give either form. A path that ends in one, such
// as "C:\", has no last name and is kept whole.
std::string lastNameOf(const std::string &path) {
  size_t cut = path.find_last_of("\\/");
  return compacted(cut == std::string::npos || cut + 1 == path.size() ? path : path.substr(cut + 1), nameLimit);
}

// GetLocaleInfoA returns 0 when it fails, also when the value does not fit the 16 bytes; then the
// fallback is used.
std::string localeText(LANGID language, LCTYPE type, const char *fallback) {
  char text[16];
  return GetLocaleInfoA(MAKELCID(language, SORT_DEFAULT), type, text, sizeof text) > 0 ? text : fallback;
}

// "Tuesday, March 5, 2002, 10:15:12 AM" in the UI language's long date and time forms.
std::string modifiedText(const struct timespec &stamp) {
  FILETIME utc = kernel32::fileTimeFromUnix(stamp.tv_sec, uint32_t(stamp.tv_nsec)), local;
  SYSTEMTIME when;
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &when)) return "";
  char date[128] = "", time[64] = "";
  GetDateFormatA(uiLocale(), DATE_LONGDATE, &when, nullptr, date, sizeof date);
  GetTimeFormatA(uiLocale(), 0, &when, nullptr, time, sizeof time);
  return std::string(date) + ", " + time;
}

// A file of a replacement: its icon, its size and when it was last written. No text
// when it cannot be looked at (it went meanwhile).
struct Described {
  Paragraph paragraph;
  // lstat describes a link itself and not its target. On failure the paragraph keeps an empty
  // text, by which askReplace knows to leave it out.
  explicit Described(std::string_view posix) {
    struct stat status;
    if (lstat(std::string(posix).c_str(), &status) != 0) return;
    paragraph.indent = 20;
    paragraph.text = byteSizeText(uint64_t(status.st_size), uiLanguage()) + "\n" +
                     filled(confirmTexts(uiLanguage()).modifiedOn, modifiedText(status.st_mtim));
    SHFILEINFOA info{};
    if (SHGetFileInfoA(shownPath(posix).c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_LARGEICON))
      paragraph.icon = info.hIcon;
  }
  ~Described() {
    if (paragraph.icon) DestroyIcon(paragraph.icon);
  }
  // The destructor destroys the icon, so a copy would destroy the same handle twice.
  Described(const Described &) = delete;
  Described &operator=(const Described &) = delete;
};

// Yes (and Yes to All), No (and No to All) and Cancel; the "to all" answers only where
// more than one item is worked on.
std::vector<Choice> answers(bool several, bool noToAll) {
  // Yes, No and Cancel are always there. `noToAll` is separate from `several` because the
  // read-only question offers Yes to All without its counterpart.
  const OperationTexts &t = operationTexts(uiLanguage());
  std::vector<Choice> buttons{{IDYES, t.yes}};
  if (several) buttons.push_back({yesToAllId, t.yesToAll});
  buttons.push_back({IDNO, t.no});
  if (several && noToAll) buttons.push_back({noToAllId, confirmTexts(uiLanguage()).noToAll});
  buttons.push_back({IDCANCEL, t.cancel});
  return buttons;
}

}  // namespace

// Any id but the four named ones counts as Cancel, so an unexpected result never agrees to
// anything.
Reply replyOf(int id) {
  switch (id) {
    case IDYES: return Reply::Yes;
    case yesToAllId: return Reply::YesToAll;
    case IDNO: return Reply::No;
    case noToAllId: return Reply::NoToAll;
    default: return Reply::Cancel;
  }
}

std::string shownPath(std::string_view posix) {
  std::string path = windowsPathOf(posix);
  return path.empty() ? std::string(posix) : path;
}

// One item is named in the text, several are only counted, and `folder` then makes no difference.
// A single answer covers the whole list, so there are no "to all" buttons.
int askDeletion(HWND owner, const std::vector<std::string> &paths, bool folder, bool toTrash) {
  const OperationTexts &t = operationTexts(uiLanguage());
  std::string text, caption;
  if (paths.size() == 1) {
    std::string name = lastNameOf(paths[0]);
    caption = folder ? t.confirmFolderDelete : t.confirmFileDelete;
    text = filled(toTrash ? t.trashItem : folder ? t.deleteFolder : t.deleteFile, name);
  } else {
    caption = t.confirmMultipleDelete;
    text = filled(toTrash ? t.trashItems : t.deleteItems, std::to_string(paths.size()));
  }
  return askChoice(owner, caption, text, IDI_WARNING, {{IDYES, t.yes}, {IDNO, t.no}}, 0, IDNO);
}

int askReplace(HWND owner, std::string_view target, std::string_view source, bool readOnly, bool several) {
  const OperationTexts &t = operationTexts(uiLanguage());
  const ConfirmTexts &c = confirmTexts(uiLanguage());
  // Both must live until askChoice has returned: the paragraphs pushed below copy the icon
  // handles, which these two destroy.
  Described existing(target), replacement(source);
  std::string name = lastNameOf(shownPath(target));
  std::vector<Paragraph> text{{filled(readOnly ? c.replaceReadOnlyIntro : c.replaceIntro, name)}, {c.replaceExisting}};
  if (!existing.paragraph.text.empty()) text.push_back(existing.paragraph);
  text.push_back({c.withThisOne});
  if (!replacement.paragraph.text.empty()) text.push_back(replacement.paragraph);
  return askChoice(owner, t.confirmReplace, text, IDI_QUESTION, answers(several, true), 0, IDCANCEL);
}

int askMerge(HWND owner, std::string_view target, bool several) {
  const OperationTexts &t = operationTexts(uiLanguage());
  return askChoice(owner, t.confirmMerge, filled(t.mergeFolder, lastNameOf(shownPath(target))), IDI_QUESTION,
                   answers(several, true), 0, IDCANCEL);
}

// For deleting, trashing and moving. A replacement belongs to askReplace with `readOnly` set; here
// it would get the wording of a deletion.
int askReadOnly(HWND owner, ReadOnlyAct act, std::string_view path, bool several) {
  const OperationTexts &t = operationTexts(uiLanguage());
  const ConfirmTexts &c = confirmTexts(uiLanguage());
  const char *caption = act == ReadOnlyAct::Move ? c.confirmMove : t.confirmFileDelete;
  const char *pattern = act == ReadOnlyAct::Move ? c.readOnlyMove : act == ReadOnlyAct::Trash ? c.readOnlyTrash : c.readOnlyDelete;
  return askChoice(owner, caption, filled(pattern, lastNameOf(shownPath(path))), IDI_WARNING, answers(several, false), 0,
                   IDCANCEL);
}

// Trash shares the texts of Delete. The box shows the path and not just the last name, because the
// entry that failed may lie deep inside the item the user chose.
int askAfterFailure(HWND owner, Verb verb, std::string_view path, DWORD error) {
  const OperationTexts &t = operationTexts(uiLanguage());
  const char *caption = verb == Verb::Copy     ? t.errorCopying
                        : verb == Verb::Rename ? t.errorRenaming
                        : verb == Verb::Move   ? t.errorMoving
                                               : t.errorDeleting;
  const char *pattern = verb == Verb::Copy     ? t.cannotCopy
                        : verb == Verb::Rename ? t.cannotRename
                        : verb == Verb::Move   ? t.cannotMove
                                               : t.cannotDelete;
  return askChoice(owner, caption, filled(pattern, compacted(shownPath(path), pathLimit), failureReason(error, uiLanguage())),
                   IDI_HAND,
                   {{IDRETRY, t.retry}, {skipId, t.skip}, {IDCANCEL, t.cancel}}, 1, IDCANCEL);
}

// 1023 bytes stay plain bytes, 1536 become 1.50 of the next unit.
std::string byteSizeText(uint64_t bytes, LANGID language) {
  const ConfirmTexts &c = confirmTexts(language);
  if (bytes < 1024) return std::to_string(bytes) + " " + c.units[0];
  int unit = 1;
  unsigned __int128 divisor = 1024;
  // Stops at the fifth unit, so larger sizes just get a longer number. A size just short of the
  // next unit stays below it: 1048575 bytes show as 1023 of units[1].
  while (unit < 4 && bytes / divisor >= 1024) {
    divisor *= 1024;
    ++unit;
  }
  // Hundredths of the unit, cut; then as many decimals as leave three digits.
  uint64_t hundredths = uint64_t((unsigned __int128)bytes * 100 / divisor);
  uint64_t whole = hundredths / 100, fraction = hundredths % 100;
  std::string text = std::to_string(whole);
  std::string separator = localeText(language, LOCALE_SDECIMAL, ".");
  // 12345 bytes make 1205 hundredths, so whole is 12 and fraction 5, and the text is "12.0". From
  // 100 on there are no decimals.
  if (whole < 10) text += separator + char('0' + fraction / 10) + char('0' + fraction % 10);
  else if (whole < 100) text += separator + char('0' + fraction / 10);
  return text + " " + c.units[unit];
}

}  // namespace shell32::fileops
