// The MIME type of a file: folders, the shared MIME database's name patterns, and a look
// at the content for text.
#pragma once
#include <string>

namespace shell32 {

// inode/directory for a folder; the type of the longest known extension; text/plain for a
// file whose start is text; application/octet-stream otherwise.
std::string mimeTypeOfFile(const std::string &posixPath);

}  // namespace shell32
