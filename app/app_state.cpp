/*
 * Defines the shared state; app.instance must be set before strings load.
 */
#include "app/app_state.h"

AppState app;

char *fetchResourceText(char *buffer, UINT id) {
  buffer[0] = '\0';
  LoadStringA(app.instance, id, buffer, TextBufferSize);
  return buffer;
}
