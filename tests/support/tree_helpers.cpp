/*
 * Follows the firstChild and nextSibling chain of a node, which must not be null, to collect names
 * or find the first exact, case-sensitive match.
 */
#include "support/tree_helpers.h"

std::vector<std::string> childNames(const FileNode *node) {
  std::vector<std::string> names;
  for (const FileNode *child = node->firstChild; child; child = child->nextSibling) names.push_back(child->find.cFileName);
  return names;
}

FileNode *childNamed(const FileNode *node, const std::string &name) {
  for (FileNode *child = node->firstChild; child; child = child->nextSibling)
    if (name == child->find.cFileName) return child;
  return nullptr;
}
