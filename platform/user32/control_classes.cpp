/*
 * Registers each built-in window class through its own function; a static flag turns later calls
 * away.
 */
#include "user32/control_classes.h"

namespace user32 {

void registerControlClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  registerButtonClass();
  registerStaticClass();
  registerEditClass();
  registerListBoxClass();
  registerComboBoxClass();
  registerScrollBarClass();
  registerDialogClass();
}

}  // namespace user32
