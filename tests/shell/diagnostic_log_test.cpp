/*
 * Checks the log from the start switch to the bytes on disk, and the machine details its header
 * reports. The file tests open a log in a temporary folder, let the writers fill it from a Game's
 * fields, close it and compare the whole text. The failure tests watch the log's Open flag, which
 * has to be false after a failed open or write.
 */
#include "shell/diagnostic_log.h"

#include <gtest/gtest.h>

#include "platform/system.h"
#include "shell/game.h"
#include "shell/startup.h"
#include "test_support.h"

namespace {

// Only the first argument counts, compared whole and with its slash: "/LoG" followed by "x" is on,
// while "/LogX" and a "/LOG" in second place are off. An empty list is off too.
TEST(DiagnosticLog, SwitchIsTheFirstParameterInAnyLetterCase) {
  struct Case {
    std::vector<std::string> args;
    bool on;
  } cases[] = {
      {{"/LOG"}, true},         {{"/log"}, true},       {{"/LoG", "x"}, true},
      {{"/LogX"}, false},       {{"x", "/LOG"}, false}, {{}, false},
      {{"LOG"}, false},         {{"-log"}, false},      {{"/LO"}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(LogSwitchGiven(c.args), c.on) << testing::PrintToString(c.args);
}

TEST(DiagnosticLog, FileNameAndStampFormat) {
  platform::LocalDateTime t{2025, 7, 23, 8, 51, 4};
  // Single digits are padded to two, so month 7 gives "07" and second 4 gives "04"; %mm is the
  // month and %ii the minute.
  std::string stamp = platform::FormatDateTime("%yyyy-%mm-%dd--%hh-%ii-%ss", t);
  EXPECT_EQ(stamp, "2025-07-23--08-51-04");
  EXPECT_EQ(LogFileName(stamp), "Log 2025-07-23--08-51-04.log");
  EXPECT_EQ(platform::FormatDateTime("%dd-%mm-%yyyy %hh-%ii-%ss", t), "23-07-2025 08-51-04");
}

TEST(DiagnosticLog, HeaderLinesExactly) {
  test::TempFolder dir;
  Game game;
  game.StartStamp = "2025-07-23--08-51-04";
  game.GameDir = "/g/";
  game.UserDir = "/u/";
  game.SaveTo = "/u/";
  game.Settings.Language = "en_GB";
  game.Settings.GameScreen = 1;
  game.Settings.Music = 0;
  game.Settings.Resolution = 3;
  game.System.cpuName = "Test CPU";
  game.System.totalCores = 8;
  game.System.availableCores = 4;
  game.System.totalMemory = 1000;
  game.System.freeMemory = 500;
  game.System.displayCount = 1;
  game.System.osCode = 200;
  ASSERT_TRUE(LogOpen(game.Log, dir.path + "a.log"));
  WriteLogHeader(game);
  WriteInitialSettingsLog(game);
  LogClose(game.Log);
  EXPECT_EQ(test::ReadText(dir.path + "a.log"),
            "Pictaro!\r\n2025-07-23--08-51-04\r\n\r\n[SYSTEM DETAILS]\r\n"
            "CPU Name:\t\tTest CPU\r\nTotal CPU cores:\t\t8\r\nAvailable CPU cores:\t\t4\r\n"
            "Total physical memory:\t\t1000\r\nFree physical memory:\t\t500\r\n"
            "Number of desktops:\t\t1\r\nOperating system:\t\t200\r\n\r\n[GAME DETAILS]\r\n"
            "Title:\t\tPictaro!\r\nFamily:\t\tTavi Games\r\nVersion:\t\t1.0.0.0\r\n"
            "Directory:\t\torvanel game studio\\Pictaro!\r\nBit:\t\t(x86)\r\n\r\n"
            "[CODE SUBSYSTEMS]\r\nLanguage:\t\t3.0\r\nLog:\t\t1.2\r\n\r\n[PATHS]\r\n"
            "GameDir:\t\t/g/\r\nUserDir:\t\t/u/\r\nSaveTo:\t\t/u/\r\n\r\n[INITIAL SETTINGS]\r\n"
            "Language:\t\ten_GB\r\nGameScreen:\t\tWindowed\r\nMusic:\t\tOff\r\n"
            "ScreenMode:\t\t3\r\n");
}

TEST(DiagnosticLog, UnknownDisplayModeWritesNoGameScreenLine) {
  test::TempFolder dir;
  Game game;
  game.Settings.GameScreen = 7;
  ASSERT_TRUE(LogOpen(game.Log, dir.path + "b.log"));
  // Called without WriteLogHeader, so the expected text has no section heading: that line comes
  // from the header. Music and ScreenMode show the defaults of a new Game.
  WriteInitialSettingsLog(game);
  LogClose(game.Log);
  EXPECT_EQ(test::ReadText(dir.path + "b.log"), "Music:\t\tOn\r\nScreenMode:\t\t1\r\n");
}

TEST(DiagnosticLog, UncreatableFileLeavesLogClosedAndCallsHarmless) {
  DiagnosticLog log;
  EXPECT_FALSE(LogOpen(log, "/nonexistent-folder-for-pictaro/Log x.log"));
  EXPECT_FALSE(log.Open);
  LogEntry(log, "Label:", "value");  // must do nothing
  EXPECT_FALSE(log.Open);
}

TEST(DiagnosticLog, FailingWriteClosesLogSilently) {
  DiagnosticLog log;
  // On Linux this device opens normally but fails each write for lack of space, so the error first
  // appears in LogLine. The write must reach the device within that call, since a line left in a
  // buffer would keep Open true.
  if (!LogOpen(log, "/dev/full")) GTEST_SKIP() << "/dev/full not available";
  LogLine(log, "this cannot be written");
  EXPECT_FALSE(log.Open);
}

TEST(SystemDetails, RealValuesOnThisMachine) {
  platform::SystemDetails d = platform::ReadSystemDetails();
  EXPECT_GE(d.totalCores, 1);
  EXPECT_LE(d.totalCores, 32);
  EXPECT_GE(d.availableCores, 1);
  EXPECT_GT(d.totalMemory, 0u);
  EXPECT_LE(d.freeMemory, d.totalMemory);
  EXPECT_EQ(d.osCode, 200);
  // The name may be empty, which is tested first because front() on an empty string is undefined.
  EXPECT_TRUE(d.cpuName.empty() || d.cpuName.front() != ' ');
}

}  // namespace
