// wsprintfA: the Windows format subset (%c %C %d %i %u %x %X %s %S %p, the h, l and I64 sizes,
// flags '-', '0' and '#', width and precision), never more than 1024 characters.
#include <windows.h>
#include <string.h>

#include <string>

namespace {

constexpr size_t outputLimit = 1024;  // characters written, the terminator included

// A precision of -1 means none was written, which differs from the 0 that "%.s" gives.
struct Spec {
  bool left = false, zero = false, alternate = false;
  int width = 0, precision = -1;
  enum { Int, Short, Long, Long64 } size = Int;
  bool wide = false;  // l and the upper-case C and S take UTF-16 text
};

// length counts UTF-16 units without a terminator. The first call only measures; a failed one
// yields an empty string.
std::string wideToUtf8(const WCHAR *text, int length) {
  if (length == 0) return {};
  int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(bytes > 0 ? bytes : 0, '\0');
  if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), bytes, nullptr, nullptr);
  return out;
}

// The loop body runs before the test, so 0 gives "0" and not an empty string.
std::string digits(unsigned long long value, int base, bool upper) {
  const char *set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  do {
    out.insert(out.begin(), set[value % base]);
    value /= base;
  } while (value);
  return out;
}

// The sign, or a 0x prefix, comes apart from the body so that zeros can go between them: -42 in
// width 5 with '0' gives "-0042". '-' wins over '0', and a width that is too small cuts nothing.
void pad(std::string &out, const Spec &spec, std::string sign, std::string body) {
  int length = static_cast<int>(sign.size() + body.size());
  if (spec.width <= length) {
    out += sign + body;
  } else if (spec.left) {
    out += sign + body + std::string(spec.width - length, ' ');
  } else if (spec.zero) {
    out += sign + std::string(spec.width - length, '0') + body;
  } else {
    out += std::string(spec.width - length, ' ') + sign + body;
  }
}

class Formatter {
 public:
  // Works on a copy of the list, so the arguments taken here do not move the caller's.
  explicit Formatter(va_list args) { va_copy(args_, args); }
  ~Formatter() { va_end(args_); }

  std::string run(const char *format) {
    std::string out;
    // The limit is tested between steps only, so one long conversion can pass it; wvsprintfA trims
    // the result.
    while (*format && out.size() < outputLimit) {
      if (*format != '%') {
        out += *format++;
        continue;
      }
      const char *start = format++;
      Spec spec = parseSpec(format);
      // An unknown conversion is copied as written, from its '%' to its type character. At the end
      // of the format there is no such character, and the terminator is neither copied nor stepped
      // over.
      if (!convert(*format, spec, out)) out.append(start, format + (*format ? 1 : 0));
      if (*format) ++format;
    }
    return out;
  }

 private:
  // Moves the caller's pointer past flags, width, precision and size, leaving it on the type
  // character. In "%08x" the 0 is taken as a flag, then 8 as the width.
  static Spec parseSpec(const char *&format) {
    Spec spec;
    for (;; ++format) {
      if (*format == '-') spec.left = true;
      else if (*format == '0') spec.zero = true;
      else if (*format == '#') spec.alternate = true;
      else break;
    }
    while (*format >= '0' && *format <= '9') spec.width = spec.width * 10 + (*format++ - '0');
    if (*format == '.') {
      spec.precision = 0;
      for (++format; *format >= '0' && *format <= '9';) spec.precision = spec.precision * 10 + (*format++ - '0');
    }
    if (*format == 'h') spec.size = Spec::Short, ++format;
    else if (*format == 'l') spec.size = Spec::Long, spec.wide = true, ++format;
    else if (format[0] == 'I' && format[1] == '6' && format[2] == '4') spec.size = Spec::Long64, format += 3;
    return spec;
  }

  // Integers as the caller passed them: LONG and int are 32 bits on this platform.
  long long signedArgument(const Spec &spec) {
    if (spec.size == Spec::Long64) return va_arg(args_, long long);
    // A short arrives promoted to int, so it is read as int and then cut: 70000 under 'h' becomes
    // 4464.
    int value = va_arg(args_, int);
    return spec.size == Spec::Short ? static_cast<short>(value) : value;
  }

  unsigned long long unsignedArgument(const Spec &spec) {
    if (spec.size == Spec::Long64) return va_arg(args_, unsigned long long);
    unsigned value = va_arg(args_, unsigned);
    return spec.size == Spec::Short ? static_cast<unsigned short>(value) : value;
  }

  void text(std::string &out, Spec spec, std::string value) {
    // The precision counts bytes of the converted text: "%.3s" of "hello" gives "hel".
    if (spec.precision >= 0 && value.size() > static_cast<size_t>(spec.precision)) value.resize(spec.precision);
    // Text is padded with spaces even when '0' was given.
    spec.zero = false;
    pad(out, spec, "", value);
  }

  bool convert(char type, Spec spec, std::string &out) {
    switch (type) {
      case 'd':
      case 'i': {
        long long value = signedArgument(spec);
        // Negating in unsigned arithmetic also covers the lowest 64-bit value, whose positive
        // counterpart does not fit in long long.
        std::string body = digits(value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value, 10, false);
        // Precision sets the least number of digits, before the sign is added: "%.3d" of -7 gives
        // "-007".
        if (spec.precision > static_cast<int>(body.size())) body.insert(0, spec.precision - body.size(), '0');
        pad(out, spec, value < 0 ? "-" : "", body);
        return true;
      }
      case 'u':
      case 'x':
      case 'X': {
        unsigned long long value = unsignedArgument(spec);
        std::string body = digits(value, type == 'u' ? 10 : 16, type == 'X');
        if (spec.precision > static_cast<int>(body.size())) body.insert(0, spec.precision - body.size(), '0');
        // The prefix goes in as the sign, ahead of zero padding: "%#08x" of 255 gives "0x0000ff".
        // Zero gets no prefix.
        pad(out, spec, spec.alternate && type != 'u' && value ? (type == 'x' ? "0x" : "0X") : "", body);
        return true;
      }
      case 'p': {
        spec.zero = true;
        // Replaces any written width: two hex digits for each byte of a pointer.
        spec.width = static_cast<int>(2 * sizeof(void *));
        pad(out, spec, "", digits(reinterpret_cast<ULONG_PTR>(va_arg(args_, void *)), 16, true));
        return true;
      }
      case 'c':
      case 'C': {
        int value = va_arg(args_, int);
        // 'C' is wide unless 'h' is given, 'c' only with 'l'; the strings below follow the same
        // rule.
        bool wide = type == 'C' ? spec.size != Spec::Short : spec.wide;
        WCHAR unit = static_cast<WCHAR>(value);
        text(out, spec, wide ? wideToUtf8(&unit, 1) : std::string(1, static_cast<char>(value)));
        return true;
      }
      case 's':
      case 'S': {
        bool wide = type == 'S' ? spec.size != Spec::Short : spec.wide;
        if (wide) {
          const WCHAR *value = va_arg(args_, const WCHAR *);
          int length = 0;
          while (value && value[length]) ++length;
          text(out, spec, value ? wideToUtf8(value, length) : "(null)");
        } else {
          const char *value = va_arg(args_, const char *);
          text(out, spec, value ? value : "(null)");
        }
        return true;
      }
      case '%': out += '%'; return true;
      // No argument has been taken here, so the next conversion gets it.
      default: return false;
    }
  }

  va_list args_;
};

}  // namespace

extern "C" {

int WINAPI wvsprintfA(LPSTR lpOut, LPCSTR lpFmt, va_list arglist) {
  if (!lpOut || !lpFmt) return 0;
  // The whole text is built before lpOut is written, so an argument may itself point into lpOut.
  std::string text = Formatter(arglist).run(lpFmt);
  if (text.size() > outputLimit - 1) text.resize(outputLimit - 1);
  // Copies by size, so a NUL put in by %c does not end the text early. lpOut must have room for
  // the result and its terminator, 1024 bytes at most.
  memcpy(lpOut, text.c_str(), text.size() + 1);
  return static_cast<int>(text.size());
}

int WINAPIV wsprintfA(LPSTR lpOut, LPCSTR lpFmt, ...) {
  va_list args;
  va_start(args, lpFmt);
  int length = wvsprintfA(lpOut, lpFmt, args);
  va_end(args);
  return length;
}

}  // extern "C"
