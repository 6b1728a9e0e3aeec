/*
 * Keeps one capture slot for the whole program: setting a sink replaces or clears the earlier one,
 * and a run is passed on only if its device context matches and its text is not empty.
 */
#include "gdi32/text_capture.h"

namespace gdi {
namespace {

struct Capture {
  HDC dc = nullptr;
  TextSink sink = nullptr;
  void *context = nullptr;
};

Capture &active() {
  static Capture capture;
  return capture;
}

}  // namespace

void setTextCapture(HDC dc, TextSink sink, void *context) {
  active() = sink ? Capture{dc, sink, context} : Capture{};
}

void captureText(HDC dc, int x, int y, const char *text, int length) {
  const Capture &c = active();
  if (c.sink && c.dc == dc && text && length > 0) c.sink(c.context, x, y, text, length);
}

}  // namespace gdi
