// Looking at a file tree in tests.
#pragma once
#include <string>
#include <vector>

#include "tree/file_node.h"

// The children's names in list order.
std::vector<std::string> childNames(const FileNode *node);
FileNode *childNamed(const FileNode *node, const std::string &name);
