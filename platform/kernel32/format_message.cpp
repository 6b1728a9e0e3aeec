// FormatMessageA: system texts or a caller's string, with %1..%99 inserts (optionally
// "%1!printf-spec!"), the escapes %0 %n %% %. %! %space %t %r, and line-width control.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kernel32/system_messages.h"
#include "kernel32/user_locale.h"

namespace kernel32 {
namespace {

constexpr DWORD largestInsert = 99;

// The language of system texts: an explicit language id, else the user's messages locale.
bool messageLanguageFor(DWORD languageId, MessageLanguage &language) {
  WORD primary = PRIMARYLANGID(LANGID(languageId));
  if (primary == LANG_NEUTRAL) {
    const char *name = userLocale(LocaleCategory::Messages).getLanguage();
    language = strcmp(name, "de") == 0 ? MessageLanguage::German : MessageLanguage::English;
    return true;
  }
  if (primary == LANG_ENGLISH) language = MessageLanguage::English;
  else if (primary == LANG_GERMAN) language = MessageLanguage::German;
  else return false;
  return true;
}

struct Arguments {
  bool isArray;
  const DWORD_PTR *array;
  va_list *list;
  std::vector<DWORD_PTR> fetched;  // from the va_list, in order, as far as inserts need

  DWORD_PTR at(DWORD index) {
    if (isArray) return array[index - 1];
    if (fetched.size() < index) {
      va_list copy;
      va_copy(copy, *list);
      fetched.clear();
      for (DWORD i = 0; i < index; ++i) fetched.push_back(va_arg(copy, DWORD_PTR));
      va_end(copy);
    }
    return fetched[index - 1];
  }
};

template <class Value>
std::string printed(const std::string &format, Value value) {
  int length = snprintf(nullptr, 0, format.c_str(), value);
  if (length <= 0) return {};
  std::string out(size_t(length) + 1, '\0');
  snprintf(out.data(), out.size(), format.c_str(), value);
  out.pop_back();
  return out;
}

// Flags, a width and a precision of at most four digits, and one conversion: the conversion
// comes from the caller's text and must never reach printf as anything else.
bool isSafeSpec(const std::string &spec) {
  size_t i = spec.find_first_not_of("-+ #0");
  if (i == std::string::npos) return false;
  auto digits = [&](size_t &at) {
    size_t start = at;
    while (at < spec.size() && spec[at] >= '0' && spec[at] <= '9') ++at;
    return at - start <= 4;
  };
  if (!digits(i)) return false;
  if (i < spec.size() && spec[i] == '.' && !digits(++i)) return false;
  return i + 1 == spec.size() && strchr("sScdiuxXop", spec[i]);
}

// One insert's text by its printf spec (without the '%'); "s" when none was given.
std::string formatInsert(std::string spec, DWORD_PTR value) {
  bool wide64 = false;
  for (const char *marker : {"I64", "ll"}) {
    size_t at = spec.find(marker);
    if (at != std::string::npos) {
      spec.erase(at, strlen(marker));
      wide64 = true;
    }
  }
  // Size prefixes go: Windows' long is 32 bits, so "l" means the plain integer here.
  for (size_t at; (at = spec.find_first_of("lhwIz")) != std::string::npos;) spec.erase(at, 1);
  if (spec.empty()) spec = "s";
  if (!isSafeSpec(spec)) return {};
  char type = spec.back();
  std::string format = "%" + spec;
  switch (type) {
  case 'S':
    format.back() = 's';
    [[fallthrough]];
  case 's': {
    const char *text = reinterpret_cast<const char *>(value);
    return printed(format, text ? text : "(null)");
  }
  case 'c': return printed(format, int(value));
  case 'd':
  case 'i':
    if (!wide64) return printed(format, int(int32_t(value)));
    format.insert(format.size() - 1, "ll");
    return printed(format, (long long)int64_t(value));
  case 'u':
  case 'x':
  case 'X':
  case 'o':
    if (!wide64) return printed(format, unsigned(uint32_t(value)));
    format.insert(format.size() - 1, "ll");
    return printed(format, (unsigned long long)uint64_t(value));
  case 'p': return printed("%p", reinterpret_cast<void *>(value));
  default: return {};
  }
}

// Expands inserts and escapes; `ok` turns false when an insert has no argument.
std::string expand(const char *text, DWORD flags, Arguments *arguments, DWORD width, bool &ok) {
  bool inserts = !(flags & FORMAT_MESSAGE_IGNORE_INSERTS);
  bool keepBreaks = width == 0;
  std::string out;
  for (const char *p = text; *p;) {
    if (*p == '\r' || *p == '\n') {
      // A line break of the text itself: kept, or (with a width) turned into a blank.
      if (*p == '\r' && p[1] == '\n') ++p;
      ++p;
      if (keepBreaks) out += "\r\n";
      else if (*p) out += ' ';
      continue;
    }
    if (*p != '%') {
      out += *p++;
      continue;
    }
    const char *start = p++;
    if (*p >= '1' && *p <= '9') {
      DWORD index = DWORD(*p++ - '0');
      if (*p >= '0' && *p <= '9') index = index * 10 + DWORD(*p++ - '0');
      std::string spec;
      if (*p == '!') {
        const char *close = strchr(p + 1, '!');
        if (close) {
          spec.assign(p + 1, close);
          p = close + 1;
        }
      }
      if (!inserts) {
        out.append(start, p);
      } else if (!arguments || index > largestInsert) {
        ok = false;
        return {};
      } else {
        out += formatInsert(spec, arguments->at(index));
      }
      continue;
    }
    switch (*p) {
    case '0': return out;  // ends the message, without a line break
    case 'n': out += "\r\n"; break;
    case 't': out += '\t'; break;
    case 'r': out += '\r'; break;
    case '\0': out += '%'; return out;
    default: out += *p; break;  // "%%", "%.", "%!", "% "
    }
    ++p;
  }
  if (!keepBreaks) {
    while (!out.empty() && out.back() == ' ') out.pop_back();
  }
  return out;
}

// Breaks lines longer than `width` at blanks (or, without one, at the width).
std::string wrap(const std::string &text, DWORD width) {
  std::string out;
  size_t lineStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == '\n') lineStart = out.size();
    if (out.size() - lineStart > width) {
      size_t blank = out.rfind(' ', out.size() - 1);
      if (blank != std::string::npos && blank > lineStart) {
        out.replace(blank, 1, "\r\n");
      } else {
        out.insert(out.size() - 1, "\r\n");
      }
      lineStart = out.rfind('\n') + 1;
    }
  }
  return out;
}

}  // namespace
}  // namespace kernel32

extern "C" DWORD WINAPI FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId,
                                       LPSTR lpBuffer, DWORD nSize, va_list *Arguments) {
  using namespace kernel32;
  if (!lpBuffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const char *text = nullptr;
  if (dwFlags & FORMAT_MESSAGE_FROM_STRING) {
    text = static_cast<const char *>(lpSource);
  } else if (dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) {
    MessageLanguage language;
    if (!messageLanguageFor(dwLanguageId, language)) {
      SetLastError(ERROR_RESOURCE_LANG_NOT_FOUND);
      return 0;
    }
    text = systemMessage(dwMessageId, language);
    if (!text) {
      SetLastError(ERROR_MR_MID_NOT_FOUND);
      return 0;
    }
  } else {
    SetLastError(dwFlags & FORMAT_MESSAGE_FROM_HMODULE ? ERROR_MR_MID_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!text) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }

  kernel32::Arguments arguments{(dwFlags & FORMAT_MESSAGE_ARGUMENT_ARRAY) != 0,
                                reinterpret_cast<const DWORD_PTR *>(Arguments), Arguments, {}};
  DWORD width = dwFlags & FORMAT_MESSAGE_MAX_WIDTH_MASK;
  bool ok = true;
  std::string message = expand(text, dwFlags, Arguments ? &arguments : nullptr, width, ok);
  if (!ok) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (width != 0 && width != FORMAT_MESSAGE_MAX_WIDTH_MASK) message = wrap(message, width);

  if (dwFlags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    SIZE_T bytes = std::max<SIZE_T>(message.size() + 1, nSize);
    char *allocated = static_cast<char *>(LocalAlloc(LMEM_FIXED, bytes));
    if (!allocated) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    memcpy(allocated, message.c_str(), message.size() + 1);
    *reinterpret_cast<char **>(lpBuffer) = allocated;
  } else {
    if (message.size() + 1 > nSize) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    memcpy(lpBuffer, message.c_str(), message.size() + 1);
  }
  return DWORD(message.size());
}
