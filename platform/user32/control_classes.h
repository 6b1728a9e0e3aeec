// Registration of the built-in control and dialog classes.
#pragma once

namespace user32 {

// Registers "Button", "Static", "Edit", "ListBox", "ComboBox", "ComboLBox", "ScrollBar" and
// the dialog class "#32770"; safe to call more than once.
void registerControlClasses();

void registerButtonClass();
void registerStaticClass();
void registerEditClass();
void registerListBoxClass();
void registerComboBoxClass();
void registerScrollBarClass();
void registerDialogClass();

}  // namespace user32
