/*
 * Moves a Settings record to and from its file through the prefs functions. ReadSettings and
 * SettingsFileBytes use the same group and key names, and a name changed in one must be changed in
 * the other, or the stored value is lost to its default.
 */
#include "shell/settings.h"

#include "platform/files.h"
#include "shell/prefs_file.h"

namespace {
constexpr const char* kGroup = "Settings";
}

// The folder must end in its separator, since the file name is simply appended. The early return
// comes before the first assignment, so a failed load leaves the record as it was.
bool ReadSettings(const std::string& folder, Settings& settings) {
  auto file = PrefsLoad(folder + kSettingsFileName);
  if (!file) return false;
  settings.Language = PrefsReadText(*file, kGroup, "Language").value_or(std::string());
  // Any non-zero value means on; kept as 1 so that every toggle (1 - x) and every "is it 1"
  // choice of the settings screen sees a hand-edited "Music = 2" as on.
  settings.Music = PrefsReadInt(*file, kGroup, "Music", 1) != 0 ? 1 : 0;
  // The number is kept as written, even outside DisplayMode; ShownValue then gives -1 for it.
  settings.GameScreen = PrefsReadInt(*file, kGroup, "GameScreen", settings.GameScreen);
  settings.Resolution = PrefsReadInt(*file, kGroup, "Resolution", 1);
  settings.Sounds = PrefsReadInt(*file, kGroup, "Sounds", 1) != 0 ? 1 : 0;
  settings.MusicVolume = PrefsReadInt(*file, kGroup, "MusicVolume", 60);
  return true;
}

bool SettingsFileThere(const std::string& folder) {
  return platform::GetPathKind(folder + kSettingsFileName) != platform::PathKind::Missing;
}

std::vector<std::uint8_t> SettingsFileBytes(const Settings& s) {
  return PrefsWrite("Pictaro Preferences", kGroup,
                    {{"Language", s.Language},
                     {"Music", std::to_string(s.Music)},
                     {"GameScreen", std::to_string(s.GameScreen)},
                     {"Resolution", std::to_string(s.Resolution)},
                     {"Sounds", std::to_string(s.Sounds)},
                     {"MusicVolume", std::to_string(s.MusicVolume)}});
}

bool WriteSettings(const std::string& folder, const Settings& settings) {
  return platform::WriteFileAtomic(folder + kSettingsFileName, SettingsFileBytes(settings));
}
