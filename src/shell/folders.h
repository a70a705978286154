// GameDir, UserDir and SaveTo, and the choice between portable and per-user use.
#pragma once

#include <string>

#include "platform/system.h"

struct Game;

inline constexpr const char* kStudioFolder = "orvanel game studio";
inline constexpr const char* kGameFolder = "Pictaro!";

// The folder part of a program path, ending in the separator.
std::string FolderOfPath(const std::string& path);
// The per-user folder for an application-data lookup (empty when its location is unknown).
std::string UserDirFor(const platform::ApplicationDataFolder& appData, const std::string& home);
// The per-user folder of the user running the program (empty when its location is unknown).
std::string CurrentUserDir();

// Start-up step 3: GameDir from the program's path, UserDir, SaveTo = GameDir.
void SetUpFolders(Game& game, const std::string& programPath);
// Start-up step 4: portable use when a settings file lies beside the program, else per-user use
// (UserDir created level by level, the language from the locale when empty).
void ChooseSettingsLocation(Game& game);
