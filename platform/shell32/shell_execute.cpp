// ShellExecuteA and ShellExecuteExA: a folder opens in the user's file manager, an
// executable runs directly, any other file or a URL opens with the application of its
// freedesktop association. Every program starts from an argument vector (process_spawn),
// so no name can turn into a command.
#include <shlobj.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "kernel32/errors.h"
#include "kernel32/paths.h"
#include "shell32/associations.h"
#include "shell32/command_line.h"
#include "shell32/file_type.h"
#include "shell32/host_paths.h"
#include "shell32/process_spawn.h"

using namespace shell32;

namespace {

struct Request {
  std::string verb;
  std::string file;
  std::string parameters;
  std::string directory;  // Windows path, may be empty
  int show = SW_SHOWNORMAL;
};

// What a request comes to: a program with its arguments, or a failure code.
struct Launch {
  std::vector<std::string> argv;
  DWORD error = ERROR_SUCCESS;
};

Launch failed(DWORD error) { return Launch{{}, error}; }

bool isDriveAbsolute(std::string_view text) {
  return text.size() >= 2 && text[1] == ':';
}
bool isRooted(std::string_view text) {
  return isDriveAbsolute(text) || (!text.empty() && (text[0] == '\\' || text[0] == '/'));
}

// A Windows path (relative ones against `base` when given) as an existing POSIX path, or
// why there is none.
DWORD locate(std::string_view text, const std::string &base, std::string &posix) {
  std::string full(text);
  if (!base.empty() && !isRooted(text)) full = joinPath(base, text);
  kernel32::HostPath path;
  if (DWORD error = kernel32::translatePath(full.c_str(), path); error != ERROR_SUCCESS) return error;
  if (DWORD error = kernel32::findCaseVariant(path); error != ERROR_SUCCESS) return error;
  posix = path.posix;
  return ERROR_SUCCESS;
}

// A URL such as https://example.org; a drive letter and colon is not a scheme.
std::optional<std::string> urlScheme(std::string_view text) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 2) return std::nullopt;
  for (size_t i = 0; i < colon; ++i) {
    char c = text[i];
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return std::nullopt;
  }
  std::string scheme(text.substr(0, colon));
  for (char &c : scheme) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return scheme;
}

// A program file: executable for us and an ELF image or a script with "#!", so that a
// document that merely carries the x bit (as on FAT media) opens as a document.
bool isProgramFile(const std::string &posix) {
  struct stat status;
  if (stat(posix.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || access(posix.c_str(), X_OK) != 0) return false;
  FILE *file = fopen(posix.c_str(), "rb");
  if (!file) return false;
  unsigned char start[4] = {};
  size_t got = fread(start, 1, sizeof start, file);
  fclose(file);
  return (got >= 4 && memcmp(start, "\x7f" "ELF", 4) == 0) || (got >= 2 && start[0] == '#' && start[1] == '!');
}

bool isFolder(const std::string &posix) {
  struct stat status;
  return stat(posix.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool verbOpens(const std::string &verb, bool folder) {
  return verb.empty() || strcasecmp(verb.c_str(), "open") == 0 || (folder && strcasecmp(verb.c_str(), "explore") == 0);
}

Launch withApplication(const std::string &mimeType, const std::string &target) {
  std::optional<DesktopEntry> application = defaultApplicationFor(mimeType);
  if (!application) return failed(ERROR_NO_ASSOCIATION);
  std::optional<std::vector<std::string>> argv = expandExec(*application, {target});
  if (!argv) return failed(ERROR_NO_ASSOCIATION);
  if (argv->front().front() != '/') {
    std::string program = findOnPath(argv->front());
    if (program.empty()) return failed(ERROR_FILE_NOT_FOUND);
    argv->front() = program;
  }
  return Launch{std::move(*argv), ERROR_SUCCESS};
}

Launch program(const std::string &posix, const std::vector<std::string> &arguments) {
  Launch launch{{posix}, ERROR_SUCCESS};
  launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
  return launch;
}

// An existing file or folder.
Launch forExistingTarget(const Request &request, const std::string &posix) {
  bool folder = isFolder(posix);
  if (!verbOpens(request.verb, folder)) return failed(ERROR_NO_ASSOCIATION);
  if (!folder && isProgramFile(posix)) return program(posix, splitArguments(request.parameters));
  return withApplication(mimeTypeOfFile(posix), posix);
}

// A text that names no existing entry: a program on PATH, or a command line whose first
// argument is a program (the Run command's text).
Launch forCommandText(const Request &request, DWORD notFound) {
  std::vector<std::string> words = splitCommandLine(request.file);
  if (words.empty()) return failed(ERROR_FILE_NOT_FOUND);
  if (!verbOpens(request.verb, false)) return failed(ERROR_NO_ASSOCIATION);
  std::string posix;
  DWORD error = words.size() > 1 || words[0] != request.file ? locate(words[0], request.directory, posix) : notFound;
  if (error != ERROR_SUCCESS) {
    posix = findOnPath(words[0]);
    if (posix.empty()) return failed(words.size() > 1 || words[0] != request.file ? error : notFound);
  }
  if (!isProgramFile(posix)) {
    // A quoted document or folder alone opens as if it had been named without quotes.
    if (words.size() == 1) return forExistingTarget(request, posix);
    return failed(isFolder(posix) ? ERROR_ACCESS_DENIED : ERROR_BAD_FORMAT);
  }
  std::vector<std::string> arguments(words.begin() + 1, words.end());
  for (std::string &word : splitArguments(request.parameters)) arguments.push_back(std::move(word));
  return program(posix, arguments);
}

Launch plan(const Request &request) {
  if (request.file.empty()) return failed(ERROR_FILE_NOT_FOUND);
  if (std::optional<std::string> scheme = urlScheme(request.file)) {
    if (!verbOpens(request.verb, false)) return failed(ERROR_NO_ASSOCIATION);
    return withApplication("x-scheme-handler/" + *scheme, request.file);
  }
  std::string posix;
  DWORD error = locate(request.file, request.directory, posix);
  if (error == ERROR_SUCCESS) return forExistingTarget(request, posix);
  // Quotes and blanks make a command text no valid name: then it is a program and arguments.
  if (error == ERROR_INVALID_NAME) error = ERROR_FILE_NOT_FOUND;
  if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return failed(error);
  return forCommandText(request, error);
}

// The folder the program starts in: the request's, else our current directory.
DWORD workingFolder(const Request &request, std::string &posix) {
  if (!request.directory.empty()) {
    DWORD error = locate(request.directory, {}, posix);
    if (error == ERROR_SUCCESS && !isFolder(posix)) error = ERROR_DIRECTORY;
    return error == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : error;
  }
  char current[MAX_PATH];
  DWORD length = GetCurrentDirectoryA(sizeof current, current);
  if (length == 0 || length >= sizeof current || locate(current, {}, posix) != ERROR_SUCCESS) posix.clear();
  return ERROR_SUCCESS;
}

DWORD execute(const Request &request) {
  std::string directory;
  if (DWORD error = workingFolder(request, directory); error != ERROR_SUCCESS) return error;
  Launch launch = plan(request);
  if (launch.error != ERROR_SUCCESS) return launch.error;
  int error = spawnProgram(launch.argv, directory, request.show);
  if (error == ENOEXEC) return ERROR_BAD_FORMAT;
  return error == 0 ? ERROR_SUCCESS : kernel32::win32ErrorFromErrno(error);
}

// The documented result of ShellExecuteA for a failure: the small Win32 codes are their
// own results; the others have SE_ERR_ numbers.
INT_PTR shellResultOf(DWORD error) {
  switch (error) {
    case ERROR_NO_ASSOCIATION: return SE_ERR_NOASSOC;
    case ERROR_DIRECTORY: return SE_ERR_PNF;
    case ERROR_SHARING_VIOLATION: return SE_ERR_SHARE;
    default: return error > 0 && error <= 32 ? static_cast<INT_PTR>(error) : SE_ERR_ACCESSDENIED;
  }
}

constexpr INT_PTR kSuccessResult = 42;

std::string textOf(LPCSTR text) { return text ? text : ""; }

}  // namespace

extern "C" {

BOOL WINAPI ShellExecuteExA(SHELLEXECUTEINFOA *info) {
  if (!info || info->cbSize != sizeof(SHELLEXECUTEINFOA)) return kernel32::failWith(ERROR_INVALID_PARAMETER);
  info->hProcess = nullptr;
  Request request{textOf(info->lpVerb), textOf(info->lpFile), textOf(info->lpParameters), textOf(info->lpDirectory),
                  info->nShow};
  if ((info->fMask & SEE_MASK_IDLIST) && info->lpIDList) {
    char path[MAX_PATH];
    // An item with no file behind it (Computer, Trash) has nothing to start.
    if (!SHGetPathFromIDListA(static_cast<LPCITEMIDLIST>(info->lpIDList), path)) {
      info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_NOASSOC));
      return kernel32::failWith(ERROR_NO_ASSOCIATION);
    }
    request.file = path;
  }
  DWORD error = execute(request);
  if (error != ERROR_SUCCESS) {
    info->hInstApp = reinterpret_cast<HINSTANCE>(shellResultOf(error));
    return kernel32::failWith(error);
  }
  info->hInstApp = reinterpret_cast<HINSTANCE>(kSuccessResult);
  return TRUE;
}

HINSTANCE WINAPI ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                               INT nShowCmd) {
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.hwnd = hwnd;
  info.lpVerb = lpOperation;
  info.lpFile = lpFile;
  info.lpParameters = lpParameters;
  info.lpDirectory = lpDirectory;
  info.nShow = nShowCmd;
  ShellExecuteExA(&info);
  return info.hInstApp;
}

}  // extern "C"
