// The words of the system menu, one row per language of the user interface. The names of
// the keys after the tab follow the language's keyboards (Strg in German).
#include "user32/system_menu_texts.h"

#include "user32/ui_language.h"

namespace user32 {
namespace {

// Each row lists its strings in the order of the fields of SystemMenuTexts. All of them are plain
// char pointers, so a swapped pair still compiles and puts a wrong word on a command, and a string
// left out at the end becomes null. The '&' marks the letter that picks the item; Chinese adds a
// Latin letter in brackets for it. The two Close texts of a row differ only in the key after the
// tab. Brazilian has a row with its own sublanguage, which differs from the other Portuguese row
// only in the word for Next.
const LanguageRow<SystemMenuTexts> kTexts[] = {
    {LANG_ENGLISH, 0,
     {"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "&Close\tAlt+F4", "&Close\tCtrl+F4", "Nex&t\tCtrl+F6"}},
    {LANG_GERMAN, 0,
     {"&Wiederherstellen", "&Verschieben", "&Größe ändern", "Mi&nimieren", "Ma&ximieren", "&Schließen\tAlt+F4",
      "&Schließen\tStrg+F4", "&Nächstes\tStrg+F6"}},
    {LANG_FRENCH, 0,
     {"&Restaurer", "&Déplacer", "&Taille", "Réd&uire", "&Agrandir", "&Fermer\tAlt+F4", "&Fermer\tCtrl+F4",
      "&Suivant\tCtrl+F6"}},
    {LANG_SPANISH, 0,
     {"&Restaurar", "&Mover", "&Tamaño", "Mi&nimizar", "Ma&ximizar", "&Cerrar\tAlt+F4", "&Cerrar\tCtrl+F4",
      "S&iguiente\tCtrl+F6"}},
    {LANG_ITALIAN, 0,
     {"&Ripristina", "&Sposta", "Ri&dimensiona", "Riduci a &icona", "In&grandisci", "&Chiudi\tAlt+F4",
      "&Chiudi\tCtrl+F4", "Succ&essiva\tCtrl+F6"}},
    {LANG_DUTCH, 0,
     {"&Vorige grootte", "Ver&plaatsen", "&Formaat wijzigen", "&Minimaliseren", "Ma&ximaliseren", "&Sluiten\tAlt+F4",
      "&Sluiten\tCtrl+F4", "V&olgende\tCtrl+F6"}},
    {LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN,
     {"&Restaurar", "&Mover", "&Tamanho", "Mi&nimizar", "Ma&ximizar", "&Fechar\tAlt+F4", "&Fechar\tCtrl+F4",
      "&Próxima\tCtrl+F6"}},
    {LANG_PORTUGUESE, 0,
     {"&Restaurar", "&Mover", "&Tamanho", "Mi&nimizar", "Ma&ximizar", "&Fechar\tAlt+F4", "&Fechar\tCtrl+F4",
      "&Seguinte\tCtrl+F6"}},
    {LANG_CZECH, 0,
     {"&Obnovit", "&Přesunout", "&Velikost", "&Minimalizovat", "Ma&ximalizovat", "&Zavřít\tAlt+F4",
      "&Zavřít\tCtrl+F4", "&Další\tCtrl+F6"}},
    {LANG_HUNGARIAN, 0,
     {"&Előző méret", "Át&helyezés", "&Méretezés", "&Kis méret", "&Teljes méret", "&Bezárás\tAlt+F4",
      "&Bezárás\tCtrl+F4", "Kö&vetkező\tCtrl+F6"}},
    {LANG_POLISH, 0,
     {"&Przywróć", "Prz&enieś", "&Rozmiar", "Mi&nimalizuj", "Ma&ksymalizuj", "&Zamknij\tAlt+F4", "&Zamknij\tCtrl+F4",
      "Nas&tępne\tCtrl+F6"}},
    {LANG_RUSSIAN, 0,
     {"&Восстановить", "&Переместить", "&Размер", "&Свернуть", "Р&азвернуть", "&Закрыть\tAlt+F4",
      "&Закрыть\tCtrl+F4", "С&ледующее\tCtrl+F6"}},
    {LANG_SWEDISH, 0,
     {"&Återställ", "&Flytta", "&Storlek", "&Minimera", "Ma&ximera", "S&täng\tAlt+F4", "S&täng\tCtrl+F4",
      "&Nästa\tCtrl+F6"}},
    {LANG_SLOVENIAN, 0,
     {"&Obnovi", "&Premakni", "&Velikost", "Po&manjšaj", "Pove&čaj", "&Zapri\tAlt+F4", "&Zapri\tCtrl+F4",
      "&Naslednje\tCtrl+F6"}},
    {LANG_CHINESE, 0,
     {"还原(&R)", "移动(&M)", "大小(&S)", "最小化(&N)", "最大化(&X)", "关闭(&C)\tAlt+F4", "关闭(&C)\tCtrl+F4",
      "下一个(&T)\tCtrl+F6"}},
};

}  // namespace

// A new language needs only a row in kTexts, nothing here. The strings are literals: callers may
// keep the pointers but must not free or change them. A caller that wants the word alone has to
// cut it at the tab.
const SystemMenuTexts &systemMenuTexts(LANGID language) { return textsForLanguage(kTexts, language); }

}  // namespace user32
