#include "localisation/language.h"

#include <iterator>

#include "platform/archive.h"
#include "platform/files.h"
#include "shell/prefs_file.h"

namespace {

constexpr const char* kExtension = ".language";
// Language files are small texts; the limit keeps a damaged or hostile entry from taking
// the memory of its claimed size.
constexpr std::size_t kMaxLanguageBytes = 4u << 20;

bool IsArchiveFile(const std::string& path) {
  auto size = platform::GetFileSize(path);
  return platform::GetPathKind(path) == platform::PathKind::File && size && *size > 0;
}

void AddLanguage(Languages& languages, const PrefsFile& file, const std::string& id) {
  std::string name = PrefsReadText(file, "LANGUAGE FILE", "tLangFileNAME").value_or("");
  languages.LanguageMap[name] = LanguageInfo{name, id};
}

void EnumerateFolder(Languages& languages, const std::string& folder) {
  std::string base = folder;
  if (base.back() != '/' && base.back() != platform::kSeparator) base += platform::kSeparator;
  for (const platform::FolderEntry& entry : platform::ListFolder(base, kExtension)) {
    if (!entry.isFile) continue;
    auto file = PrefsLoad(base + entry.name);
    if (!file) continue;
    AddLanguage(languages, *file, entry.name.substr(0, entry.name.size() - 9));
  }
}

bool EnumerateArchive(Languages& languages, const std::string& path) {
  platform::ArchiveHandle archive = platform::ArchiveOpen(path);
  if (!archive) return false;
  auto entries = platform::ArchiveList(*archive);
  if (!entries) return false;
  for (const platform::ArchiveEntry& entry : *entries) {
    // Only the exact small-letter extension marks a language file, and only at the top: a
    // language is loaded by its identifier + ".language", which names no folder.
    std::size_t dot = entry.name.rfind('.');
    if (!entry.isFile || dot == std::string::npos || entry.name.substr(dot + 1) != "language" ||
        entry.name.find_first_of("/\\") != std::string::npos)
      continue;
    // Parsed from memory: an entry's name never becomes a path on disk.
    auto bytes = platform::ArchiveExtract(*archive, entry.name, kMaxLanguageBytes);
    if (!bytes) continue;
    AddLanguage(languages, PrefsParse(*bytes), entry.name.substr(0, dot));
  }
  return true;
}

}  // namespace

std::string LanguageArchivePath(const std::string& gameDir) {
  return gameDir + "Pictaro.languages";
}

bool EnumerateLanguages(Languages& languages, const std::string& archivePath) {
  bool examined = false;
  if (!archivePath.empty()) {
    if (platform::GetPathKind(archivePath) == platform::PathKind::Folder) {
      EnumerateFolder(languages, archivePath);
      examined = true;
    } else if (IsArchiveFile(archivePath)) {
      examined = EnumerateArchive(languages, archivePath);
    }
  }
  languages.LanguageList.clear();
  for (const auto& [name, info] : languages.LanguageMap) languages.LanguageList.push_back(info);
  return examined;
}

bool LoadLanguage(TextTable& table, const std::string& archivePath, const std::string& id) {
  const std::string fileName = id + kExtension;
  std::optional<PrefsFile> file;
  if (platform::GetPathKind(archivePath) == platform::PathKind::Folder) {
    std::string base = archivePath;
    if (base.back() != '/' && base.back() != platform::kSeparator) base += platform::kSeparator;
    file = PrefsLoad(base + fileName);
  } else if (IsArchiveFile(archivePath)) {
    platform::ArchiveHandle archive = platform::ArchiveOpen(archivePath);
    if (archive) {
      auto bytes = platform::ArchiveExtract(*archive, fileName, kMaxLanguageBytes);
      if (bytes) file = PrefsParse(*bytes);
    }
  }
  if (!file) return false;
  // Keys of the game's own beyond the standard ones: a file without one takes the text of a
  // standard key of its own, not what an earlier language left in the table.
  struct OwnKey {
    const char* key;
    const char* standIn;
  };
  static constexpr OwnKey kOwnKeys[] = {{"tLeaveTITLE", "tQuitTITLE"}};
  bool given[std::size(kOwnKeys)] = {};
  for (const PrefsGroup& group : file->groups) {
    for (const PrefsKey& key : group.keys) {
      table[key.name] = PrefsTrimmed(key.value);
      for (std::size_t i = 0; i < std::size(kOwnKeys); ++i)
        if (key.name == kOwnKeys[i].key) given[i] = true;
    }
  }
  for (std::size_t i = 0; i < std::size(kOwnKeys); ++i) {
    auto standIn = table.find(kOwnKeys[i].standIn);
    if (!given[i] && standIn != table.end()) table[kOwnKeys[i].key] = standIn->second;
  }
  return true;
}

int IndexOfLanguage(const Languages& languages, const std::string& id) {
  for (std::size_t i = 0; i < languages.LanguageList.size(); ++i) {
    if (languages.LanguageList[i].Id == id) return int(i);
  }
  return 0;
}

bool LanguageAvailable(const Languages& languages, const std::string& id) {
  for (const LanguageInfo& info : languages.LanguageList) {
    if (info.Id == id) return true;
  }
  return false;
}

std::string LookUpText(const TextTable& table, const std::string& key) {
  auto it = table.find(key);
  return it == table.end() ? std::string() : it->second;
}
