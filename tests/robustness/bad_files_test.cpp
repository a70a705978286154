// Hand-broken files from tests/data/bad/, each read through the game's own code with the outcome
// it must give: a set skipped or listed without what is damaged, progress dropped to a fresh
// shuffle, settings at their defaults, the asset message naming the asset, no pointer, no
// languages. Every file there has its row.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "localisation/language.h"
#include "platform/cursor_file.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "puzzle/progress_file.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/set_discovery.h"
#include "screens/thumbnail_cache.h"
#include "shell/diagnostic_log.h"
#include "shell/fatal.h"
#include "shell/game.h"
#include "shell/settings.h"
#include "test_support.h"

namespace {

// The tables name files relative to this folder, with forward slashes on every system;
// EveryBadFileHasItsOutcome compares them in that form.
const std::string kBad = test::DataPath("bad/");

// Uses EXPECT because ASSERT returns without a value and cannot stand in a function that returns
// one. A file that is not there is thus reported by name and the test goes on.
std::vector<std::uint8_t> BadFile(const std::string& name) {
  EXPECT_TRUE(std::filesystem::exists(kBad + name)) << name;
  return test::ReadBytes(kBad + name);
}

// The target is a full path, since the game's readers look for their files under fixed names and
// not under those of the test data.
void CopyBad(const std::string& name, const std::string& to) { test::WriteBytes(to, BadFile(name)); }

// The two counts are out of 16 images and are compared only when listed is true.
struct SetCase {
  const char* file;
  bool listed;
  int thumbnails;        // decoded
  int readablePictures;  // decoded by the picture reader
};

// Damage to one kind of image must not spread to the other: picture lengths past the end leave all
// 16 thumbnails, which lie before the pictures, and thumbnails that do not decode leave all 16
// pictures.
const SetCase kSetCases[] = {
    {"sets/empty.ptro", false, 0, 0},
    {"sets/three_bytes.ptro", false, 0, 0},
    {"sets/wrong_magic.ptro", false, 0, 0},
    {"sets/header_only.ptro", true, 0, 0},
    {"sets/header_cut_in_texts.ptro", true, 0, 0},
    {"sets/picture_lengths_past_end.ptro", true, 16, 0},
    {"sets/thumbnails_not_images.ptro", true, 0, 16},
    // No thumbnail bytes, so the pictures start where the thumbnails are: read, not crashed.
    {"sets/negative_thumbnail_lengths.ptro", true, 0, 16},
};

TEST(BadFiles, SetsAreSkippedOrListedWithoutWhatIsDamaged) {
  SetArt art;
  art.ThumbnailWidth = 38;
  art.ThumbnailHeight = 20;
  art.ThumbnailFrame = 4;
  // Leads out of the test data to a file of the fuzzing corpus, which therefore has to stay a
  // valid set.
  const std::string good = test::DataPath("../../fuzz/corpus/puzzle_set/small_valid_set.ptro");
  for (const SetCase& c : kSetCases) {
    SCOPED_TRACE(c.file);
    test::TempFolder dir;
    // The names fix the order, as discovery sorts by name: the good set is at index 0 and the bad
    // one, if listed, at 1.
    test::WriteBytes(dir.path + "1-Good.ptro", test::ReadBytes(good));
    CopyBad(c.file, dir.path + "2-Bad.ptro");
    PuzzleSetList list;
    Discover(list, dir.path, dir.path);
    ASSERT_EQ(list.Sets.size(), c.listed ? 2u : 1u);
    EXPECT_EQ(list.Sets[0].FileName, "1-Good.ptro");  // the good set is never lost
    if (!c.listed) continue;
    const PuzzleSet& bad = list.Sets[1];
    const SetPictures shown = MakeSetPictures(bad, art);
    int thumbnails = 0, pictures = 0;
    for (int i = 0; i < kSetPictureCount; ++i) {
      // An entry is empty when its thumbnail could not be decoded, so the number of filled ones is
      // what the set still shows.
      if (shown.Thumbnail[i]) ++thumbnails;
      if (ReadPicture(bad, dir.path, i)) ++pictures;
    }
    EXPECT_EQ(thumbnails, c.thumbnails);
    EXPECT_EQ(pictures, c.readablePictures);
  }
}

// A saved game and a solved flag are judged apart: a picture can lose its arrangement and still
// count as solved.
struct ProgressCase {
  const char* file;
  std::set<int> savedGames;  // pictures whose saved game is kept; any other starts a fresh shuffle
  std::set<int> solved;
  // Off for random bytes, where the solved flags are whatever the bytes happen to say.
  bool checkSolved = true;
};

// In the cut file picture 3 keeps its solved flag but not its game. In the overlong one the extra
// bytes at the end do no harm and the game of picture 3 is kept.
const ProgressCase kProgressCases[] = {
    {"progress/empty.save", {}, {}},
    {"progress/cut_short.save", {}, {0, 3}},  // picture 3's arrangement is cut
    {"progress/not_a_permutation.save", {}, {0}},
    {"progress/overlong.save", {3}, {0, 3}},
    {"progress/random_bytes.save", {}, {}, false},
};

TEST(BadFiles, ProgressKeepsOnlyWholeSavedGames) {
  for (const ProgressCase& c : kProgressCases) {
    SCOPED_TRACE(c.file);
    test::TempFolder dir;
    CopyBad(c.file, dir.path + "Set.save");
    // ReadProgress needs only the save name and the folder, so no set file has to exist.
    PuzzleSet set;
    set.SaveName = "Set.save";
    ReadProgress(set, dir.path);
    for (int i = 0; i < kSetPictureCount; ++i) {
      EXPECT_EQ(set.InProgress[i] != 0, c.savedGames.count(i) == 1) << "picture " << i;
      if (set.InProgress[i]) {
        // InProgress promises an arrangement in which every piece occurs exactly once; one that
        // fails this has to be dropped while reading.
        EXPECT_TRUE(IsPermutation(set.Arrangement[i])) << "picture " << i;
      }
      if (c.checkSolved) {
        EXPECT_EQ(set.Solved[i] != 0, c.solved.count(i) == 1) << "picture " << i;
      }
    }
    // Written back, what was dropped stays dropped.
    ASSERT_TRUE(WriteProgress(set, dir.path));
    // A new set, so that what is compared comes from the written file and not from memory.
    PuzzleSet again;
    again.SaveName = "Set.save";
    ReadProgress(again, dir.path);
    EXPECT_EQ(again.InProgress, set.InProgress);
  }
}

struct SettingsCase {
  const char* file;
  int music, resolution, sounds, musicVolume;
};
// What the file does not say keeps its default; a value that is no number reads as 0.
const SettingsCase kSettingsCases[] = {
    {"settings/binary_garbage.prefs", 1, 1, 1, 60},
    {"settings/empty.prefs", 1, 1, 1, 60},
    {"settings/other_group.prefs", 1, 1, 1, 60},
    {"settings/not_numbers.prefs", 0, 1, 0, 0},
};

TEST(BadFiles, SettingsFallBackToTheirDefaults) {
  for (const SettingsCase& c : kSettingsCases) {
    SCOPED_TRACE(c.file);
    test::TempFolder dir;
    // Copied under the name that ReadSettings looks for in the folder.
    CopyBad(c.file, dir.path + kSettingsFileName);
    Settings s;
    s.GameScreen = 0;  // kept when the file does not say
    // Succeeds for garbage and for an empty file as well, so the result says nothing about whether
    // any setting was found.
    ASSERT_TRUE(ReadSettings(dir.path, s));
    EXPECT_EQ(s.Language, "");
    EXPECT_EQ(s.Music, c.music);
    EXPECT_EQ(s.GameScreen, 0);
    EXPECT_EQ(s.Resolution, c.resolution);
    EXPECT_EQ(s.Sounds, c.sounds);
    EXPECT_EQ(s.MusicVolume, c.musicVolume);
  }
}

struct AssetCase {
const char* file;
const char* asset;  // as the log names it
const char* where;  // after the archive's path in the message
};
// The first two archives fail at the font, the first asset loaded, and the message ends with the
// archive's path. The third has a font, so loading gets as far as the first sound and the message
// adds that name.
const AssetCase kAssetCases[] = {
    {"assets/not_a_zip.data", "font", ""},
    {"assets/cut_in_half.data", "font", ""},
    {"assets/font_only.data", "music_menu.ogg", ": music_menu.ogg"},
};

TEST(BadFiles, DamagedAssetArchiveGivesTheAssetMessageAndItsName) {
  // Has to come before LoadSoundPass, so that the third case fails for the absent music file and
  // not for want of a sound system.
  ASSERT_TRUE(platform::SoundSystemInit());
  for (const AssetCase& c : kAssetCases) {
    SCOPED_TRACE(c.file);
    platform::PlatformOptions options;
    options.recordMessageBoxes = true;
    platform::SetPlatformOptions(options);
    // The recorded boxes outlive a case; without this the second case would find two where one is
    // expected.
    platform::ClearRecordedMessageBoxes();
    test::TempFolder dir;
    CopyBad(c.file, AssetArchivePath(dir.path));
    auto game = std::make_unique<Game>();
    game->GameDir = dir.path;
    // No language is loaded here, so the text that the message starts with is put in by hand.
    game->TextTable["tErrorASSET"] = "A file of the game is missing or damaged.";
    ASSERT_TRUE(LogOpen(game->Log, dir.path + "log.txt"));
    // Stops at the first pass that fails, so just one asset is reported and later passes add
    // nothing to the log.
    const bool loaded = LoadFontPass(*game) && LoadSoundPass(*game) && LoadImagePass(*game);
    if (!loaded) ReportFatalFailure(*game);  // as start-up reports it
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(game->Fatal);
    // Closed before the log is read below, so that all of its lines are in the file.
    LogClose(game->Log);
    ReleaseAssets(*game);
    const std::string log = test::ReadText(dir.path + "log.txt");
    // The failed asset must be the last entry, which also shows that nothing was loaded after it.
    EXPECT_TRUE(log.ends_with(std::string("Load asset (") + c.asset + "):\t\tFAILED\r\n")) << log;
    const auto& boxes = platform::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "A file of the game is missing or damaged.\n\n" +
                                 AssetArchivePath(dir.path) + c.where);
  }
  // The options hold for the whole process, so they are put back for the tests that follow.
  platform::SetPlatformOptions(platform::PlatformOptions{});
  platform::SoundSystemQuit();
}

const char* const kNoPointerFiles[] = {"pointer/garbage.pointer",
                                       "pointer/claims_huge_cursor.pointer"};
const char* const kNoLanguageFiles[] = {"languages/not_a_zip.languages",
                                        "languages/cut_in_half.languages"};

TEST(BadFiles, DamagedPointerAndLanguageArchivesGiveNothing) {
  for (const char* file : kNoPointerFiles) {
    test::TempFolder dir;
    CopyBad(file, dir.path + "Pictaro.pointer");
    EXPECT_FALSE(platform::LoadCursorFile(dir.path + "Pictaro.pointer")) << file;
  }
  for (const char* file : kNoLanguageFiles) {
    test::TempFolder dir;
    CopyBad(file, LanguageArchivePath(dir.path));
    Languages languages;
    EnumerateLanguages(languages, LanguageArchivePath(dir.path));
    EXPECT_TRUE(languages.LanguageList.empty()) << file;
    // Starts with an entry of its own to show that a failed load leaves the table as it was,
    // neither cleared nor half filled, so the texts in use stay.
    TextTable table{{"kept", "yes"}};
    EXPECT_FALSE(LoadLanguage(table, LanguageArchivePath(dir.path), "en_GB")) << file;
    EXPECT_EQ(table, (TextTable{{"kept", "yes"}})) << file;
  }
}

// Checks both ways: a file without a row fails by name in the loop, and a row without a file makes
// the counts differ. If one of each occurs the counts agree, but the loop still finds the file. A
// new table of cases must be added to the inserts below.
TEST(BadFiles, EveryBadFileHasItsOutcome) {
  std::set<std::string> listed;
  for (const SetCase& c : kSetCases) listed.insert(c.file);
  for (const ProgressCase& c : kProgressCases) listed.insert(c.file);
  for (const AssetCase& c : kAssetCases) listed.insert(c.file);
  for (const SettingsCase& c : kSettingsCases) listed.insert(c.file);
  listed.insert(std::begin(kNoPointerFiles), std::end(kNoPointerFiles));
  listed.insert(std::begin(kNoLanguageFiles), std::end(kNoLanguageFiles));
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kBad)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    // generic_string gives forward slashes on Windows too, to match the tables.
    std::string name = std::filesystem::relative(entry.path(), kBad).generic_string();
    EXPECT_EQ(listed.count(name), 1u) << name << " has no outcome";
  }
  EXPECT_EQ(files, int(listed.size())) << "a row names a file that is not there";
}

}  // namespace
