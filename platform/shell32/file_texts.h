// The words of the file operations' dialogs in the user's UI language.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace shell32::fileops {

struct OperationTexts {
  const char *copying, *moving, *deleting, *trashing;
  const char *cancel, *yes, *yesToAll, *no, *retry, *skip;
  const char *confirmFileDelete, *confirmFolderDelete, *confirmMultipleDelete;
  const char *deleteFile, *deleteFolder, *deleteItems, *trashItem, *trashItems;
  const char *confirmReplace, *confirmMerge, *mergeFolder;
  const char *errorCopying, *errorMoving, *errorDeleting, *errorRenaming;
  const char *cannotCopy, *cannotMove, *cannotDelete, *cannotRename;
};

struct ConfirmTexts {
  const char *noToAll;
  const char *replaceIntro, *replaceReadOnlyIntro, *replaceExisting, *withThisOne, *modifiedOn;
  const char *confirmMove;
  const char *readOnlyDelete, *readOnlyTrash, *readOnlyMove;
  const char *units[5];  // bytes, kilo-, mega-, giga- and terabytes
};

struct ReasonTexts {
  const char *accessDenied, *diskFull, *invalidName, *pathTooLong, *notFound, *pathNotFound, *sameFile,
      *destinationInside, *rootFolder, *folderOntoFile, *fileOntoFolder, *otherFileSystem, *entryChanged,
      *alreadyExists, *ioError, *writeProtected, *notEmpty;
};

// The texts of the language, English where the program has none of it.
const OperationTexts &operationTexts(LANGID language);
const ConfirmTexts &confirmTexts(LANGID language);
const ReasonTexts &reasonTexts(LANGID language);

// Why an item failed, in words; the system's own text for a code without ours.
std::string failureReason(DWORD code, LANGID language);

// `pattern` with each "%s" replaced by the next argument, taken as plain text.
std::string filled(std::string_view pattern, std::string_view first, std::string_view second = {});

// Which of the program's languages a language id stands for, as an index into the tables
// (0 English, then German, French, Spanish, Italian, Dutch, Brazilian and European
// Portuguese, Czech, Hungarian, Polish, Russian, Swedish, Slovenian, Chinese).
size_t languageIndex(LANGID language);

}  // namespace shell32::fileops
