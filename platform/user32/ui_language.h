// Tables of texts by user interface language, shared by the platform's own menus: one row
// a language, picked for GetUserDefaultUILanguage.
#pragma once
#include <windows.h>

#include <cstddef>

namespace user32 {

template <typename Texts>
struct LanguageRow {
  WORD primary;
  WORD sub;  // 0: any sub-language without a row of its own
  Texts texts;
};

// The texts of the language's row, else of its primary language's, else of the first row.
template <typename Texts, size_t N>
const Texts &textsForLanguage(const LanguageRow<Texts> (&rows)[N], LANGID language) {
  for (const LanguageRow<Texts> &row : rows)
    if (row.primary == PRIMARYLANGID(language) && row.sub == SUBLANGID(language)) return row.texts;
  for (const LanguageRow<Texts> &row : rows)
    if (row.primary == PRIMARYLANGID(language) && row.sub == 0) return row.texts;
  return rows[0].texts;
}

}  // namespace user32
