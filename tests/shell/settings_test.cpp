/*
 * Checks how settings are read, written and located, along with the atomic file replacement in
 * platform. The file tests work in temporary folders and compare exact text, so they pin both the
 * tolerant reader and the fixed output format. The location tests set environment variables
 * through ScopedEnv, then call SetUpFolders before ChooseSettingsLocation, since the second works
 * on the folders found by the first. A settings file beside the program selects portable use;
 * without one, a per-user folder and the system locale are used.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "localisation/language.h"
#include "localisation/texts.h"
#include "platform/files.h"
#include "shell/folders.h"
#include "shell/game.h"
#include "shell/startup.h"
#include "test_support.h"

namespace {

// The input is untidy on purpose: section and key names match in any case, spaces around a value
// are dropped, "75abc" gives its leading 75, and "x" has no digits and gives 0.
TEST(SettingsFile, ReadsTheSixKeysWithDefaults) {
  test::TempFolder dir;
  test::WriteText(dir.path + kSettingsFileName,
                  "[SETTINGS]\nmusic=0\nLanguage = de_DE   \nMusicVolume=75abc\nSounds=x\n");
  Settings s;
  s.GameScreen = 0;  // the in-memory value is GameScreen's default
  ASSERT_TRUE(ReadSettings(dir.path, s));
  EXPECT_EQ(s.Music, 0);
  EXPECT_EQ(s.Language, "de_DE");
  EXPECT_EQ(s.MusicVolume, 75);
  EXPECT_EQ(s.Sounds, 0);
  EXPECT_EQ(s.GameScreen, 0);
  EXPECT_EQ(s.Resolution, 1);
}

TEST(SettingsFile, NonZeroMusicAndSoundsReadAsOn) {
  struct Case {
    const char* value;
    int expected;
  } cases[] = {{"2", 1}, {"-1", 1}, {"1", 1}, {"0", 0}, {"off", 0}};
  for (const Case& c : cases) {
    test::TempFolder dir;
    test::WriteText(dir.path + kSettingsFileName,
                    std::string("[Settings]\nMusic=") + c.value + "\nSounds=" + c.value + "\n");
    Settings s;
    ASSERT_TRUE(ReadSettings(dir.path, s));
    EXPECT_EQ(s.Music, c.expected) << c.value;
    EXPECT_EQ(s.Sounds, c.expected) << c.value;
  }
}

TEST(SettingsFile, MissingFileFailsAndChangesNothing) {
  test::TempFolder dir;
  Settings s;
  // A marker that would be lost if ReadSettings reset the struct before finding out that the file
  // is missing.
  s.Language = "keep";
  EXPECT_FALSE(ReadSettings(dir.path, s));
  EXPECT_EQ(s.Language, "keep");
}

TEST(SettingsFile, WritesExactBytes) {
  test::TempFolder dir;
  Settings s;
  s.Language = "fr_FR";
  // A negative volume shows that neither writing nor reading clamps the number.
  s.MusicVolume = -5;
  ASSERT_TRUE(WriteSettings(dir.path, s));
  // The expected text starts with a UTF-8 byte order mark and ends each line in CR LF. The read
  // back below therefore also proves that the reader gets past the mark, the blank line and the
  // comment line.
  EXPECT_EQ(test::ReadText(dir.path + kSettingsFileName),
            "\xEF\xBB\xBF\r\n; Pictaro Preferences\r\n[Settings]\r\nLanguage = fr_FR\r\n"
            "Music = 1\r\nGameScreen = 2\r\nResolution = 1\r\nSounds = 1\r\nMusicVolume = -5\r\n");
  // And reads back what it wrote.
  Settings back;
  ASSERT_TRUE(ReadSettings(dir.path, back));
  EXPECT_EQ(back.Language, "fr_FR");
  EXPECT_EQ(back.MusicVolume, -5);
}

TEST(SettingsFile, UnwritableFolderFailsQuietly) {
  Settings s;
  EXPECT_FALSE(WriteSettings("/nonexistent-folder-for-pictaro/", s));
}

// WriteFileAtomic picks the temporary name itself, so the hook stores it here for the test to
// inspect.
std::string g_crashedTemp;
// Returning false stops WriteFileAtomic after the temporary file is complete but before it takes
// the real name.
bool CrashBeforeRename(const std::string& temp) {
  g_crashedTemp = temp;
  return false;
}

// A crash between writing the temporary file and the rename must leave the old file whole.
TEST(AtomicReplace, FailureBeforeRenameKeepsOldFile) {
  test::TempFolder dir;
  const std::string path = dir.path + "Pictaro.prefs";
  test::WriteText(path, "old contents");
  auto bytes = test::Bytes("new contents that never land");
  EXPECT_FALSE(platform::WriteFileAtomic(path, bytes, CrashBeforeRename));
  EXPECT_EQ(test::ReadText(path), "old contents");
  // The crash leaves the temporary file behind, beside the file; start-up removes it and
  // never reads it.
  EXPECT_EQ(g_crashedTemp.substr(0, dir.path.size()), dir.path);
  EXPECT_EQ(test::ReadText(g_crashedTemp), "new contents that never land");
  platform::RemoveStaleTempFiles(dir.path);
  EXPECT_EQ(platform::GetPathKind(g_crashedTemp), platform::PathKind::Missing);
  EXPECT_EQ(test::ReadText(path), "old contents");
}

TEST(AtomicReplace, ReplacesWholeFile) {
  test::TempFolder dir;
  const std::string path = dir.path + "x.save";
  // The old file is far longer than the new one: overwriting in place without truncating would
  // leave 4995 bytes of 'a' behind "short".
  test::WriteText(path, std::string(5000, 'a'));
  ASSERT_TRUE(platform::WriteFileAtomic(path, test::Bytes("short")));
  EXPECT_EQ(test::ReadText(path), "short");
}

// Environment variables for one test, put back afterwards.
struct ScopedEnv {
  // An empty optional means the variable was not set, which differs from being set to an empty
  // string.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  // A null value removes the variable. The old value is copied before the change, because setenv
  // may invalidate the pointer getenv returned.
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    // Newest first, so that a name set twice ends at its original value. In
    // XdgDataHomeAndFallbacks the second entry holds the temporary folder and the first the
    // original; the first must be restored last.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
      else unsetenv(it->first.c_str());
    }
  }
};

TEST(SettingsLocation, PortableWhenAFileLiesBesideTheProgram) {
  test::TempFolder home, gameDir;
  ScopedEnv env;
  env.Set("HOME", home.path.c_str());
  env.Set("XDG_DATA_HOME", nullptr);
  env.Set("LC_ALL", "de_DE.UTF-8");
  test::WriteText(gameDir.path + kSettingsFileName, "[Settings]\nLanguage=\n");
  Game game;
  // Only the path's folder part matters here; no program file exists at that path.
  SetUpFolders(game, gameDir.path + "pictaro");
  ChooseSettingsLocation(game);
  EXPECT_EQ(game.GameDir, gameDir.path);
  EXPECT_EQ(game.SaveTo, gameDir.path);
  EXPECT_EQ(game.Settings.Language, "");  // the locale is not consulted in portable use
  EXPECT_EQ(platform::GetPathKind(home.path + ".local/share/orvanel game studio"),
            platform::PathKind::Missing);
}

// LC_ALL outranks LANG, so "C" gives en_GB although LANG says de_DE. The codeset and modifier are
// cut off and hyphens become underscores: "zh-Hans-CN.UTF-8" turns into zh_Hans_CN, without a
// check that such a language is shipped.
TEST(SettingsLocation, PerUserFolderCreatedAndLocaleUsed) {
  struct Case {
    const char* lcAll;
    const char* lang;
    const char* expected;
  } cases[] = {
      {"de_DE.UTF-8", nullptr, "de_DE"},
      {nullptr, "fr_FR.UTF-8@euro", "fr_FR"},
      {"de-DE", nullptr, "de_DE"},
      {nullptr, "zh-Hans-CN.UTF-8", "zh_Hans_CN"},
      {"C", "de_DE", "en_GB"},
      {"POSIX", nullptr, "en_GB"},
      {nullptr, nullptr, "en_GB"},
  };
  for (const Case& c : cases) {
    test::TempFolder home, gameDir;
    ScopedEnv env;
    env.Set("HOME", home.path.c_str());
    env.Set("XDG_DATA_HOME", nullptr);
    env.Set("LC_ALL", c.lcAll);
    // Cleared because it ranks between LC_ALL and LANG, and a value from the machine running the
    // test would hide LANG.
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", c.lang);
    Game game;
    SetUpFolders(game, gameDir.path + "pictaro");
    ChooseSettingsLocation(game);
    const std::string userDir = home.path + ".local/share/orvanel game studio/Pictaro!/";
    EXPECT_EQ(game.UserDir, userDir);
    EXPECT_EQ(game.SaveTo, userDir);
    EXPECT_EQ(platform::GetPathKind(userDir), platform::PathKind::Folder);
    EXPECT_EQ(game.Settings.Language, c.expected) << (c.lcAll ? c.lcAll : "-");
    EXPECT_EQ(game.Settings.GameScreen, 2);
    EXPECT_EQ(game.Settings.MusicVolume, 60);
  }
}

// A first start in per-user use with the system speaking each shipped language comes up in it,
// read from the shipped language archive; a locale without its own file gives British English.
TEST(SettingsLocation, TheLocalePicksEachShippedLanguageOnFirstStart) {
  // The last two rows show that the whole id must match: pt_PT does not fall back to pt_BR, nor
  // ru_UA to ru_RU.
  const struct {
    const char* lang;
    const char* id;
    const char* name;
  } cases[] = {
      {"en_GB.UTF-8", "en_GB", "English"},   {"de_DE.UTF-8", "de_DE", "Deutsch"},
      {"es_ES.UTF-8", "es_ES", "Español"},   {"fr_FR.UTF-8", "fr_FR", "Français"},
      {"it_IT.UTF-8", "it_IT", "Italiano"},  {"nl_NL.UTF-8", "nl_NL", "Nederlands"},
      {"pt_BR.UTF-8", "pt_BR", "Português (Brasil)"}, {"pl_PL.UTF-8", "pl_PL", "Polski"},
      {"ru_RU.UTF-8", "ru_RU", "Русский"},   {"sv_SE.UTF-8", "sv_SE", "Svenska"},
      {"cs_CZ.UTF-8", "cs_CZ", "Čeština"},   {"tr_TR.UTF-8", "tr_TR", "Türkçe"},
      {"pt_PT.UTF-8", "en_GB", "English"},   {"ru_UA.UTF-8", "en_GB", "English"},
  };
  for (const auto& c : cases) {
    test::TempFolder home;
    ScopedEnv env;
    env.Set("HOME", home.path.c_str());
    env.Set("XDG_DATA_HOME", nullptr);
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", c.lang);
    Game game;
    SetUpFolders(game, std::string(PICTARO_DIST_DIR) + "/pictaro");
    ChooseSettingsLocation(game);
    // In portable use the locale is ignored, so the checks below would mean nothing.
    ASSERT_NE(game.SaveTo, game.GameDir) << "a settings file lies in the program folder";
    // The list must be filled before StartUpLoadLanguage, which leaves LanguageIndex pointing at
    // the chosen entry and replaces an unmatched locale such as pt_PT with en_GB in the settings.
    StartUpEnumerateLanguages(game);
    StartUpLoadLanguage(game);
    EXPECT_EQ(game.Settings.Language, c.id) << c.lang;
    EXPECT_EQ(LookUpText(game, "tLangFileNAME"), c.name) << c.lang;
    EXPECT_EQ(game.Languages.LanguageList[std::size_t(game.Languages.LanguageIndex)].Id, c.id);
  }
}

TEST(SettingsLocation, XdgDataHomeAndFallbacks) {
  platform::ApplicationDataFolder found{platform::FolderLookup::Found, "/x/data/"};
  EXPECT_EQ(UserDirFor(found, "/home/u/"), "/x/data/orvanel game studio/Pictaro!/");
  // With NotAPath the home folder itself is the base, without .local/share; with Unknown the
  // result is empty even though a home folder is given.
  platform::ApplicationDataFolder notAPath{platform::FolderLookup::NotAPath, ""};
  EXPECT_EQ(UserDirFor(notAPath, "/home/u/"), "/home/u/orvanel game studio/Pictaro!/");
  platform::ApplicationDataFolder unknown{platform::FolderLookup::Unknown, ""};
  EXPECT_EQ(UserDirFor(unknown, "/home/u/"), "");

  test::TempFolder xdg;
  ScopedEnv env;
  env.Set("XDG_DATA_HOME", xdg.path.c_str());
  EXPECT_EQ(platform::FindApplicationDataFolder().path, xdg.path);
  // A relative value must be ignored. The test checks only that it is not used, since the
  // replacement depends on the HOME of the machine.
  env.Set("XDG_DATA_HOME", "relative/not/allowed");
  EXPECT_NE(platform::FindApplicationDataFolder().path, "relative/not/allowed/");
}

}  // namespace
