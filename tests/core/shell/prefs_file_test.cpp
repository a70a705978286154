/*
 * Feeds literal preference texts to the parser and checks what the lookups give back, then
 * compares the writer's output byte for byte. Parsing gives groups of keys in file order, and
 * PrefsReadText and PrefsReadInt search that result by group and key name. The last test gives the
 * parser a very long line and patterned bytes, which it has to get through without failing.
 */
#include "shell/prefs_file.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

PrefsFile Parse(const std::string& text) {
  auto bytes = test::Bytes(text);
  return PrefsParse(bytes);
}

struct TextCase {
  const char* name;
  std::string file;
  const char* group;
  const char* key;
  // No value here means the lookup finds no such key.
  std::optional<std::string> expected;
};

TEST(PrefsFile, ReadsTextValuesByTheRules) {
  // A lookup stays in the first group of the name: with Language=late only in a second [settings]
  // group, the result is still nothing. Results are UTF-8 in either encoding: without a BOM the
  // byte E9 becomes C3 A9, after a BOM the bytes C3 A9 stay as they are.
  const TextCase cases[] = {
      {"letter case of group and key", "[SETTINGS]\nlanguage=de_DE\n", "Settings", "Language",
       "de_DE"},
      {"blanks around equals and trailing blanks", "[Settings]\n  Language \t=  \tfr_FR  \t\n",
       "Settings", "Language", "fr_FR"},
      {"first match wins", "[Settings]\nLanguage=a\nLanguage=b\n", "Settings", "Language", "a"},
      {"first group of the name wins",
       "[Settings]\nMusic=1\n[Other]\nLanguage=x\n[settings]\nLanguage=late\n", "Settings",
       "Language", std::nullopt},
      {"key in another group is not seen", "[Other]\nLanguage=x\n[Settings]\n", "Settings",
       "Language", std::nullopt},
      {"missing group", "Language=x\n", "Settings", "Language", std::nullopt},
      {"comment line", "[Settings]\n;Language=x\n", "Settings", "Language", std::nullopt},
      {"further equals and semicolons are value", "[Settings]\nLanguage=a=b;c\n", "Settings",
       "Language", "a=b;c"},
      {"CR line ends", "[Settings]\rLanguage=cr\rMusic=0", "Settings", "Language", "cr"},
      {"CR LF line ends", "[Settings]\r\nLanguage=crlf\r\n", "Settings", "Language", "crlf"},
      {"group line rest ignored", "[Settings] junk ]x\nLanguage=g\n", "Settings", "Language",
       "g"},
      {"group without closing bracket", "[Settings\nLanguage=g\n", "Settings", "Language", "g"},
      {"ISO 8859-1 byte E9 without BOM", "[Settings]\nLanguage=caf\xE9\n", "Settings",
       "Language", "caf\xC3\xA9"},
      {"UTF-8 after BOM", "\xEF\xBB\xBF[Settings]\nLanguage=caf\xC3\xA9\n", "Settings",
       "Language", "caf\xC3\xA9"},
      {"line without equals is no key", "[Settings]\nLanguage\nLanguage=z\n", "Settings",
       "Language", "z"},
      {"BOM alone", "\xEF\xBB\xBF", "Settings", "Language", std::nullopt},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(PrefsReadText(Parse(c.file), c.group, c.key), c.expected) << c.name;
  }
}

TEST(PrefsFile, ReadsLeadingIntegers) {
  // A key that is present but has no leading number gives 0, not the default of 60, and a number
  // too large for an int stops at the nearest int limit.
  struct Case {
    std::string value;
    int expected;
  } cases[] = {{"75abc", 75}, {"abc", 0}, {"-3", -3}, {"+7", 7}, {"", 0},
               {"12 34", 12}, {"99999999999999999999", 2147483647},
               {"-99999999999999999999", -2147483647 - 1}, {"0", 0}};
  for (const Case& c : cases) {
    PrefsFile f = Parse("[Settings]\nMusicVolume=" + c.value + "\n");
    EXPECT_EQ(PrefsReadInt(f, "Settings", "MusicVolume", 60), c.expected) << c.value;
  }
  // The default is used here because the key itself is missing.
  EXPECT_EQ(PrefsReadInt(Parse("[Settings]\n"), "Settings", "MusicVolume", 60), 60);
}

TEST(PrefsFile, WalksEveryGroupAndKeyInFileOrder) {
  PrefsFile f = Parse("[A]\nk1=v1  \n[B]\nk2 = v2\nk3=v3\n");
  ASSERT_EQ(f.groups.size(), 2u);
  EXPECT_EQ(f.groups[0].name, "A");
  ASSERT_EQ(f.groups[1].keys.size(), 2u);
  EXPECT_EQ(f.groups[1].keys[0].name, "k2");
  // Two blanks follow v1 in the file, so the value is trimmed before it is compared.
  EXPECT_EQ(PrefsTrimmed(f.groups[0].keys[0].value), "v1");
}

TEST(PrefsFile, WritesExactBytes) {
  auto bytes = PrefsWrite("Pictaro Preferences", "Settings", {{"Language", "en_GB"}, {"Music", "1"}});
  std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text,
            "\xEF\xBB\xBF\r\n; Pictaro Preferences\r\n[Settings]\r\nLanguage = en_GB\r\n"
            "Music = 1\r\n");
}

TEST(PrefsFile, SurvivesHostileInput) {
  // 10 << 20 bytes make one line of 10 MiB with its equals sign at index 5. No bracket line comes
  // before it, yet one group is expected to come out.
  std::vector<std::uint8_t> longLine(10 << 20, 'a');
  longLine[5] = '=';
  PrefsFile f = PrefsParse(longLine);
  EXPECT_TRUE(f.groups.size() == 1);
  std::vector<std::uint8_t> garbage(4096);
  // 131 is odd, so each run of 256 bytes holds every byte value once, line ends, brackets and zero
  // included, and the input is the same on each run.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = std::uint8_t(i * 131 + 7);
  PrefsFile g = PrefsParse(garbage);
  EXPECT_FALSE(PrefsReadText(g, "Settings", "Language").has_value());
}

}  // namespace
