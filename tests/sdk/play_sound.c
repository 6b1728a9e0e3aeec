/* A C program that plays sounds as the SDK shows: mmsystem.h after windows.h, and the
   winmm library asked for by a pragma. On the headless screen there is no sound device,
   so a sound that exists fails as on Windows without a sound card; stopping succeeds. */
#include <windows.h>
#include <mmsystem.h>
#pragma comment(lib, "winmm.lib")

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  int failures = 0;
  DWORD start = timeGetTime();
  UNREFERENCED_PARAMETER(instance);
  UNREFERENCED_PARAMETER(previous);
  UNREFERENCED_PARAMETER(commandLine);
  UNREFERENCED_PARAMETER(show);

  if (PlaySound(TEXT("SystemAsterisk"), NULL, SND_ALIAS | SND_ASYNC)) ++failures;
  if (PlaySound(TEXT("no such sound.wav"), NULL, SND_FILENAME | SND_NODEFAULT)) ++failures;
  if (sndPlaySound(TEXT("SystemHand"), SND_ASYNC | SND_NODEFAULT)) ++failures;
  if (!PlaySound(NULL, NULL, 0)) ++failures;
  if (!PlaySound(NULL, NULL, SND_PURGE)) ++failures;
  if (!MessageBeep(MB_ICONEXCLAMATION)) ++failures;
  if (timeGetTime() - start > 10000) ++failures;
  return failures;
}
