// Process-wide services: program path, clock, date and time, system details, user folders and
// locale. Message boxes and termination requests are the media part's (message_box.h,
// termination.h), and so is the count of displays (screen.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Options the program is started with that are not the game's own settings. Tests set them;
// the real program takes them from command-line parameters after the first (see main.cpp).
struct PlatformOptions {
  bool recordMessageBoxes = false;   // record instead of showing (tests)
  std::string messageBoxRecordFile;  // where recorded boxes are appended, if not empty
  bool frameCapOff = false;          // no 60-per-second limiter, no vsync (tests)
  std::string frameCounterFile;      // if not empty, the presented-frame count, every 60 frames
  // Tests: when not 0, the desktop's size reported instead of the display's, and its usable
  // area instead of the display's (a desktop given without one is usable as a whole).
  int desktopWidth = 0, desktopHeight = 0;
  int desktopUsableWidth = 0, desktopUsableHeight = 0;
  // Tests: when not 0, the width and height a Windowed window's frame adds to its client area
  // (the offscreen display frames nothing).
  int windowFrameWidth = 0, windowFrameHeight = 0;
};
void SetPlatformOptions(const PlatformOptions& options);
const PlatformOptions& GetPlatformOptions();

// The full path of the running program file (never the working directory).
std::string ProgramPath();

std::uint64_t ClockMilliseconds();
void SleepMilliseconds(int ms);
// Nanoseconds of a monotonic clock, and a sleep (no spinning) until that clock reaches
// `when`: woken within a few tens of microseconds, so a frame limiter can rely on it.
std::int64_t SteadyNanoseconds();
void SleepUntilSteady(std::int64_t when);

struct LocalDateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
LocalDateTime LocalNow();
// Formats with the tokens %yyyy, %mm, %dd, %hh, %ii, %ss (zero-padded); other text is copied.
std::string FormatDateTime(const std::string& pattern, const LocalDateTime& when);

struct SystemDetails {
  std::string cpuName;         // brand string, leading blanks removed
  int totalCores = 1;          // logical processors of the system (at most 32)
  int availableCores = 1;      // processors the process may run on
  std::uint64_t totalMemory = 0;
  std::uint64_t freeMemory = 0;
  int displayCount = 0;        // display devices attached to the desktop (CountDisplays)
  int osCode = 200;            // version code of the log's table
};
SystemDetails ReadSystemDetails();

// A Windows version as the system reports it, and its code in the log's table.
struct OsVersion {
  bool known = false;     // false: the version could not be read
  bool ntFamily = true;   // false for 95, 98 and ME
  int major = 0, minor = 0, build = 0;
  bool workstation = true;  // product type; server codes apply to every other type
};
int OsCodeForVersion(const OsVersion& version);

// The user's application-data folder: found (a path), unknown (empty), or known but not a path
// (the caller then uses the home folder).
enum class FolderLookup { Found, Unknown, NotAPath };
struct ApplicationDataFolder {
  FolderLookup lookup = FolderLookup::Unknown;
  std::string path;  // ends in the separator when found
};
ApplicationDataFolder FindApplicationDataFolder();
std::string HomeFolder();  // ends in the separator; empty when unknown

// The user's default locale as an identifier like "de_DE"; empty when the system says nothing.
std::string DefaultLocaleName();
// A locale name as a language identifier: every "-" becomes "_" ("de-DE" gives "de_DE",
// "zh-Hans-CN" gives "zh_Hans_CN").
std::string LocaleIdentifier(std::string name);

// The program's arguments after its name, as UTF-8 text. On Windows they are taken from the
// UTF-16 command line (main's argv holds them in the ANSI code page, where a name outside it is
// lost), and the console is set to show UTF-8 output.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace platform
