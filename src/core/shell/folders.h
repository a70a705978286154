// GameDir, UserDir and SaveTo, and the choice between portable and per-user use.
#pragma once

#include <string>

#include "platform/system.h"

inline constexpr const char* kStudioFolder = "orvanel game studio";
inline constexpr const char* kGameFolder = "Pictaro!";

// The folder part of a program path, ending in the separator.
std::string FolderOfPath(const std::string& path);
// The per-user folder for an application-data lookup (empty when its location is unknown).
std::string UserDirFor(const platform::ApplicationDataFolder& appData, const std::string& home);
// The per-user folder of the user running the program (empty when its location is unknown).
std::string CurrentUserDir();
