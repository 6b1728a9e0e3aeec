// Find patterns with the matching rules of Windows: '*' any run, '?' one character (or
// none before a dot or the end), "*." names without an extension, "x.*" also "x", and
// no regard to case. The work is bounded by pattern length times name length.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kernel32 {

inline bool hasWildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

class FindPattern {
 public:
  explicit FindPattern(std::string_view pattern);

  bool matchesEverything() const { return everything_; }
  bool matches(std::string_view name) const;

 private:
  enum class Kind : unsigned char { Literal, Star, DosStar, DosQuestion, DosDot };
  struct Token {
    Kind kind;
    std::string literal;  // one folded character (Literal only)
  };

  std::vector<Token> tokens_;
  bool everything_ = false;
};

}  // namespace kernel32
