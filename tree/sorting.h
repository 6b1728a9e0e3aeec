// The four orders of a node's children; folders first, "." and ".." before them.
#pragma once
#include "tree/file_node.h"

enum SortKey { ByName = 0, ByType = 1, BySize = 2, ByDate = 3 };

int typeOrder(const FileNode *a, const FileNode *b);
int compareByName(const FileNode *a, const FileNode *b);
int compareByType(const FileNode *a, const FileNode *b);
int compareBySize(const FileNode *a, const FileNode *b);
int compareByDate(const FileNode *a, const FileNode *b);
void sortChildren(FileNode *node, SortKey sortKey);
