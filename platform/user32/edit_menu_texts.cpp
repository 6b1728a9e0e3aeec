// The words of the edit control's context menu, one row per language of the user interface.
#include "user32/edit_menu.h"
#include "user32/ui_language.h"

namespace user32 {
namespace {

// Each row holds a primary language, a sublanguage and the six strings in the field order of
// EditMenuTexts. The fields are filled by position, so two swapped strings still compile and put
// the wrong label on a command. An & underlines the letter that picks the item from the keyboard;
// the Chinese row adds a Latin letter in parentheses for it. The two Portuguese rows differ only
// in undo and delete.
const LanguageRow<EditMenuTexts> kTexts[] = {
    {LANG_ENGLISH, 0, {"&Undo", "Cu&t", "&Copy", "&Paste", "&Delete", "Select &All"}},
    {LANG_GERMAN, 0, {"&Rückgängig", "&Ausschneiden", "&Kopieren", "&Einfügen", "&Löschen", "Alles &markieren"}},
    {LANG_FRENCH, 0, {"&Annuler", "&Couper", "Co&pier", "C&oller", "&Supprimer", "&Sélectionner tout"}},
    {LANG_SPANISH, 0, {"&Deshacer", "Cor&tar", "&Copiar", "&Pegar", "&Eliminar", "Seleccionar &todo"}},
    {LANG_ITALIAN, 0, {"&Annulla", "&Taglia", "&Copia", "&Incolla", "&Elimina", "&Seleziona tutto"}},
    {LANG_DUTCH, 0, {"&Ongedaan maken", "K&nippen", "&Kopiëren", "&Plakken", "&Verwijderen", "&Alles selecteren"}},
    {LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN,
     {"&Desfazer", "Recor&tar", "&Copiar", "C&olar", "&Excluir", "Selecionar &tudo"}},
    {LANG_PORTUGUESE, 0, {"An&ular", "Cor&tar", "&Copiar", "C&olar", "&Eliminar", "Selecionar &tudo"}},
    {LANG_CZECH, 0, {"&Zpět", "Vyj&mout", "&Kopírovat", "V&ložit", "&Odstranit", "Vybr&at vše"}},
    {LANG_HUNGARIAN, 0, {"&Visszavonás", "&Kivágás", "&Másolás", "&Beillesztés", "&Törlés", "Az összes kijelö&lése"}},
    {LANG_POLISH, 0, {"&Cofnij", "W&ytnij", "&Kopiuj", "&Wklej", "&Usuń", "Zaznacz &wszystko"}},
    {LANG_RUSSIAN, 0, {"&Отменить", "&Вырезать", "&Копировать", "Вст&авить", "&Удалить", "Выделить &все"}},
    {LANG_SWEDISH, 0, {"&Ångra", "Klipp &ut", "&Kopiera", "Klistra &in", "&Ta bort", "&Markera allt"}},
    {LANG_SLOVENIAN, 0, {"&Razveljavi", "&Izreži", "&Kopiraj", "&Prilepi", "Iz&briši", "Izberi &vse"}},
    {LANG_CHINESE, 0, {"撤销(&U)", "剪切(&T)", "复制(&C)", "粘贴(&P)", "删除(&D)", "全选(&A)"}},
};

}  // namespace

// buildMenu asks for the texts anew each time a menu opens and hands the strings to AppendMenuA as
// they stand.
const EditMenuTexts &editMenuTexts(LANGID language) { return textsForLanguage(kTexts, language); }

}  // namespace user32
