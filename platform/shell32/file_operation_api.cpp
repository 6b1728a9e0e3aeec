// SHFileOperationA: the request read from the structure, the deletion confirmed, the engine
// run with the dialogs the flags leave, and the shell's results.
#include <shellapi.h>

#include "shell32/file_dialogs.h"
#include "shell32/file_request.h"
#include "shell32/host_paths.h"
#include "shell32/name_mappings.h"

using namespace shell32::fileops;

namespace {

// Only all three flags together leave nothing to show. FOF_SILENT alone hides the progress, but
// questions and failures still need the dialogs.
bool needsDialogs(FILEOP_FLAGS flags) {
  constexpr FILEOP_FLAGS quiet = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
  return (flags & quiet) != quiet;
}

// The paths as the user knows them; one without a Windows form is shown as its POSIX path.
std::vector<std::string> shownSources(const Request &request) {
  std::vector<std::string> paths;
  for (const Item &item : request.items) {
    std::string path = shell32::windowsPathOf(item.from);
    paths.push_back(path.empty() ? item.from : path);
  }
  return paths;
}

}  // namespace

extern "C" int WINAPI SHFileOperationA(LPSHFILEOPSTRUCTA op) {
  if (!op) return ERROR_INVALID_PARAMETER;
  // Both results are reset before the first return that can follow, so a refused request leaves no
  // stale handle behind.
  op->fAnyOperationsAborted = FALSE;
  op->hNameMappings = nullptr;
  Request request;
  if (DWORD code = buildRequest(*op, request)) return int(code);
  bool deletion = request.verb == Verb::Delete || request.verb == Verb::Trash;
  if (deletion && !(op->fFlags & FOF_NOCONFIRMATION) && !request.items.empty() &&
      !confirmDeletion(op->hwnd, shownSources(request), request.folders, request.verb == Verb::Trash)) {
    op->fAnyOperationsAborted = TRUE;
    return int(DE_OPCANCELLED);
  }
  // Captures the request by reference, so it must not be run after this function has returned.
  auto work = [&](OperationUi &ui) { return runOperation(request.verb, request.items, ui, request.options); };
  Outcome outcome;
  if (needsDialogs(op->fFlags)) {
    bool several = request.items.size() > 1 || request.folders;
    outcome = runWithDialogs(op->hwnd, request.verb, op->fFlags, several, work);
  } else {
    SilentUi silent;
    outcome = work(silent);
  }
  op->fAnyOperationsAborted = outcome.aborted;
  // The mappings are made only on request, because the caller then has to free the handle with
  // SHFreeNameMappings.
  if (op->fFlags & FOF_WANTMAPPINGHANDLE) op->hNameMappings = shell32::makeNameMappings(outcome.renamed);
  return int(outcome.result);
}
