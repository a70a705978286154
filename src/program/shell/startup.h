// The program's entry and exit: start-up in its fixed order, the frame loop, the exit sequence.
#pragma once

#include <string>
#include <vector>

struct Game;

struct StartOptions {
  std::vector<std::string> args;  // parameters after the program name
  std::string programPath;        // empty: the running program file
};

// Runs start-up, the frame loop and the exit sequence. Returns the process exit code (always 0).
int RunGame(Game& game, const StartOptions& options);

// The steps, for tests that drive a game in-process. StartUp returns false after a fatal
// failure (already reported); the caller then releases without saving.
bool StartUp(Game& game, const StartOptions& options);
// The settings file at exit; one that was unreadable is kept, a failed write is logged.
void SaveSettings(Game& game);
void ExitSequence(Game& game);  // saves (unless fatal) and releases everything
void ReleaseEverything(Game& game);

// GameDir from the program's path, UserDir, SaveTo = GameDir.
void SetUpFolders(Game& game, const std::string& programPath);
// Portable use when a settings file lies beside the program, else per-user use
// (UserDir created level by level, the language from the locale when empty). Without a
// per-user folder, the program's folder when it may be written, else no saving (SavingOff).
void ChooseSettingsLocation(Game& game);

// Writes the log header (the system and game details) and the initial-settings lines.
void WriteLogHeader(Game& game);
void WriteInitialSettingsLog(Game& game);
