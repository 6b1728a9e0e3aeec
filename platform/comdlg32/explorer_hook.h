// The child dialog of an Explorer-style request (OFN_EXPLORER with OFN_ENABLEHOOK or a template
// of the caller's): its controls go below the dialog's own, and the hook is its procedure,
// told of the dialog's events with WM_NOTIFY (CDN_*); the dialog answers the CDM_ messages
// the hook sends it.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <string>

namespace comdlg32 {

// The child dialog, placed below the dialog's controls, which grows to hold it; null when
// the request has none (or its template cannot be made).
HWND createHookChild(HWND dialog, OPENFILENAMEA &request);

// Sends the notification `code` to the hook child; returns its DWLP_MSGRESULT (nonzero
// refuses a CDN_FILEOK).
LRESULT notifyHookChild(HWND child, HWND dialog, OPENFILENAMEA &request, UINT code, const std::string &file = "");

// A CDM_ answer of text into the caller's buffer of `size` characters: the length with its
// NUL, or the size needed when it does not fit.
LRESULT answerText(const std::string &text, WPARAM size, LPARAM buffer);

}  // namespace comdlg32
