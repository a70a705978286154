// The user's six settings and the settings file "Pictaro.prefs".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The display modes, by the numbers the settings file stores in GameScreen (the platform's
// WindowKind has the same).
enum DisplayMode : int { FullscreenMode = 0, WindowedMode = 1, BorderlessMode = 2 };
inline constexpr int kDisplayModeCount = 3;

struct Settings {
  std::string Language;  // language identifier such as "en_GB"; empty until chosen
  int Music = 1;         // non-zero: on
  int GameScreen = BorderlessMode;  // a DisplayMode; the file may hold any other number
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
