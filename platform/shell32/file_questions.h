// The boxes in which the file operations put their questions to the user, in the UI
// language: a delete, a replacement with both files described, a merge of folders, a
// read-only file, a failure. Each returns the id of the button chosen.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell32/file_engine.h"

namespace shell32::fileops {

// Buttons beside IDYES, IDNO, IDRETRY and IDCANCEL.
constexpr int yesToAllId = 20, skipId = 21, noToAllId = 22;

// The answer a question's button stands for; Cancel for any other id.
Reply replyOf(int id);

// What the user reads for a POSIX path: its drive path where a drive holds it.
std::string shownPath(std::string_view posix);

// Asks whether the items (drive paths) may be deleted or moved to the trash.
int askDeletion(HWND owner, const std::vector<std::string> &paths, bool folder, bool toTrash);
// `several`: more than one item is worked on, so the "to all" answers are offered.
int askReplace(HWND owner, std::string_view target, std::string_view source, bool readOnly, bool several);
int askMerge(HWND owner, std::string_view target, bool several);
int askReadOnly(HWND owner, ReadOnlyAct act, std::string_view path, bool several);
// Retry, Skip or Cancel for `path`, which failed with `error` while the verb was done.
int askAfterFailure(HWND owner, Verb verb, std::string_view path, DWORD error);

// The size of a file as the shell writes it, in the language's words and decimal sign:
// "512 bytes", "1.46 KB", "12.3 MB"; three digits, cut rather than rounded up.
std::string byteSizeText(uint64_t bytes, LANGID language);

}  // namespace shell32::fileops
