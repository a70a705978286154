// Languages: the language archive (a folder or a ZIP archive of "*.language" files), the
// language map and list, loading a language into the text table, and text lookups.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "localisation/utf8.h"

struct DiagnosticLog;

// Key to text of the current language; keys compare exactly, letter case included.
using TextTable = std::map<std::string, std::string>;

struct LanguageInfo {
  std::string Name;  // tLangFileNAME, shown to the player
  std::string Id;    // file name without folder and extension, e.g. "en_GB"
};

struct Languages {
  // Name to language; a later file with the same Name replaces the earlier one.
  std::map<std::string, LanguageInfo> LanguageMap;
  // (Id, Name) in the map's order, rebuilt after every enumeration.
  std::vector<LanguageInfo> LanguageList;
  int LanguageIndex = 0;  // position of the current language in LanguageList
  CaseRules Case = CaseRules::Neutral;  // of the language loaded last
};

// The language archive beside the program.
std::string LanguageArchivePath(const std::string& gameDir);

// Fills LanguageMap from the folder (names matched as the system matches them) or the archive
// (entries at its top only, so that every listed language loads) and rebuilds LanguageList.
// Returns whether the folder or archive could be examined; a missing or empty path yields no
// languages.
bool EnumerateLanguages(Languages& languages, const std::string& archivePath);

// Sets every key of the language file `id` into the table (never removing entries). A file
// without the leave dialog's title, a key of the game's own, gives it its quit title. False,
// with the table unchanged, when the file cannot be read.
bool LoadLanguage(TextTable& table, const std::string& archivePath, const std::string& id);

// Position of `id` in LanguageList; 0 when it is not there.
int IndexOfLanguage(const Languages& languages, const std::string& id);
bool LanguageAvailable(const Languages& languages, const std::string& id);

// The text of `key`; the empty text when the table has none.
std::string LookUpText(const TextTable& table, const std::string& key);
