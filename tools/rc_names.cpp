// rc_names: hands the resource compiler the real names of the files a resource script
// names, found whatever their case, as the Windows tools find them.
//
//   rc_names <script> <output> <depfile> [-I folder]... [-S folder]...
//
// Writes <output>: the script with every file it names (the file of an ICON, BITMAP, CURSOR,
// RCDATA, FONT or user-defined resource, and each #include) replaced by the file's absolute
// path in its real spelling. Names are looked up beside the file that names them, then in
// the -I folders, then (for #include) in the -S folders. Scripts and headers found beside
// or in -I folders are rewritten the same way, into <output>.inc/, so their own names are
// found too; -S folders hold the API headers, which are only pointed at. Everything else
// (comments, strings, string tables, dialogs) passes through byte for byte; a name that is
// found nowhere is left as written, so the compiler reports it as before. <depfile> lists
// every file read, for the build to run again when one changes.
#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rc_script_lines.h"

namespace {

using rc_script::Include;
using rc_script::Token;
using rc_script::includeOf;
using rc_script::resourceFile;
using rc_script::tokenize;
using rc_script::upper;

struct Options {
  std::string script, output, depfile;
  std::vector<std::string> projectFolders, systemFolders;
};

bool isFile(const std::string &path) {
  struct stat s;
  return stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

std::string folderOf(const std::string &path) {
  size_t cut = path.rfind('/');
  return cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
}

std::string baseName(const std::string &path) {
  size_t cut = path.rfind('/');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool sameIgnoringCase(const std::string &a, const std::string &b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y && !(x < 0x80 && y < 0x80 && std::tolower(x) == std::tolower(y))) return false;
  }
  return true;
}

// The entry of `folder` that `name` means: the exact one, else the first (in byte order)
// that differs only in case.
std::optional<std::string> entryOf(const std::string &folder, const std::string &name) {
  std::string exact = folder == "/" ? "/" + name : folder + "/" + name;
  struct stat s;
  if (lstat(exact.c_str(), &s) == 0) return exact;
  DIR *dir = opendir(folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (dirent *entry = readdir(dir)) {
    std::string candidate = entry->d_name;
    if (sameIgnoringCase(candidate, name) && (!best || candidate < *best)) best = candidate;
  }
  closedir(dir);
  if (!best) return std::nullopt;
  return folder == "/" ? "/" + *best : folder + "/" + *best;
}

// `name` (either separator, runs of them as one) below `base`, each part matched
// whatever its case; the file's path when it is a regular file.
std::optional<std::string> resolve(const std::string &base, const std::string &name) {
  std::string at = !name.empty() && (name[0] == '/' || name[0] == '\\') ? "/" : base;
  size_t i = 0;
  while (i < name.size()) {
    size_t end = name.find_first_of("/\\", i);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(i, end - i);
    i = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      at = folderOf(at);
      continue;
    }
    std::optional<std::string> next = entryOf(at, part);
    if (!next) return std::nullopt;
    at = *next;
  }
  if (!isFile(at)) return std::nullopt;
  return at;
}

bool isHeader(const std::string &path) {
  std::string name = upper(baseName(path));
  for (const char *suffix : {".H", ".HH", ".HPP", ".HXX"}) {
    size_t n = std::strlen(suffix);
    if (name.size() > n && name.compare(name.size() - n, n, suffix) == 0) return true;
  }
  return false;
}

class Rewriter {
 public:
  explicit Rewriter(const Options &options) : options_(options) {}

  // Rewrites `source` into `target`; false when it cannot be read or written.
  bool rewrite(const std::string &source, const std::string &target) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "rc_names: cannot read %s\n", source.c_str());
      return false;
    }
    read_.push_back(source);
    std::string out, line;
    bool inComment = false;
    bool header = isHeader(source);
    while (std::getline(in, line)) {
      bool hadNewline = !in.eof();
      out += rewriteLine(line, folderOf(source), header, inComment);
      if (hadNewline) out += '\n';
    }
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file << out;
    if (!file) std::fprintf(stderr, "rc_names: cannot write %s\n", target.c_str());
    return bool(file) && ok_;
  }

  bool writeDepfile() const {
    std::ofstream file(options_.depfile, std::ios::trunc);
    file << escaped(options_.output) << ":";
    for (const std::string &path : read_) file << " \\\n  " << escaped(path);
    file << "\n";
    return bool(file);
  }

 private:
  const Options &options_;
  std::vector<std::string> read_;                  // every file read or named, for the depfile
  std::map<std::string, std::string> rewritten_;   // an included file and its rewritten copy
  bool ok_ = true;

  static std::string escaped(const std::string &path) {
    std::string text;
    for (char c : path) {
      if (c == ' ' || c == '#' || c == '\\') text += '\\';
      if (c == '$') text += '$';
      text += c;
    }
    return text;
  }

  // A path the compiler can take inside quotes.
  static bool quotable(const std::string &path) { return path.find_first_of("\"\\\n") == std::string::npos; }

  std::optional<std::string> find(const std::string &name, const std::string &beside, bool angled,
                                  bool &project) {
    project = true;
    if (!angled)
      if (auto found = resolve(beside, name)) return found;
    for (const std::string &folder : options_.projectFolders)
      if (auto found = resolve(folder, name)) return found;
    project = false;
    for (const std::string &folder : options_.systemFolders)
      if (auto found = resolve(folder, name)) return found;
    return std::nullopt;
  }

  std::string rewriteLine(const std::string &line, const std::string &beside, bool header, bool &inComment) {
    bool commentBefore = inComment;
    std::vector<Token> tokens = tokenize(line, inComment);
    if (std::optional<Include> include = includeOf(line, commentBefore)) {
      bool project = false;
      std::optional<std::string> found = find(include->name, beside, include->angled, project);
      if (!found) return line;
      std::string path = project ? copyOf(*found) : *found;
      if (!quotable(path)) return line;
      return line.substr(0, include->begin) + "\"" + path + "\"" + line.substr(include->end);
    }
    if (header) return line;
    const Token *file = resourceFile(tokens);
    if (!file) return line;
    bool project = false;
    std::optional<std::string> found = find(file->text, beside, false, project);
    if (!found || !quotable(*found)) return line;
    read_.push_back(*found);
    return line.substr(0, file->begin) + "\"" + *found + "\"" + line.substr(file->end);
  }

  // The rewritten copy of an included project file, made the first time it is met.
  std::string copyOf(const std::string &source) {
    auto known = rewritten_.find(source);
    if (known != rewritten_.end()) return known->second;
    std::string folder = options_.output + ".inc";
    mkdir(folder.c_str(), 0755);
    std::string target = folder + "/" + std::to_string(rewritten_.size()) + "-" + baseName(source);
    rewritten_[source] = target;
    if (!rewrite(source, target)) ok_ = false;
    return target;
  }
};

bool parse(int argc, char **argv, Options &options) {
  if (argc < 4) return false;
  options.script = argv[1];
  options.output = argv[2];
  options.depfile = argv[3];
  for (int i = 4; i < argc; i += 2) {
    if (i + 1 >= argc) return false;
    std::string flag = argv[i];
    if (flag == "-I") options.projectFolders.push_back(argv[i + 1]);
    else if (flag == "-S") options.systemFolders.push_back(argv[i + 1]);
    else return false;
  }
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: rc_names <script> <output> <depfile> [-I folder]... [-S folder]...\n");
    return 2;
  }
  Rewriter rewriter(options);
  bool ok = rewriter.rewrite(options.script, options.output);
  return ok && rewriter.writeDepfile() ? 0 : 1;
}
