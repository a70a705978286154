// Settings and progress files the game could not read (the read fault stands in for a file
// mode, which the tests, run as root, are not kept out by): read as defaults and no progress,
// they are kept whole at exit and the skip is logged, while missing files are made as ever.
// ProgramStart.FilesAUserCannotReadAreKeptAtExit runs the same as a user who cannot read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostile_files.h"
#include "platform/files.h"
#include "platform/image.h"
#include "puzzle/progress_file.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/set_discovery.h"
#include "shell/folders.h"
#include "shell/game.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "test_support.h"

namespace {

bool LockedFiles(const std::string& path) {
  return path.ends_with(kSettingsFileName) || path.ends_with("Locked.save");
}

TEST(UnreadableFiles, AreKeptAtExitAndTheSkipLogged) {
  const platform::Image grey{16, 9, std::vector<std::uint8_t>(16 * 9 * 4, 90)};
  const std::vector<std::uint8_t> set =
      hostile::SetOf(platform::EncodeBmp32(grey), platform::EncodeBmp32(grey));
  for (bool portable : {false, true}) {
    SCOPED_TRACE(portable ? "beside the program" : "in the per-user folder");
    test::TempFolder gameDir, userDir;
    const std::string saveTo = portable ? gameDir.path : userDir.path;
    test::WriteBytes(gameDir.path + "Locked.ptro", set);
    test::WriteBytes(gameDir.path + "Fresh.ptro", set);
    test::WriteText(saveTo + kSettingsFileName, "[Settings]\r\nMusicVolume = 33\r\n");
    PuzzleSet played;
    played.SaveName = "Locked.save";
    RecordCompleted(played, 6);
    ASSERT_TRUE(WriteProgress(played, saveTo));
    const std::vector<std::uint8_t> settingsBefore = test::ReadBytes(saveTo + kSettingsFileName);
    const std::vector<std::uint8_t> progressBefore = test::ReadBytes(saveTo + "Locked.save");

    Game game;
    game.GameDir = gameDir.path;
    game.UserDir = userDir.path;
    platform::SetReadFault(LockedFiles);
    ChooseSettingsLocation(game);
    Discover(game.PuzzleSetList, game.GameDir, game.SaveTo);
    platform::SetReadFault(nullptr);
    // An unreadable settings file beside the program keeps the game portable.
    EXPECT_EQ(game.SaveTo, saveTo);
    EXPECT_EQ(game.Settings.MusicVolume, 60) << "read as the defaults";
    ASSERT_EQ(game.PuzzleSetList.Sets.size(), 2u);
    ASSERT_TRUE(LogOpen(game.Log, saveTo + "exit.log"));
    game.Settings.MusicVolume = 90;
    for (PuzzleSet& s : game.PuzzleSetList.Sets) RecordCompleted(s, 3);

    ExitSequence(game);
    EXPECT_EQ(test::ReadBytes(saveTo + kSettingsFileName), settingsBefore);
    EXPECT_EQ(test::ReadBytes(saveTo + "Locked.save"), progressBefore);
    const std::vector<std::uint8_t> fresh = test::ReadBytes(saveTo + "Fresh.save");
    ASSERT_EQ(fresh.size(), kProgressFileSize);
    EXPECT_EQ(fresh[146 * 3 + 1], 1);
    const std::string log = test::ReadText(saveTo + "exit.log");
    for (const char* line : {"Saving settings:\t\tSKIPPED (the file could not be read)\r\n",
                             "Saving progress (Locked.save):\t\tSKIPPED (the file could not be "
                             "read)\r\n"})
      EXPECT_NE(log.find(line), std::string::npos) << line << log;
    EXPECT_EQ(log.find("Fresh.save"), std::string::npos) << log;
  }
}

}  // namespace
