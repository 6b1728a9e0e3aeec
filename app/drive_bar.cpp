// The drive bar: the "Shell" button and one button per logical drive, built from the drive
// list of the moment and rebuilt on demand.
#include "app/bars.h"
#include "resources/resource.h"

namespace {

enum DriveImage { ImageShell = 0, ImageRemovable = 1, ImageFixed = 2, ImageCdRom = 3, ImageRemote = 4, ImageRamDisk = 5 };

int driveImage(const char *rootText) {
  switch (GetDriveTypeA(rootText)) {
    case DRIVE_REMOVABLE: return ImageRemovable;
    case DRIVE_REMOTE: return ImageRemote;
    case DRIVE_CDROM: return ImageCdRom;
    case DRIVE_RAMDISK: return ImageRamDisk;
    default: return ImageFixed;
  }
}

void insertButton(int position, int image, int command, INT_PTR text) {
  TBBUTTON button = {};
  button.iBitmap = image;
  button.idCommand = command;
  button.fsState = TBSTATE_ENABLED;
  button.fsStyle = TBSTYLE_BUTTON;
  button.iString = text;
  SendMessageA(app.driveBar, TB_INSERTBUTTONA, position, reinterpret_cast<LPARAM>(&button));
}

// Reads the drive roots into AppState.driveStrings; an empty list when they do not fit.
void readDriveStrings() {
  DWORD length = GetLogicalDriveStringsA(sizeof app.driveStrings, app.driveStrings);
  if (length == 0 || length >= sizeof app.driveStrings) {
    app.driveStrings[0] = '\0';
    app.driveStrings[1] = '\0';
  }
}

}  // namespace

void constructDriveBar() {
  readDriveStrings();
  app.driveBar = CreateToolbarEx(app.frameWindow, WS_CHILD | WS_VISIBLE | TBSTYLE_LIST | CCS_NOMOVEY, IDC_DRIVE_BAR,
                                 6, app.instance, IDB_DRIVES, nullptr, 0, 16, 13, 16, 13, sizeof(TBBUTTON));
  // TB_ADDSTRING takes a list of texts ended by an empty one.
  char shellText[TextBufferSize + 1];
  fetchResourceText(shellText, IDS_SHELL);
  shellText[lstrlenA(shellText) + 1] = '\0';
  SendMessageA(app.driveBar, TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(shellText));
  insertButton(1, ImageShell, IDM_SHELL_BUTTON, 0);

  SendMessageA(app.driveBar, TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(app.driveStrings));
  int k = 0;
  for (const char *root = app.driveStrings; *root; root += lstrlenA(root) + 1, ++k)
    insertButton(k + 2, driveImage(root), IDM_FIRST_DRIVE + k, k + 1);
}

void recreateDriveBar() {
  DestroyWindow(app.driveBar);
  app.driveBar = nullptr;
  constructDriveBar();
  RECT client = {};
  GetClientRect(app.frameWindow, &client);
  SendMessageA(app.frameWindow, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}
