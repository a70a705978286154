/*
 * Works out where the game finds its data and where it writes settings and progress. SetUpFolders
 * has to run before ChooseSettingsLocation, which tries GameDir first, then UserDir, and settles
 * SaveTo. Every non-empty folder string built here ends in a separator, so a file name can be
 * appended directly.
 */
#include "shell/folders.h"

#include "platform/files.h"
#include "shell/game.h"

std::string FolderOfPath(const std::string& path) {
  // Both kinds of slash count: "games/Pictaro.exe" gives "games/", while a bare "Pictaro.exe"
  // gives the current folder.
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
  // An empty home or path leaves here, because back() on an empty string is undefined.
  if (base.empty()) return std::string();
  if (base.back() != platform::kSeparator) base += platform::kSeparator;
  return base + kStudioFolder + platform::kSeparator + kGameFolder + platform::kSeparator;
}

std::string CurrentUserDir() {
  return UserDirFor(platform::FindApplicationDataFolder(), platform::HomeFolder());
}

void SetUpFolders(Game& game, const std::string& programPath) {
  game.GameDir = FolderOfPath(programPath);
  game.UserDir = CurrentUserDir();
  game.SaveTo = game.GameDir;
}

void ChooseSettingsLocation(Game& game) {
  // A settings file beside the program that cannot be read still makes the game portable: its
  // progress files beside it are read and kept, and nothing moves to the per-user folder.
  const bool portableRead = ReadSettings(game.GameDir, game.Settings);
  if (portableRead || SettingsFileThere(game.GameDir)) {
    game.SaveTo = game.GameDir;
    game.SettingsFileUnreadable = !portableRead;
    return;
  }
  if (!game.UserDir.empty() && platform::GetPathKind(game.UserDir) != platform::PathKind::Folder)
    platform::CreateFolderTree(game.UserDir);  // a failure is ignored
  game.SettingsFileUnreadable =
      !ReadSettings(game.UserDir, game.Settings) && SettingsFileThere(game.UserDir);
  game.SaveTo = game.UserDir;
  // The locale name can be empty as well, so the fixed language stands behind it.
  if (game.Settings.Language.empty()) game.Settings.Language = platform::DefaultLocaleName();
  if (game.Settings.Language.empty()) game.Settings.Language = "en_GB";
}
