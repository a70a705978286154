// The line-based settings format shared by the settings file and the language files.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct PrefsKey {
  std::string name;   // UTF-8
  std::string value;  // UTF-8, leading blanks removed, trailing kept (trimmed on read)
};

struct PrefsGroup {
  std::string name;
  std::vector<PrefsKey> keys;
};

// A parsed file: the groups in file order. Key lines before the first group belong to an
// unnamed group that no lookup selects.
struct PrefsFile {
  std::vector<PrefsGroup> groups;
};

PrefsFile PrefsParse(std::span<const std::uint8_t> bytes);
// Reads and parses a file; fails only when it cannot be opened or read.
std::optional<PrefsFile> PrefsLoad(const std::string& path);

// The first group of that name (letter case of A-Z ignored), or null.
const PrefsGroup* PrefsFindGroup(const PrefsFile& file, const std::string& group);
// The first matching key of the first group of that name, trimmed; nothing when missing.
std::optional<std::string> PrefsReadText(const PrefsFile& file, const std::string& group,
                                         const std::string& key);
// The leading decimal integer of the value (0 when it begins with neither digit nor sign,
// saturated at the 32-bit range); `fallback` when the key is missing.
int PrefsReadInt(const PrefsFile& file, const std::string& group, const std::string& key,
                 int fallback);
// A value with trailing blanks and tabs removed, as every read returns it.
std::string PrefsTrimmed(const std::string& value);
int PrefsLeadingInt(const std::string& value);

// The whole file as written: BOM line, "; comment", "[group]", then "key = value" lines.
std::vector<std::uint8_t> PrefsWrite(const std::string& comment, const std::string& group,
                                     const std::vector<std::pair<std::string, std::string>>& keys);
