// An Explorer-style hook (OFN_EXPLORER with OFN_ENABLEHOOK): the procedure of an empty child
// dialog of the open and save dialog, told of its events with WM_NOTIFY (CDN_*); the dialog
// answers the CDM_ messages the hook sends it.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <string>

namespace comdlg32 {

// The child dialog of the caller's hook; null when the request has none.
HWND createHookChild(HWND dialog, OPENFILENAMEA &request);

// Sends the notification `code` to the hook child; returns its DWLP_MSGRESULT (nonzero
// refuses a CDN_FILEOK).
LRESULT notifyHookChild(HWND child, HWND dialog, OPENFILENAMEA &request, UINT code, const std::string &file = "");

// A CDM_ answer of text into the caller's buffer of `size` characters: the length with its
// NUL, or the size needed when it does not fit.
LRESULT answerText(const std::string &text, WPARAM size, LPARAM buffer);

}  // namespace comdlg32
