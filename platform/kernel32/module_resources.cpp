/*
 * Holds the program's resources, parsed from .res bytes, and answers the Win32 resource calls from
 * them. virurirar_register_resources feeds one Registry, which owns the entries and indexes them
 * by type and then by name; a lookup ends with a choice among the languages found there. An HRSRC
 * is the address of an entry, and the HGLOBAL from LoadResource is the address of its data, which
 * is why LockResource just returns it. Registration has to be finished before lookups start, as
 * the Registry takes no lock.
 */
#include "kernel32/module_resources.h"

#include "kernel32/module.h"

#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>

namespace kernel32 {
namespace {

// A type or name as the lookup compares it: "#123" for ordinals, upper case for strings.
std::string keyOf(const ResourceId &id) {
  // Entries are stored under this form and looked up under the one built by the overload below, so
  // both must spell a key the same way.
  if (id.isOrdinal) return "#" + std::to_string(id.ordinal);
  std::string key = utf8(id.name);
  for (char &c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

std::string keyOf(LPCSTR id) {
  // A pointer with nothing above its low 16 bits is an ordinal, not an address, so this test must
  // come before the text is read.
  if (IS_INTRESOURCE(id)) return "#" + std::to_string(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(id)));
  std::string key = id;
  // "#00123" becomes "#123", the key of ordinal 123. The limit of five digits keeps stoul in
  // range; "#70000" passes it but exceeds a WORD, so it stays a string name.
  if (key.size() > 1 && key[0] == '#' && key.find_first_not_of("0123456789", 1) == std::string::npos &&
      key.size() <= 6) {
    unsigned long number = std::stoul(key.substr(1));
    if (number <= 0xFFFF) return "#" + std::to_string(number);
  }
  for (char &c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

// Owns the parsed entries. The other two members hold pointers into entries_, so an entry must
// stay in place once it is added.
class Registry {
 public:
  void add(std::span<const uint8_t> bytes) {
    auto entries = parseResFile(bytes);
    // A file that does not parse adds nothing; entries registered earlier remain.
    if (!entries) {
      fprintf(stderr, "virurirar: the embedded resources are malformed and were not loaded\n");
      return;
    }
    for (ResourceEntry &entry : *entries) {
      const ResourceEntry &stored = entries_.emplace_back(std::move(entry));
      known_.insert(&stored);
      // Entries with the same type and name share a list in order of registration, so of two with
      // the same language the earlier one is chosen.
      byType_[keyOf(stored.type)][keyOf(stored.name)].push_back(&stored);
    }
  }

  const ResourceEntry *find(LPCSTR type, LPCSTR name, WORD language) const {
    // Each stage that can fail has its own error: no resources at all, no such type, no such name.
    if (entries_.empty()) {
      SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
      return nullptr;
    }
    auto names = byType_.find(keyOf(type));
    if (names == byType_.end()) {
      SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
      return nullptr;
    }
    auto candidates = names->second.find(keyOf(name));
    if (candidates == names->second.end()) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
    // The list has at least one entry, because add creates a list only to put an entry in it;
    // choose relies on that.
    return choose(candidates->second, language);
  }

  // Compares the address without reading through it, so any handle value may be asked about.
  bool contains(const void *entry) const { return known_.count(entry) > 0; }

  // In the order of a module's resource directory: names (sorted) before ordinals (ascending).
  std::optional<ResourceId> firstName(LPCSTR type) const {
    auto names = byType_.find(keyOf(type));
    if (names == byType_.end()) return std::nullopt;
    const ResourceId *best = nullptr;
    // The order of the map will not do: its keys are text, where "#10" comes before "#9".
    // Comparing the ids themselves finds ordinal 9 first.
    for (const auto &[key, list] : names->second) {
      const ResourceId &name = list.front()->name;
      bool earlier = !best || (!name.isOrdinal && best->isOrdinal) ||
                     (name.isOrdinal == best->isOrdinal && (name.isOrdinal ? name.ordinal < best->ordinal : name.name < best->name));
      if (earlier) best = &name;
    }
    return best ? std::optional<ResourceId>(*best) : std::nullopt;
  }

  std::span<const uint8_t> bytesFrom(const uint8_t *address) const {
    for (const ResourceEntry &entry : entries_) {
      const uint8_t *start = entry.data.data(), *end = start + entry.data.size();
      // The end is exclusive, so an empty resource matches no address. An address 40 bytes into a
      // resource of 100 gives the remaining 60.
      if (address >= start && address < end) return std::span<const uint8_t>(address, end);
    }
    return {};
  }

 private:
  static const ResourceEntry *choose(const std::vector<const ResourceEntry *> &candidates, WORD language) {
    const WORD primary = PRIMARYLANGID(language);
    // For Austrian German, 0x0C07, the order is 0x0C07, 0x0007, 0x0407, 0x0409 and 0.
    const WORD order[] = {language,
                          MAKELANGID(primary, SUBLANG_NEUTRAL),
                          MAKELANGID(primary, SUBLANG_DEFAULT),
                          MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                          MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)};
    // Languages form the outer loop, so a better language wins over an earlier registration.
    for (WORD wanted : order)
      for (const ResourceEntry *entry : candidates)
        if (entry->language == wanted) return entry;
    return candidates.front();
  }

  std::deque<ResourceEntry> entries_;  // a deque keeps the entries where HRSRCs point
  std::unordered_set<const void *> known_;
  std::map<std::string, std::map<std::string, std::vector<const ResourceEntry *>>> byType_;
};

// Created on first use, so registration that runs during static initialization finds it ready
// whatever the order of the initializers.
Registry &registry() {
  static Registry instance;
  return instance;
}

bool isProgramModule(HMODULE module) { return module == nullptr || module == kernel32::programInstance(); }

}  // namespace

std::optional<ResourceId> firstResourceName(LPCSTR type) { return registry().firstName(type); }

const ResourceEntry *findResource(HMODULE module, LPCSTR type, LPCSTR name, WORD language) {
  // Ordinal 0 is a null pointer as well, so it is refused here too.
  if (!type || !name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!isProgramModule(module)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  // FindResourceA passes the neutral language, so its callers get the user's UI language first;
  // neutral resources are still tried later in choose.
  if (language == MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)) language = GetUserDefaultUILanguage();
  return registry().find(type, name, language);
}

const ResourceEntry *entryOf(HRSRC handle) {
  // The cast is made only for an address that the registry knows, so a foreign handle is never
  // read as an entry.
  return registry().contains(handle) ? reinterpret_cast<const ResourceEntry *>(handle) : nullptr;
}

std::span<const uint8_t> resourceBytesFrom(const void *address) {
  return registry().bytesFrom(static_cast<const uint8_t *>(address));
}

std::string utf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra
      // step of i then passes over the second half.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // The shift binds tighter than the or: U+00E9 gives C3 from its upper bits and A9 from its
      // lower six.
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace kernel32

extern "C" {

void virurirar_register_resources(const unsigned char *bytes, size_t size) {
  kernel32::registry().add(std::span<const uint8_t>(bytes, size));
}

HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
  // FindResourceExA takes the type before the name, the reverse of this function, so the two
  // change places.
  return FindResourceExA(hModule, lpType, lpName, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
}

HRSRC WINAPI FindResourceExA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage) {
  return reinterpret_cast<HRSRC>(const_cast<kernel32::ResourceEntry *>(kernel32::findResource(hModule, lpType, lpName, wLanguage)));
}

HGLOBAL WINAPI LoadResource(HMODULE, HRSRC hResInfo) {
  const kernel32::ResourceEntry *entry = kernel32::entryOf(hResInfo);
  if (!entry) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  // An empty resource still has an address: the place where its bytes would be.
  return const_cast<uint8_t *>(entry->data.data());
}

LPVOID WINAPI LockResource(HGLOBAL hResData) { return hResData; }

DWORD WINAPI SizeofResource(HMODULE, HRSRC hResInfo) {
  const kernel32::ResourceEntry *entry = kernel32::entryOf(hResInfo);
  if (!entry) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  return static_cast<DWORD>(entry->data.size());
}

// Loaded resources live as long as the module; there is nothing to free.
BOOL WINAPI FreeResource(HGLOBAL) { return FALSE; }

}  // extern "C"
