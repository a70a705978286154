/*
 * Works out folder paths as text, each non-empty result ending in a separator so that a file name
 * can be appended directly.
 */
#include "shell/folders.h"

#include "platform/files.h"

std::string FolderOfPath(const std::string& path) {
  // Both slash kinds count as separators, and the one found is kept: "bin/game" gives "bin/". A
  // bare "game" gives the current folder, "." plus the separator.
  std::size_t cut = path.find_last_of("/\\");
  if (cut == std::string::npos) return std::string(1, '.') + platform::kSeparator;
  return path.substr(0, cut + 1);
}

std::string UserDirFor(const platform::ApplicationDataFolder& appData, const std::string& home) {
  std::string base;
  switch (appData.lookup) {
    case platform::FolderLookup::Unknown:
      return std::string();
    case platform::FolderLookup::NotAPath:
      base = home;
      break;
    case platform::FolderLookup::Found:
      base = appData.path;
      break;
  }
  // An empty home also ends here; otherwise the result would be a path starting at the root.
  if (base.empty()) return std::string();
  if (base.back() != platform::kSeparator) base += platform::kSeparator;
  return base + kStudioFolder + platform::kSeparator + kGameFolder + platform::kSeparator;
}

std::string CurrentUserDir() {
  return UserDirFor(platform::FindApplicationDataFolder(), platform::HomeFolder());
}
