// Display names of shell items, and the three forms of the shell's STRRET results.
#include <stdlib.h>
#include <string.h>

#include "app/app_state.h"
#include "tree/paths.h"

namespace {

// Copies narrow text of at most `available` bytes, cut and terminated to fit `out`.
void copyNarrow(const char *text, size_t available, char *out, int outLength) {
  // Bounded by `available`, so a fixed array without a terminator is not read past its end.
  size_t length = strnlen(text, available);
  // One byte is kept for the terminator: an outLength of 260 leaves room for 259. outLength must
  // be at least 1, or the subtraction wraps around.
  size_t room = static_cast<size_t>(outLength) - 1;
  if (length > room) length = room;
  memcpy(out, text, length);
  out[length] = 0;
}

// MultiByteToWideChar with a length of -1 needs terminated text, which the source may not be
// within `available`, so a terminated copy is converted instead. When that copy cannot be
// allocated, `out` becomes empty.
void narrowToWide(const char *text, size_t available, WCHAR *out, int outLength) {
  size_t length = strnlen(text, available);
  char *terminated = static_cast<char *>(malloc(length + 1));
  if (!terminated) {
    out[0] = 0;
    return;
  }
  memcpy(terminated, text, length);
  terminated[length] = 0;
  if (MultiByteToWideChar(CP_ACP, 0, terminated, -1, out, outLength) == 0) {
    // Too long for the buffer: the part that fits, terminated.
    int needed = MultiByteToWideChar(CP_ACP, 0, terminated, -1, nullptr, 0);
    // A text too long for `out` is converted whole first and then cut, as the failed call gives no
    // usable partial result.
    WCHAR *whole = needed > 0 ? static_cast<WCHAR *>(malloc(sizeof(WCHAR) * needed)) : nullptr;
    out[0] = 0;
    if (whole && MultiByteToWideChar(CP_ACP, 0, terminated, -1, whole, needed) > 0) {
      memcpy(out, whole, sizeof(WCHAR) * (outLength - 1));
      out[outLength - 1] = 0;
    }
    free(whole);
  }
  free(terminated);
}

const char *offsetText(LPCITEMIDLIST itemId, UINT offset) { return reinterpret_cast<const char *>(itemId) + offset; }

}  // namespace

// An outLength of zero or less writes nothing, and an unknown uType leaves `out` as it was.
void strRetToNarrow(const STRRET *strret, LPCITEMIDLIST itemId, char *out, int outLength) {
  if (outLength <= 0) return;
  switch (strret->uType) {
    case STRRET_WSTR:
      if (WideCharToMultiByte(CP_ACP, 0, strret->pOleStr, -1, out, outLength, nullptr, nullptr) == 0) {
        // Too long for the buffer: the part that fits, terminated.
        int needed = WideCharToMultiByte(CP_ACP, 0, strret->pOleStr, -1, nullptr, 0, nullptr, nullptr);
        char *whole = needed > 0 ? static_cast<char *>(malloc(needed)) : nullptr;
        out[0] = 0;
        if (whole && WideCharToMultiByte(CP_ACP, 0, strret->pOleStr, -1, whole, needed, nullptr, nullptr) > 0)
          copyNarrow(whole, static_cast<size_t>(needed), out, outLength);
        free(whole);
      }
      break;
    case STRRET_OFFSET:
      // The text lies inside the item id itself, so `itemId` must be the id the STRRET was
      // obtained for. Its length is not given, so its terminator ends it.
      copyNarrow(offsetText(itemId, strret->uOffset), SIZE_MAX, out, outLength);
      break;
    case STRRET_CSTR:
      copyNarrow(strret->cStr, sizeof strret->cStr, out, outLength);
      break;
    default:
      break;
  }
}

void strRetToWide(const STRRET *strret, LPCITEMIDLIST itemId, WCHAR *out, int outLength) {
  if (outLength <= 0) return;
  switch (strret->uType) {
    case STRRET_WSTR: {
      // Stops one short of outLength so that the terminator always has a place.
      int length = 0;
      while (length < outLength - 1 && strret->pOleStr[length]) ++length;
      memcpy(out, strret->pOleStr, sizeof(WCHAR) * length);
      out[length] = 0;
      break;
    }
    case STRRET_OFFSET:
      narrowToWide(offsetText(itemId, strret->uOffset), SIZE_MAX, out, outLength);
      break;
    case STRRET_CSTR:
      narrowToWide(strret->cStr, sizeof strret->cStr, out, outLength);
      break;
    default:
      break;
  }
}

// Only the STRRET_WSTR form holds a separate allocation; the other two keep their text in the item
// id or in the structure. Call this after the text has been copied out.
void freeStrRet(STRRET *strret) {
  if (strret->uType != STRRET_WSTR) return;
  app.shellAllocator->Free(strret->pOleStr);
  strret->pOleStr = nullptr;
}

// On failure `out` becomes an empty text and the shell's error is returned, so callers may use
// either as the sign.
HRESULT shellItemName(IShellFolder *folder, LPCITEMIDLIST itemId, DWORD flags, char *out, int outLength) {
  STRRET strret;
  memset(&strret, 0, sizeof strret);
  HRESULT result = folder->GetDisplayNameOf(itemId, flags, &strret);
  if (FAILED(result)) {
    if (outLength > 0) out[0] = 0;
    return result;
  }
  strRetToNarrow(&strret, itemId, out, outLength);
  freeStrRet(&strret);
  return result;
}

// `out` must hold MAX_PATH characters, since no length is passed in.
HRESULT parsingName(IShellFolder *folder, LPCITEMIDLIST itemId, char *out) {
  return shellItemName(folder, itemId, SHGDN_FORPARSING, out, MAX_PATH);
}

// Stays in wide characters throughout, so names that the ANSI code page cannot express survive;
// absoluteItemId parses this text again.
HRESULT parsingNameWide(IShellFolder *folder, LPCITEMIDLIST itemId, WCHAR *out) {
  STRRET strret;
  memset(&strret, 0, sizeof strret);
  HRESULT result = folder->GetDisplayNameOf(itemId, SHGDN_FORPARSING, &strret);
  if (FAILED(result)) {
    out[0] = 0;
    return result;
  }
  strRetToWide(&strret, itemId, out, MAX_PATH);
  freeStrRet(&strret);
  return result;
}
