// Names that differ only in letter case, read as the game reads the program folder: letter case
// counts on Linux and not on Windows, in the "*.ptro" and "*.language" patterns as in the names
// of the progress files, so no two listed sets ever write one progress file and every listed
// language loads.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "localisation/language.h"
#include "platform/files.h"
#include "puzzle/progress_file.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/set_discovery.h"
#include "test_support.h"

namespace {

TEST(FileNames, KeysTellNamesApartAsTheSystemDoes) {
  struct Case {
    const char* a;
    const char* b;
    bool oneFileOnWindows;
  } cases[] = {
      {"Same.save", "Same.save", true},
      {"Same.save", "SAME.SAVE", true},
      {"\xC3\x84rger.save", "\xC3\xA4rger.save", true},  // Ärger, ärger
      {"\xCE\xA3.save", "\xCF\x83.save", true},          // Greek capital and small sigma
      {"a.save", "b.save", false},
      {"Same.save", "Same.sav", false},
  };
  for (const Case& c : cases) {
#ifdef _WIN32
    const bool oneFile = c.oneFileOnWindows;
#else
    const bool oneFile = std::string(c.a) == c.b;
#endif
    EXPECT_EQ(platform::FileNameKey(c.a) == platform::FileNameKey(c.b), oneFile)
        << c.a << " " << c.b;
  }
}

std::vector<std::uint8_t> SetFile(const std::string& title) {
  SetFileContents contents;
  contents.Title = title;
  EncodedSetFile file = EncodeSetFile(contents);
  EXPECT_TRUE(file.ok) << file.error;
  return file.bytes;
}

std::string LanguageFile(const std::string& name, const std::string& start) {
  return "\xEF\xBB\xBF[LANGUAGE FILE]\r\ntLangFileNAME = " + name + "\r\n[MENU]\r\ntMenuSTART = " +
         start + "\r\n";
}

TEST(FileNames, SetsAndLanguagesInAnotherLetterCase) {
  test::TempFolder gameDir, saveTo;
  test::WriteBytes(gameDir.path + "Same.ptro", SetFile("Lower"));
  test::WriteBytes(gameDir.path + "Same.PTRO", SetFile("Upper"));
  test::WriteBytes(gameDir.path + "other.ptro", SetFile("other"));
  test::WriteBytes(gameDir.path + "Other.ptro", SetFile("Other"));
  const std::string languageFolder = gameDir.path + "Pictaro.languages";
  ASSERT_TRUE(platform::CreateFolder(languageFolder));
  test::WriteText(languageFolder + "/en_GB.language", LanguageFile("English", "Play"));
  test::WriteText(languageFolder + "/de_DE.Language", LanguageFile("Deutsch", "Spielen"));

  PuzzleSetList list;
  Discover(list, gameDir.path, saveTo.path);
  std::vector<std::string> listed;
  for (const PuzzleSet& set : list.Sets) listed.push_back(set.Title + " (" + set.FileName + ")");
#ifdef _WIN32
  // A Windows folder holds one file for names in any letter case: the second write of each pair
  // went to the file of the first name. (Folders that hold both names, such as folders marked
  // case-sensitive, list only the first of the two: their progress files are one file.)
  const std::vector<std::string> expected = {"Upper (Same.ptro)", "Other (other.ptro)"};
#else
  const std::vector<std::string> expected = {"Other (Other.ptro)", "Lower (Same.ptro)",
                                             "other (other.ptro)"};
#endif
  EXPECT_EQ(listed, expected);

  // Each listed set leaves a game of its own picture; written and read back, each keeps it.
  std::set<std::string> progressFiles;
  for (std::size_t i = 0; i < list.Sets.size(); ++i) {
    EXPECT_TRUE(progressFiles.insert(platform::FileNameKey(list.Sets[i].SaveName)).second)
        << list.Sets[i].SaveName;
    PictureArrangement homes;
    for (int cell = 0; cell < kBoardCells; ++cell) homes[cell] = std::uint8_t(kBoardCells - 1 - cell);
    RecordLeftPuzzle(list.Sets[i], int(i), homes);
  }
  WriteAllProgress(list, saveTo.path);
  PuzzleSetList again;
  Discover(again, gameDir.path, saveTo.path);
  ASSERT_EQ(again.Sets.size(), list.Sets.size());
  for (std::size_t i = 0; i < again.Sets.size(); ++i) {
    SCOPED_TRACE(again.Sets[i].FileName);
    for (int picture = 0; picture < kSetPictureCount; ++picture)
      EXPECT_EQ(again.Sets[i].InProgress[picture], picture == int(i) ? 1 : 0) << picture;
  }

  // A language is listed only when the load of its identifier + ".language" finds it.
  Languages languages;
  ASSERT_TRUE(EnumerateLanguages(languages, languageFolder));
  std::set<std::string> ids;
  for (const LanguageInfo& info : languages.LanguageList) {
    ids.insert(info.Id);
    TextTable table;
    EXPECT_TRUE(LoadLanguage(table, languageFolder, info.Id)) << info.Id;
    EXPECT_FALSE(LookUpText(table, "tMenuSTART").empty()) << info.Id;
  }
#ifdef _WIN32
  EXPECT_EQ(ids, (std::set<std::string>{"de_DE", "en_GB"}));
#else
  EXPECT_EQ(ids, (std::set<std::string>{"en_GB"}));
#endif
}

}  // namespace
