#include "shell/startup.h"

#include <filesystem>

#include "display/screen_opening.h"
#include "localisation/texts.h"
#include "platform/data_folder.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "platform/termination.h"
#include "shell/folders.h"
#include "shell/frame_loop.h"
#include "shell/fatal.h"
#include "shell/game.h"
#include "shell/settings.h"
#include "shell/shortcuts.h"

namespace {

// False when another running copy holds SaveTo: it is asked to come to the front, and this
// start ends without writing anything.
bool ClaimSaveTo(Game& game) {
  if (game.SavingOff) return true;  // nothing of ours to guard
  if (platform::ClaimDataFolder(game.SaveTo) != platform::FolderClaim::HeldByAnother) return true;
  platform::AskHolderToComeForward();
  game.SavingOff = true;
  return false;
}

// Where the log goes: SaveTo, or the system's temporary folder while the game saves nothing;
// never the working folder, which a relative temporary folder (or one that cannot be found)
// would be.
std::string LogFolder(const Game& game) {
  if (!game.SavingOff) return game.SaveTo;
  const std::string temp = platform::TempFolder();
  return std::filesystem::path(temp).is_absolute() ? temp : std::string();
}

}  // namespace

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
    platform::CreateFolderTree(game.UserDir);
  if (!game.UserDir.empty() && platform::GetPathKind(game.UserDir) == platform::PathKind::Folder) {
    game.SettingsFileUnreadable =
        !ReadSettings(game.UserDir, game.Settings) && SettingsFileThere(game.UserDir);
    game.SaveTo = game.UserDir;
  } else {
    // No per-user folder (no home, or one that cannot be made): the program's folder is the
    // only one of the game's own. An empty SaveTo would mean the working folder, which belongs
    // to whoever started the game; so where the program's folder cannot be written either,
    // the game plays without saving.
    game.SaveTo = game.GameDir;
    game.SavingOff = !platform::FolderWritable(game.GameDir);
  }
  if (game.Settings.Language.empty()) game.Settings.Language = platform::DefaultLocaleName();
  if (game.Settings.Language.empty()) game.Settings.Language = "en_GB";
}

void WriteLogHeader(Game& game) {
  DiagnosticLog& log = game.Log;
  const platform::SystemDetails& sys = game.System;
  LogLine(log, "Pictaro!");
  LogLine(log, game.StartStamp);
  LogLine(log, "");
  LogLine(log, "[SYSTEM DETAILS]");
  LogEntry(log, "CPU Name:", sys.cpuName);
  LogEntry(log, "Total CPU cores:", sys.totalCores);
  LogEntry(log, "Available CPU cores:", sys.availableCores);
  LogEntry(log, "Total physical memory:", std::to_string(sys.totalMemory));
  LogEntry(log, "Free physical memory:", std::to_string(sys.freeMemory));
  LogEntry(log, "Number of desktops:", sys.displayCount);
  LogEntry(log, "Operating system:", sys.osCode);
  LogLine(log, "");
  LogLine(log, "[GAME DETAILS]");
  LogEntry(log, "Title:", "Pictaro!");
  LogEntry(log, "Family:", "Tavi Games");
  LogEntry(log, "Version:", "1.0.0.0");
  LogEntry(log, "Directory:", "orvanel game studio\\Pictaro!");
  LogEntry(log, "Bit:", "(x86)");
  LogLine(log, "");
  LogLine(log, "[CODE SUBSYSTEMS]");
  LogEntry(log, "Language:", "3.0");
  LogEntry(log, "Log:", "1.2");
  LogLine(log, "");
  LogLine(log, "[PATHS]");
  LogEntry(log, "GameDir:", game.GameDir);
  LogEntry(log, "UserDir:", game.UserDir);
  LogEntry(log, "SaveTo:", game.SaveTo);
  if (game.SavingOff)
    LogEntry(log, "Saving:", "OFF (no per-user folder, and GameDir cannot be written)");
  else if (game.SaveTo != game.UserDir && !SettingsFileThere(game.GameDir))
    LogEntry(log, "Saving:", "GameDir (no per-user folder)");
  LogLine(log, "");
  LogLine(log, "[INITIAL SETTINGS]");
  LogEntry(log, "Language:", game.Settings.Language);
}

void WriteInitialSettingsLog(Game& game) {
  if (const char* mode = DisplayModeLogName(game.Settings.GameScreen))
    LogEntry(game.Log, "GameScreen:", mode);
  LogEntry(game.Log, "Music:", game.Settings.Music ? "On" : "Off");
  LogEntry(game.Log, "ScreenMode:", game.Settings.Resolution);
}

bool StartUp(Game& game, const StartOptions& options) {
  // The termination handler and the initial values.
  game.Args = options.args;
  game.EditedSettings = game.Settings;
  platform::InstallTerminationHandler();

  SetUpFolders(game, options.programPath.empty() ? platform::ProgramPath() : options.programPath);

  // Portable versus per-user use, then one copy of the game per folder: the claim comes before
  // anything is written there.
  ChooseSettingsLocation(game);
  if (!ClaimSaveTo(game)) return false;
  if (!game.SavingOff) platform::RemoveStaleTempFiles(game.SaveTo);

  // The log, when asked for.
  if (!game.Args.empty()) {
    game.StartStamp = platform::FormatDateTime("%yyyy-%mm-%dd--%hh-%ii-%ss", platform::LocalNow());
    const std::string folder = LogFolder(game);
    if (LogSwitchGiven(game.Args) && !folder.empty() &&
        LogOpen(game.Log, folder + LogFileName(game.StartStamp))) {
      game.System = platform::ReadSystemDetails();
      game.System.displayCount = platform::CountDisplays();
      WriteLogHeader(game);
    }
  }

  // The settings as read.
  WriteInitialSettingsLog(game);
  game.EditedSettings = game.Settings;

  if (!StartUpScreenAndContent(game)) return false;
  // Said once, over the shown window: a player who is not told loses every game at exit.
  if (game.SavingOff) platform::ShowMessageBox("Pictaro!", MessageText(game, "tErrorNOSAVING"));
  return true;
}

void SaveSettings(Game& game) {
  if (game.SettingsFileUnreadable)
    LogEntry(game.Log, "Saving settings:", kSkippedUnreadable);
  else if (!WriteSettings(game.SaveTo, game.Settings))  // this run's changes are lost
    LogEntry(game.Log, "Saving settings:", "FAILED");
}

void ExitSequence(Game& game) {
  if (!game.Fatal && !game.SavingOff) {
    SaveSettings(game);
    SaveAllProgress(game);
  }
  ReleaseEverything(game);
}

void ReleaseEverything(Game& game) {
  FinishScreenshots(game);
  ReleaseScreenAndContent(game);
  LogClose(game.Log);
  platform::ReleaseDataFolder();  // after the last write
}

int RunGame(Game& game, const StartOptions& options) {
  EndThroughFatalBoxOnTerminate(game);
  try {
    if (StartUp(game, options)) RunFrameLoop(game);
    ExitSequence(game);
  } catch (...) {
    ReportFatalException(game);
    try {
      ReleaseEverything(game);
    } catch (...) {
      // The box has been shown; the process ends all the same.
    }
  }
  return 0;
}
