/*
 * Turns the text of a desktop entry into a DesktopEntry, and its Exec= line into an argument
 * vector that needs no shell. Parsing walks the text line by line as views, and takeKey copies
 * what it keeps. Exec= is decoded in two layers: unescapeValue runs while parsing, then
 * tokenizeExec and expandWord run on the result when expandExec is called. Parsing leaves id and
 * path empty, so the caller has to set path before expanding a line with %k.
 */
#include "shell32/desktop_entry.h"

#include <string.h>

namespace shell32 {

namespace {

// Returns a view into the caller's buffer. The carriage return is cut only at the end, where a
// CRLF line split at \n leaves it.
std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The escapes of string values: \s \n \t \r \\ (any other backslash stays as it is, for
// the Exec= quoting that follows).
std::string unescapeValue(std::string_view value) {
  std::string result;
  for (size_t i = 0; i < value.size(); ++i) {
    // A backslash that ends the value has nothing to escape and is kept.
    if (value[i] != '\\' || i + 1 == value.size()) {
      result += value[i];
      continue;
    }
    char next = value[++i];
    switch (next) {
      case 's': result += ' '; break;
      case 'n': result += '\n'; break;
      case 't': result += '\t'; break;
      case 'r': result += '\r'; break;
      case '\\': result += '\\'; break;
      default:
        // Both characters stay, so \" reaches tokenizeExec intact. For a literal backslash inside
        // quotes the file holds four: this pass makes two of them, the tokenizer one.
        result += '\\';
        result += next;
    }
  }
  return result;
}

// Empty items are skipped, so "text/plain;;image/png;" gives two.
std::vector<std::string> splitList(std::string_view value) {
  std::vector<std::string> items;
  while (!value.empty()) {
    size_t end = value.find(';');
    std::string_view item = trim(value.substr(0, end));
    if (!item.empty()) items.emplace_back(item);
    if (end == std::string_view::npos) break;
    value.remove_prefix(end + 1);
  }
  return items;
}

// A repeated key overwrites the earlier value, and unknown keys are ignored. The booleans are true
// for the exact word "true" and false for anything else.
void takeKey(DesktopEntry &entry, std::string_view key, std::string_view value, bool &isApplication) {
  if (key == "Type")
    isApplication = value == "Application";
  else if (key == "Name")
    entry.name = unescapeValue(value);
  else if (key == "Exec")
    entry.exec = unescapeValue(value);
  else if (key == "TryExec")
    entry.tryExec = unescapeValue(value);
  else if (key == "Icon")
    entry.icon = unescapeValue(value);
  else if (key == "MimeType")
    entry.mimeTypes = splitList(value);
  else if (key == "Hidden")
    entry.hidden = value == "true";
  else if (key == "Terminal")
    entry.terminal = value == "true";
}

// The quoted flag outlives the quotes because expandExec takes quoted text literally: "%f" in
// quotes stays the two characters %f.
struct Token {
  std::string text;
  bool quoted = false;
};

// The Exec= line's arguments: blanks separate, double quotes group, and inside quotes a
// backslash escapes " ` $ and itself.
std::optional<std::vector<Token>> tokenizeExec(std::string_view line) {
  std::vector<Token> tokens;
  size_t pos = 0;
  while (true) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (pos >= line.size()) break;
    Token token;
    if (line[pos] == '"') {
      token.quoted = true;
      ++pos;
      bool closed = false;
      // The NUL test below is needed because strchr also finds the terminator of its string, which
      // would make a backslash before a NUL byte count as an escape.
      while (pos < line.size()) {
        char c = line[pos++];
        if (c == '"') {
          closed = true;
          break;
        }
        // Only " ` $ and \ are escaped; another backslash stands for itself.
        if (c == '\\' && pos < line.size() && line[pos] != '\0' && strchr("\"`$\\", line[pos])) c = line[pos++];
        token.text += c;
      }
      if (!closed) return std::nullopt;
      // A closing quote has to end the argument: "a"b makes the whole line malformed.
      if (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') return std::nullopt;
    } else {
      while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') {
        if (line[pos] == '"') return std::nullopt;  // quotes only around a whole argument
        token.text += line[pos++];
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// One unquoted argument with its field codes replaced; false for a code that is not
// allowed inside a word (or not defined at all).
bool expandWord(const DesktopEntry &entry, std::string_view word, const std::vector<std::string> &files,
                std::string &out, bool &usedFiles) {
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      out += word[i];
      continue;
    }
    // A lone % at the end of a word is malformed; a literal one is written %%.
    if (i + 1 == word.size()) return false;
    switch (word[++i]) {
      case '%': out += '%'; break;
      case 'f':
      case 'u':
        // Set even when there are no files: the line has a place for them, so expandExec must not
        // append them again.
        usedFiles = true;
        if (!files.empty()) out += files.front();
        break;
      case 'c': out += entry.name; break;
      case 'k': out += entry.path; break;
      case 'd': case 'D': case 'n': case 'N': case 'v': case 'm': break;  // deprecated: removed
      default: return false;
    }
  }
  return true;
}

}  // namespace

std::optional<DesktopEntry> parseDesktopEntry(std::string_view text) {
  DesktopEntry entry;
  bool inMainGroup = false;
  bool isApplication = false;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = trim(text.substr(0, end));
    // Done before any continue, so each pass shortens the text. Without the npos case, end + 1
    // would wrap to 0 and a last line without \n would loop forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      inMainGroup = line == "[Desktop Entry]";
      continue;
    }
    if (!inMainGroup) continue;
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    // Localised keys (Name[de]) are not ours to pick; the plain key stands for them all.
    std::string_view key = trim(line.substr(0, equals));
    if (key.find('[') != std::string_view::npos) continue;
    takeKey(entry, key, trim(line.substr(equals + 1)), isApplication);
  }
  if (!isApplication || entry.exec.empty()) return std::nullopt;
  return entry;
}

std::optional<std::vector<std::string>> expandExec(const DesktopEntry &entry, const std::vector<std::string> &files) {
  std::optional<std::vector<Token>> tokens = tokenizeExec(entry.exec);
  if (!tokens || tokens->empty()) return std::nullopt;
  std::vector<std::string> arguments;
  bool usedFiles = false;
  for (const Token &token : *tokens) {
    if (token.quoted) {
      // A quoted "" passes here as an empty argument, while an unquoted word that expands to
      // nothing is dropped below.
      arguments.push_back(token.text);
      continue;
    }
    if (token.text == "%F" || token.text == "%U") {
      usedFiles = true;
      // Only a word that is exactly %F or %U can become several arguments; inside a longer word
      // expandWord rejects these codes.
      arguments.insert(arguments.end(), files.begin(), files.end());
      continue;
    }
    if (token.text == "%f" || token.text == "%u") {
      usedFiles = true;
      if (!files.empty()) arguments.push_back(files.front());
      continue;
    }
    if (token.text == "%i") {
      if (!entry.icon.empty()) {
        arguments.push_back("--icon");
        arguments.push_back(entry.icon);
      }
      continue;
    }
    std::string word;
    if (!expandWord(entry, token.text, files, word, usedFiles)) return std::nullopt;
    if (!word.empty() || token.text.empty()) arguments.push_back(std::move(word));
  }
  // The first argument is the program, so a line of just %f with no files gives none.
  if (arguments.empty() || arguments.front().empty()) return std::nullopt;
  // With files a and b, "view" becomes view a b, but "view %f" becomes view a.
  if (!usedFiles) arguments.insert(arguments.end(), files.begin(), files.end());
  return arguments;
}

}  // namespace shell32
