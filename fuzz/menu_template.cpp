// Menu templates (MENU and MENUEX) of any bytes.
#include <cstddef>
#include <cstdint>

#include "user32/menu_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  (void)user32::parseMenuTemplate({data, size});
  return 0;
}
