// The context menu's commands that start programs: an application of the item's type, and
// a terminal in a folder. Programs start from argument vectors, never through a shell.
#include <cerrno>

#include "kernel32/errors.h"
#include "shell32/associations.h"
#include "shell32/command_line.h"
#include "shell32/file_type.h"
#include "shell32/host_paths.h"
#include "shell32/menu_commands.h"
#include "shell32/process_spawn.h"

namespace shell32 {

namespace {

HRESULT spawned(int error) {
  return error == 0 ? S_OK : HRESULT_FROM_WIN32(kernel32::win32ErrorFromErrno(error));
}

}  // namespace

std::vector<DesktopEntry> applicationsForTarget(const MenuTarget &target) {
  std::string posix = posixPathOf(target.filePath());
  if (posix.empty()) return {};
  return applicationsFor(mimeTypeOfFile(posix));
}

HRESULT openTargetWith(const DesktopEntry &application, const MenuTarget &target, int showCommand) {
  std::string posix = posixPathOf(target.filePath());
  if (posix.empty()) return E_FAIL;
  std::optional<std::vector<std::string>> argv = expandExec(application, {posix});
  if (!argv || argv->empty()) return HRESULT_FROM_WIN32(ERROR_NO_ASSOCIATION);
  if (argv->front().front() != '/') {
    std::string program = findOnPath(argv->front());
    if (program.empty()) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    argv->front() = program;
  }
  return spawned(spawnProgram(*argv, {}, showCommand));
}

std::string installedTerminal() {
  // The system's choice first, then the terminals of the common desktops.
  for (const char *name : {"x-terminal-emulator", "gnome-terminal", "konsole", "xfce4-terminal", "mate-terminal",
                           "lxterminal", "kitty", "alacritty", "foot", "xterm"}) {
    std::string path = findOnPath(name);
    if (!path.empty()) return path;
  }
  return {};
}

HRESULT openTerminalIn(const MenuTarget &target, int showCommand) {
  std::string terminal = installedTerminal(), folder = posixPathOf(target.filePath());
  if (terminal.empty() || folder.empty()) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  return spawned(spawnProgram({terminal}, folder, showCommand));
}

}  // namespace shell32
