// The user's six settings and the settings file "Pictaro.prefs".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Settings {
  std::string Language;  // language identifier such as "en_GB"; empty until chosen
  int Music = 1;         // non-zero: on
  int GameScreen = 2;    // the display mode: 0 fullscreen, 1 windowed, 2 borderless
  int Resolution = 1;    // index into the resolution table (windowed mode)
  int Sounds = 1;        // non-zero: on
  int MusicVolume = 60;  // 0..100
};

inline constexpr const char* kSettingsFileName = "Pictaro.prefs";

// Reads folder + "Pictaro.prefs" into `settings`. Fails, changing nothing, when the file cannot
// be opened; a file without the group or some keys gives the defaults for what is missing.
// `GameScreen` defaults to the value it already has.
bool ReadSettings(const std::string& folder, Settings& settings);
// Whether folder + "Pictaro.prefs" is there at all, read or not.
bool SettingsFileThere(const std::string& folder);
// Replaces folder + "Pictaro.prefs" atomically; fails silently (the caller says nothing).
bool WriteSettings(const std::string& folder, const Settings& settings);
// The exact bytes of the settings file for these settings.
std::vector<std::uint8_t> SettingsFileBytes(const Settings& settings);
