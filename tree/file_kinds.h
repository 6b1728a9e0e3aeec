// Name patterns, the type filter and the classing of names as programs and documents.
#pragma once

enum TypeMask {
  ShowDirectories = 0x01,
  ShowPrograms = 0x02,
  ShowDocuments = 0x04,
  ShowOtherFiles = 0x08,
  ShowHiddenSystem = 0x10,
};

enum FileKind { Other = 0, Program = 1, Document = 2 };

bool matchPattern(const char *name, const char *pattern);
bool matchUpper(const char *text, const char *pattern);
FileKind fileKindOf(const char *name);
bool isProgramExtension(const char *extension);
bool isRegisteredExtension(const char *extension);
