// The dialogs of SHFileOperation: the confirmation before a delete, and a session that runs
// the engine on a worker thread while this thread shows its progress (after about a second),
// answers Cancel at once and puts the engine's questions and failures to the user.
#pragma once
#include <shellapi.h>

#include <functional>
#include <string>
#include <vector>

#include "shell32/file_engine.h"

namespace shell32::fileops {

// Asks whether the items (drive paths) may be deleted or moved to the trash.
bool confirmDeletion(HWND owner, const std::vector<std::string> &paths, bool folder, bool toTrash);

// Runs work(ui) on a worker thread; the flags silence the parts they name. `several`: more
// than one item is worked on (several sources, or a folder), so questions offer "to all".
Outcome runWithDialogs(HWND owner, Verb verb, FILEOP_FLAGS flags, bool several,
                       const std::function<Outcome(OperationUi &)> &work);

// The shell's answers when no dialog may be shown: yes to every question under
// FOF_NOCONFIRMATION, a stop at the first failure.
class SilentUi : public OperationUi {
 public:
  bool progress(std::string_view, uint64_t, uint64_t) override { return true; }
  Reply replaceFile(std::string_view, std::string_view) override { return Reply::YesToAll; }
  Reply mergeFolder(std::string_view) override { return Reply::YesToAll; }
  Reply readOnlyFile(ReadOnlyAct, std::string_view, std::string_view) override { return Reply::YesToAll; }
  ErrorReply failed(std::string_view, DWORD) override { return ErrorReply::Stop; }
};

}  // namespace shell32::fileops
