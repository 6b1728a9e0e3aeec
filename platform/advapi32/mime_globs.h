// The extensions that the shared MIME database (globs2 files) knows, with their MIME types.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

namespace advapi32 {

// Lower-cased ".ext" -> MIME type; the first file read, and the first line in it, wins.
using ExtensionTable = std::unordered_map<std::string, std::string>;

// Adds the simple "*.ext" globs of one globs2 (weight:type:glob[:flags]) or legacy globs
// (type:glob) text; every other line is skipped.
void addGlobs(std::string_view text, ExtensionTable &table);

// The table of $XDG_DATA_HOME/mime and every $XDG_DATA_DIRS/mime, read once.
const ExtensionTable &knownExtensions();

}  // namespace advapi32
