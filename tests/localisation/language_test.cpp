#include "localisation/language.h"

#include <gtest/gtest.h>

#include <functional>

#include "localisation/texts.h"
#include "platform/archive.h"
#include "platform/files.h"
#include "shell/game.h"
#include "test_support.h"

namespace {

std::string LanguageText(const std::string& name, const std::string& body) {
  std::string text = "\xEF\xBB\xBF; language file\r\n[LANGUAGE FILE]\r\n";
  if (!name.empty()) text += "tLangFileNAME = " + name + "\r\n";
  return text + body;
}

struct Source {
  std::string file;
  std::string text;
};

// en_GB and en_US share a display name; en_US is stored later.
const std::vector<Source> kSources = {
    {"en_GB.language", LanguageText("English", "[MENU]\r\ntMenuSTART = Start  \r\n")},
    {"de_DE.language", LanguageText("Deutsch", "[MENU]\r\ntMenuSTART = Los\r\n")},
    {"fr_FR.LANGUAGE", LanguageText("Français", "")},
    {"notes.txt", LanguageText("Notes", "")},
    {"nameless.language", LanguageText("", "[X]\r\ntMenuQUIT = q\r\n")},
    {"en_US.language", LanguageText("English", "")},
};
// The same without the duplicate name.
const std::vector<Source> kDistinct(kSources.begin(), kSources.end() - 1);

std::string MakeArchive(const std::string& folder, const std::vector<Source>& sources) {
  std::vector<platform::ArchiveSourceEntry> entries;
  for (const Source& s : sources) entries.push_back({s.file, test::Bytes(s.text)});
  std::string path = folder + "Pictaro.languages";
  EXPECT_TRUE(platform::ArchiveCreate(path, entries));
  return path;
}

std::string MakeFolder(const std::string& folder, const std::vector<Source>& sources) {
  std::string path = folder + "Pictaro.languages";
  EXPECT_TRUE(platform::CreateFolder(path));
  for (const Source& s : sources) test::WriteText(path + "/" + s.file, s.text);
  return path;
}

std::map<std::string, std::string> NamesToIds(const Languages& languages) {
  std::map<std::string, std::string> out;
  for (const LanguageInfo& info : languages.LanguageList) out[info.Name] = info.Id;
  return out;
}

TEST(LanguageEnumeration, ArchiveTakesOnlyFilesWithTheSmallLetterExtension) {
  test::TempFolder folder;
  std::vector<Source> sources = kSources;
  sources.push_back({"extra/", ""});
  sources.push_back({"folder.language/", ""});
  std::string path = MakeArchive(folder.path, sources);

  Languages languages;
  EXPECT_TRUE(EnumerateLanguages(languages, path));
  // Two files named "English": the later one in stored order wins.
  std::map<std::string, std::string> expected = {
      {"English", "en_US"}, {"Deutsch", "de_DE"}, {"", "nameless"}};
  EXPECT_EQ(NamesToIds(languages), expected);
  EXPECT_EQ(languages.LanguageList.size(), languages.LanguageMap.size());
}

// A language loads by its identifier + ".language", a name without a folder: entries in a
// folder of the archive, or named from its root, are not languages the game can load.
TEST(LanguageEnumeration, ArchiveListsOnlyEntriesALoadFinds) {
  test::TempFolder folder;
  std::string path = MakeArchive(
      folder.path, {kSources[0],
                    {"sub/it_IT.language", LanguageText("Italiano", "[M]\r\ntMenuSTART = Gioca\r\n")},
                    {"/pt_PT.language", LanguageText("Português", "")},
                    {"sub\\sv_SE.language", LanguageText("Svenska", "")},
                    {"a/b/c/nl_NL.language", LanguageText("Nederlands", "")}});
  Languages languages;
  ASSERT_TRUE(EnumerateLanguages(languages, path));
  EXPECT_EQ(NamesToIds(languages), (std::map<std::string, std::string>{{"English", "en_GB"}}));
  for (const LanguageInfo& info : languages.LanguageList) {
    TextTable table;
    EXPECT_TRUE(LoadLanguage(table, path, info.Id)) << info.Id;
  }
}

// On Linux the folder's "*.language" matches as the system matches file names: letter case
// counts, so "fr_FR.LANGUAGE" (which a load of "fr_FR.language" would not open) is no
// language. Windows ignores letter case in both.
TEST(LanguageEnumeration, FolderMatchesTheExtensionAsTheSystemDoes) {
  test::TempFolder folder;
  std::string path = MakeFolder(folder.path, kSources);
  ASSERT_TRUE(platform::CreateFolder(path + "/sub.language"));

  Languages languages;
  EXPECT_TRUE(EnumerateLanguages(languages, path));
  auto ids = NamesToIds(languages);
  EXPECT_EQ(ids["Deutsch"], "de_DE");
  EXPECT_EQ(ids[""], "nameless");
  EXPECT_TRUE(ids["English"] == "en_GB" || ids["English"] == "en_US") << ids["English"];
#ifdef _WIN32
  EXPECT_EQ(ids.size(), 4u);  // English once, Deutsch, Français, nameless
  EXPECT_EQ(ids["Français"], "fr_FR");
  EXPECT_EQ(IndexOfLanguage(languages, "fr_FR"), 3);
#else
  EXPECT_EQ(ids.size(), 3u);  // English once, Deutsch, nameless
  EXPECT_EQ(ids.count("Français"), 0u);
#endif
  EXPECT_EQ(IndexOfLanguage(languages, "nameless"), 0);  // the empty name sorts first
  EXPECT_EQ(IndexOfLanguage(languages, "de_DE"), 1);
  EXPECT_EQ(IndexOfLanguage(languages, "xx_XX"), 0);
  for (const LanguageInfo& info : languages.LanguageList) {
    TextTable table;
    EXPECT_TRUE(LoadLanguage(table, path, info.Id)) << info.Id;
  }
}

TEST(LanguageEnumeration, NothingToExamineGivesNoLanguages) {
  test::TempFolder folder;
  test::WriteText(folder.path + "empty", "");
  test::WriteText(folder.path + "garbage", "this is not an archive");
  MakeArchive(folder.path, kSources);
  auto whole = test::ReadBytes(folder.path + "Pictaro.languages");
  test::WriteBytes(folder.path + "truncated",
                   std::vector<std::uint8_t>(whole.begin(), whole.end() - 30));
  for (const char* name : {"missing", "empty", "garbage", "truncated"}) {
    Languages languages;
    EXPECT_FALSE(EnumerateLanguages(languages, folder.path + name)) << name;
    EXPECT_TRUE(languages.LanguageList.empty()) << name;
  }
  Languages languages;
  EXPECT_FALSE(EnumerateLanguages(languages, ""));
}

TEST(LanguageEnumeration, DamagedEntryIsSkipped) {
  test::TempFolder folder;
  std::string big = LanguageText("Broken", std::string(5000, 'x'));
  std::string path = MakeArchive(folder.path, {{"broken.language", big}, kSources[0]});
  auto bytes = test::ReadBytes(path);
  std::size_t data = 30 + (bytes[26] | bytes[27] << 8) + (bytes[28] | bytes[29] << 8);
  for (std::size_t i = data + 4; i < data + 12; ++i) bytes[i] ^= 0xA5;
  test::WriteBytes(path, bytes);

  Languages languages;
  EXPECT_TRUE(EnumerateLanguages(languages, path));
  EXPECT_EQ(NamesToIds(languages), (std::map<std::string, std::string>{{"English", "en_GB"}}));
}

TEST(LanguageLoad, FillsTheTableAndNeverRemovesEntries) {
  test::TempFolder archiveFolder, plainFolder;
  std::vector<Source> sources = {
      {"en_GB.language",
       LanguageText("English", "[MENU]\r\ntMenuSTART = Start  \r\ntMenuQUIT=Quit\r\n"
                               "[ERRORS]\r\ntErrorASSET = Asset missing\r\n")},
      {"de_DE.language", LanguageText("Deutsch", "[menu]\r\ntMenuSTART = Los\r\n")},
  };
  for (const std::string& path :
       {MakeArchive(archiveFolder.path, sources), MakeFolder(plainFolder.path, sources)}) {
    TextTable table;
    ASSERT_TRUE(LoadLanguage(table, path, "en_GB")) << path;
    EXPECT_EQ(LookUpText(table, "tMenuSTART"), "Start");  // trailing blanks trimmed
    EXPECT_EQ(LookUpText(table, "tErrorASSET"), "Asset missing");
    EXPECT_EQ(LookUpText(table, "tLangFileNAME"), "English");  // header keys enter too
    EXPECT_EQ(LookUpText(table, "tmenustart"), "");            // keys compare exactly
    EXPECT_EQ(LookUpText(table, "tNoSuchKEY"), "");

    ASSERT_TRUE(LoadLanguage(table, path, "de_DE"));
    EXPECT_EQ(LookUpText(table, "tMenuSTART"), "Los");
    EXPECT_EQ(LookUpText(table, "tMenuQUIT"), "Quit");  // missing in de_DE: earlier text stays

    TextTable before = table;
    EXPECT_FALSE(LoadLanguage(table, path, "fr_FR"));
    EXPECT_FALSE(LoadLanguage(table, path, "EN_GB"));
    EXPECT_EQ(table, before);
  }
  TextTable table;
  EXPECT_FALSE(LoadLanguage(table, archiveFolder.path + "missing", "en_GB"));
  EXPECT_TRUE(table.empty());
}

// The leave dialog's title is a key of the game's own: a file without it gives the dialog its
// own quit title, in the archive and in a folder, whatever an earlier language had.
TEST(LanguageLoad, AFileWithoutTheLeaveTitleGivesItsQuitTitle) {
  test::TempFolder archiveFolder, plainFolder;
  const std::vector<Source> sources = {
      {"en_GB.language",
       LanguageText("English", "[DIALOGS]\r\ntQuitTITLE = Quit?\r\ntLeaveTITLE = Save and leave?\r\n")},
      {"de_DE.language", LanguageText("Deutsch", "[DIALOGS]\r\ntQuitTITLE = Beenden?\r\n")},
      {"fr_FR.language",
       LanguageText("Français", "[DIALOGS]\r\ntQuitTITLE = Quitter ?\r\ntLeaveTITLE = Sauver ?\r\n")},
      {"nl_NL.language", LanguageText("Nederlands", "[MENU]\r\ntMenuSTART = Start\r\n")},
  };
  struct Step {
    const char* id;
    const char* leaveTitle;
  };
  const Step kSteps[] = {
      {"en_GB", "Save and leave?"},
      {"de_DE", "Beenden?"},   // not the English leave title
      {"fr_FR", "Sauver ?"},
      {"nl_NL", "Quitter ?"},  // no quit title either: the quit title the table holds
  };
  for (const std::string& path :
       {MakeArchive(archiveFolder.path, sources), MakeFolder(plainFolder.path, sources)}) {
    TextTable table;
    for (const Step& step : kSteps) {
      ASSERT_TRUE(LoadLanguage(table, path, step.id)) << path << " " << step.id;
      EXPECT_EQ(LookUpText(table, "tLeaveTITLE"), step.leaveTitle) << path << " " << step.id;
    }
  }
}

// Start-up steps 7 and 8 for a game whose program folder is `gameDir`.
void StartLanguages(Game& game, const std::string& gameDir, const char* setting) {
  game.GameDir = gameDir;
  game.Settings.Language = setting;
  StartUpEnumerateLanguages(game);
  StartUpLoadLanguage(game);
}

struct StartCase {
  const char* setting;      // the Language setting (from the file or the locale)
  const char* loaded;       // the language that ends up loaded
  const char* startText;    // tMenuSTART afterwards
};

TEST(LanguageStartUp, ChoosesTheSettingWhenAvailableElseBritishEnglish) {
  test::TempFolder folder;
  MakeArchive(folder.path, kDistinct);
  StartCase cases[] = {
      {"de_DE", "de_DE", "Los"},
      {"de_AT", "en_GB", "Start"},
      {"", "en_GB", "Start"},
      {"DE_de", "en_GB", "Start"},  // identifiers compare exactly
  };
  for (const StartCase& c : cases) {
    Game game;
    game.GameDir = folder.path;
    game.Settings.Language = c.setting;
    std::string logPath = folder.path + "log.txt";
    ASSERT_TRUE(LogOpen(game.Log, logPath));
    StartUpEnumerateLanguages(game);
    StartUpLoadLanguage(game);
    LogClose(game.Log);
    EXPECT_EQ(game.Settings.Language, c.loaded) << c.setting;
    EXPECT_EQ(LookUpText(game, "tMenuSTART"), c.startText) << c.setting;
    EXPECT_EQ(game.Languages.LanguageList[game.Languages.LanguageIndex].Id, c.loaded);
    std::string log = test::ReadText(logPath);
    std::string expected =
        "\r\n[AVAILABLE LANGUAGES]\r\n"
        "Language:\t\t\r\nLanguage:\t\tDeutsch\r\nLanguage:\t\tEnglish\r\n"
        "\r\n[STARTING GAME]\r\n"
        "Load language (" + std::string(c.loaded) + "):\t\tOK\r\n";
    EXPECT_EQ(log, expected) << c.setting;
  }
}

TEST(LanguageStartUp, NoArchiveRunsOnWithEmptyTexts) {
  test::TempFolder folder;
  Game game;
  game.GameDir = folder.path;
  game.Settings.Language = "de_DE";
  ASSERT_TRUE(LogOpen(game.Log, folder.path + "log.txt"));
  StartUpEnumerateLanguages(game);
  StartUpLoadLanguage(game);
  LogClose(game.Log);
  EXPECT_EQ(game.Settings.Language, "en_GB");
  EXPECT_EQ(game.Languages.LanguageIndex, 0);
  EXPECT_TRUE(game.Languages.LanguageList.empty());
  EXPECT_EQ(LookUpText(game, "tErrorERROR"), "");
  EXPECT_EQ(test::ReadText(folder.path + "log.txt"),
            "\r\n[AVAILABLE LANGUAGES]\r\n\r\n[STARTING GAME]\r\n"
            "Load language (en_GB):\t\tFAILED\r\n");
}

TEST(LanguageStartUp, FailedChangeKeepsThePreviousTexts) {
  test::TempFolder folder;
  MakeArchive(folder.path, kDistinct);
  Game game;
  StartLanguages(game, folder.path, "de_DE");
  EXPECT_FALSE(ApplyLanguage(game, "xx_XX"));
  EXPECT_EQ(LookUpText(game, "tMenuSTART"), "Los");
  EXPECT_TRUE(ApplyLanguage(game, "en_GB"));
  EXPECT_EQ(LookUpText(game, "tMenuSTART"), "Start");
  EXPECT_EQ(game.Languages.LanguageList[game.Languages.LanguageIndex].Id, "en_GB");
}

// The case rules follow the language loaded last: Turkish ones for tr_TR, and a failed load
// keeps those of the texts still in the table.
TEST(LanguageStartUp, ShownTextsTakeTheCapitalsOfTheLanguageLoadedLast) {
  test::TempFolder folder;
  std::vector<Source> sources = kDistinct;
  sources.push_back({"tr_TR.language", LanguageText("Türkçe", "[MENU]\r\ntMenuSTART = Başla, bitir\r\n")});
  MakeArchive(folder.path, sources);
  Game game;
  StartLanguages(game, folder.path, "tr_TR");
  EXPECT_EQ(LookUpText(game, "tMenuSTART"), "Başla, bitir");
  EXPECT_EQ(ShownText(game, "tMenuSTART"), "BAŞLA, BİTİR");
  EXPECT_FALSE(ApplyLanguage(game, "xx_XX"));
  EXPECT_EQ(ShownText(game, "tMenuSTART"), "BAŞLA, BİTİR");
  EXPECT_TRUE(ApplyLanguage(game, "de_DE"));
  game.TextTable["tMenuQUIT"] = "bitir";
  EXPECT_EQ(ShownText(game, "tMenuQUIT"), "BITIR");
  EXPECT_EQ(ShownText(game, "tNoSuchKEY"), "");
}

TEST(LanguageStartUp, ShadowedIdentifierLoadsButIndexesTheFirstEntry) {
  // en_GB's display name is taken over by en_US, so en_GB is not in the list: the setting
  // falls back to en_GB, whose file still loads, and the index is that of a missing id.
  test::TempFolder folder;
  MakeArchive(folder.path, kSources);
  Game game;
  StartLanguages(game, folder.path, "en_GB");
  EXPECT_EQ(LookUpText(game, "tMenuSTART"), "Start");
  EXPECT_EQ(game.Languages.LanguageIndex, 0);
}

// A start whose language cannot be loaded shows British English, not empty texts: the entry in
// a folder of the archive (listed under its bare name by earlier versions, so a saved setting
// may name it), and a listed file gone or broken before the load.
TEST(LanguageStartUp, ALanguageThatDoesNotLoadFallsBackToBritishEnglish) {
  const Source english = kSources[0];
  const Source german = kSources[1];
  struct Case {
    const char* name;
    const char* setting;
    bool folder;                 // a plain folder, else an archive
    std::vector<Source> sources;
    // Between enumerating and loading: the file of the set language removed or broken.
    std::function<void(const std::string& path)> between;
  };
  const Case cases[] = {
      {"entry in a sub-folder", "xx_XX", false,
       {english, {"sub/xx_XX.language", LanguageText("Sub", "[M]\r\ntMenuSTART = Sub\r\n")}},
       nullptr},
      {"file removed from the folder", "de_DE", true, {english, german},
       [](const std::string& path) { ASSERT_TRUE(platform::RemoveFile(path + "/de_DE.language")); }},
      {"file replaced by a folder", "de_DE", true, {english, german},
       [](const std::string& path) {
         ASSERT_TRUE(platform::RemoveFile(path + "/de_DE.language"));
         ASSERT_TRUE(platform::CreateFolder(path + "/de_DE.language"));
       }},
      {"archive without the entry", "de_DE", false, {english, german},
       [english](const std::string& path) {
         ASSERT_TRUE(platform::ArchiveCreate(path, {{english.file, test::Bytes(english.text)}}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    std::string path = c.folder ? MakeFolder(folder.path, c.sources)
                                : MakeArchive(folder.path, c.sources);
    Game game;
    game.GameDir = folder.path;
    game.Settings.Language = c.setting;
    ASSERT_TRUE(LogOpen(game.Log, folder.path + "log.txt"));
    StartUpEnumerateLanguages(game);
    if (c.between) c.between(path);
    StartUpLoadLanguage(game);
    LogClose(game.Log);
    EXPECT_EQ(LookUpText(game, "tMenuSTART"), "Start");
    EXPECT_EQ(game.Settings.Language, "en_GB");  // and so the next start too
    std::string log = test::ReadText(folder.path + "log.txt");
    EXPECT_NE(log.find("Load language (en_GB):\t\tOK"), std::string::npos) << log;
  }
}

}  // namespace
