// Resource script lines of any bytes, as the resource compiler's name pre-pass reads them:
// every token, #include and resource file it finds lies inside its line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../tools/rc_script_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  bool inComment = false;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    bool before = inComment;
    std::vector<rc_script::Token> tokens = rc_script::tokenize(line, inComment);
    size_t last = 0;
    for (const rc_script::Token &token : tokens) {
      if (token.begin < last || token.end < token.begin || token.end > line.size()) __builtin_trap();
      last = token.end;
    }
    if (const rc_script::Token *file = rc_script::resourceFile(tokens))
      if (file < tokens.data() || file >= tokens.data() + tokens.size()) __builtin_trap();
    if (auto include = rc_script::includeOf(line, before))
      if (include->begin >= include->end || include->end > line.size()) __builtin_trap();
    start = end + 1;
  }
  return 0;
}
