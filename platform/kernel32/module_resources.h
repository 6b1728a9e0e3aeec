// The resources of the program's module: the .res files embedded at build time
// (cmake: virurirar_add_resources), and the loader's choice among them.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>

#include "kernel32/resource_file.h"

// Called before WinMain by the code the build generates for each embedded .res file.
extern "C" void virurirar_register_resources(const unsigned char *bytes, size_t size);

namespace kernel32 {

// The resource FindResourceExA picks for `type` and `name` (ordinals or strings, "#123"
// meaning an ordinal) in `language` (0: the user's UI language), choosing as the Windows
// loader does: the exact language, the language's neutral and default sub-languages,
// English (United States), language-neutral, then any. Null with the last error set
// when there is none.
const ResourceEntry *findResource(HMODULE module, LPCSTR type, LPCSTR name, WORD language);

// The first resource of a type in the program's module, as a module's resource directory
// orders them (the icon group that stands for the program); none when it has none.
std::optional<ResourceId> firstResourceName(LPCSTR type);

// The entry behind an HRSRC, or null when it is not one.
const ResourceEntry *entryOf(HRSRC handle);

// The bytes from `address` to the end of the resource that holds it; empty when none does.
std::span<const uint8_t> resourceBytesFrom(const void *address);

// UTF-16 text of a resource as UTF-8 (unpaired surrogates become U+FFFD).
std::string utf8(std::u16string_view text);

}  // namespace kernel32
