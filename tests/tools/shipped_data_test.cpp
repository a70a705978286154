// What the build ships beside the program, read back with the game's own readers: the language
// files in data/languages, the texts measured with the real font, and the built archives and
// pointer in dist/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "display/layout.h"
#include "display/resolution.h"
#include "localisation/texts.h"
#include "localisation/utf8.h"
#include "platform/archive.h"
#include "platform/cursor_file.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/sprite.h"
#include "screens/browser_view.h"
#include "screens/markup_text.h"
#include "screens/settings_view.h"
#include "shell/prefs_file.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string kDataDir = std::string(PICTARO_TEST_DATA) + "/../../data";
const std::string kDistDir = PICTARO_DIST_DIR;

const char* const kTextKeys[] = {
    "tMenuTITLE", "tMenuSTART", "tMenuSETTINGS", "tMenuHELP", "tMenuCREDITS", "tMenuQUIT",
    "tSettingsTITLE", "tSettingsMUSIC", "tSettingsSOUNDFX", "tSettingsSCREENMODE",
    "tSettingsRESOLUTION", "tSettingsLANGUAGE", "tSettingsON", "tSettingsOFF",
    "tSettingsWINDOWED", "tSettingsFULLSCREEN", "tSettingsBORDERLESS", "tSettingsOK",
    "tSettingsCANCEL", "tHelpTITLE", "tHelpTEXT", "tHelpBACK", "tControlsTITLE", "tControlsTEXT",
    "tControlsCLICKTOBEGIN", "tControlsKEYSTOBEGIN", "tControlsPADTOBEGIN",
    "tCreditsTITLE", "tCreditsCODEDESIGN", "tCreditsICONS", "tCreditsPHOTOS", "tCreditsMUSIC",
    "tCreditsSFX", "tCreditsFONT", "tCreditsBACK", "tQuitTITLE", "tQuitYES", "tQuitNO",
    "tLeaveTITLE", "tBrowserNOSETS",
    "tStartTITLE", "tStartCONTINUE", "tStartSTARTANEW", "tStartBACK", "tInGameTITLE",
    "tInGameRESUME", "tInGameRESTART", "tInGameQUIT", "tErrorERROR", "tErrorSUBSYSTEM",
    "tErrorSCREEN", "tErrorASSET", "tErrorNOSAVING", "tLangFileNAME", "tLangFileVERSION", "tLangFileDATE",
    "tLangFileAUTHOR", "tLangFileLANGID", "tLangFileSOFTWARE"};

struct LanguageFile {
  std::string id;
  std::vector<std::uint8_t> bytes;
  std::map<std::string, std::string> texts;  // every key of every group, as the game loads them
};

std::string Text(const LanguageFile& file, const std::string& key) {
  auto it = file.texts.find(key);
  return it == file.texts.end() ? std::string() : it->second;
}

std::vector<LanguageFile> LoadLanguageFiles() {
  std::vector<LanguageFile> files;
  for (const auto& item : fs::directory_iterator(kDataDir + "/languages")) {
    if (item.path().extension() != ".language") continue;
    LanguageFile file;
    file.id = item.path().stem().string();
    file.bytes = test::ReadBytes(item.path().string());
    std::optional<PrefsFile> prefs = PrefsLoad(item.path().string());
    if (prefs)
      for (const PrefsGroup& group : prefs->groups)
        for (const PrefsKey& key : group.keys) file.texts[key.name] = PrefsTrimmed(key.value);
    files.push_back(std::move(file));
  }
  std::sort(files.begin(), files.end(),
            [](const LanguageFile& a, const LanguageFile& b) { return a.id < b.id; });
  return files;
}

// Keys that some language files carry ahead of the English one: the browser's line for no sets
// and the title of the dialog that leaves a picture.
const char* const kKeysBeyondEnglish[] = {"tBrowserNOSETS", "tLeaveTITLE"};

TEST(LanguageFiles, EveryFileHasAllKeysABomAndItsOwnHeader) {
  std::vector<LanguageFile> files = LoadLanguageFiles();
  std::set<std::string> ids, names;
  for (const LanguageFile& f : files) ids.insert(f.id);
  for (const char* required : {"en_GB", "de_DE", "fr_FR", "es_ES", "nl_NL", "it_IT", "pt_BR",
                               "pl_PL", "ru_RU", "sv_SE", "cs_CZ", "tr_TR"})
    EXPECT_TRUE(ids.count(required)) << "no language file " << required;
  // Every key the program asks for and every key of the English file.
  std::set<std::string> required(std::begin(kTextKeys), std::end(kTextKeys));
  auto english = std::find_if(files.begin(), files.end(),
                              [](const LanguageFile& f) { return f.id == "en_GB"; });
  ASSERT_NE(english, files.end());
  for (const auto& [key, text] : english->texts) required.insert(key);
  std::set<std::string> known = required;
  known.insert(std::begin(kKeysBeyondEnglish), std::end(kKeysBeyondEnglish));

  for (const LanguageFile& f : files) {
    SCOPED_TRACE(f.id);
    ASSERT_GE(f.bytes.size(), 3u);
    EXPECT_TRUE(f.bytes[0] == 0xEF && f.bytes[1] == 0xBB && f.bytes[2] == 0xBF)
        << "no UTF-8 byte-order mark";
    std::string missing, unknown;
    for (const std::string& key : required)
      if (f.texts.count(key) == 0 || f.texts.at(key).empty()) missing += " " + key;
    EXPECT_EQ(missing, "") << "missing or empty keys";
    // A misspelt key would leave its text out without a word.
    for (const auto& [key, text] : f.texts)
      if (known.count(key) == 0) unknown += " " + key;
    EXPECT_EQ(unknown, "") << "keys no screen asks for";
    std::optional<PrefsFile> prefs = PrefsLoad(kDataDir + "/languages/" + f.id + ".language");
    ASSERT_TRUE(prefs);
    std::optional<std::string> name = PrefsReadText(*prefs, "LANGUAGE FILE", "tLangFileNAME");
    ASSERT_TRUE(name) << "tLangFileNAME is not in the LANGUAGE FILE group";
    EXPECT_TRUE(names.insert(*name).second) << "display name shared with another file: " << *name;
    EXPECT_EQ(PrefsReadText(*prefs, "LANGUAGE FILE", "tLangFileLANGID").value_or(""), f.id);
  }
}

// The English the message boxes fall back on when no language loads is the English file's.
TEST(LanguageFiles, MessagesWithoutALanguageAreTheEnglishFilesTexts) {
  std::vector<LanguageFile> files = LoadLanguageFiles();
  auto english = std::find_if(files.begin(), files.end(),
                              [](const LanguageFile& f) { return f.id == "en_GB"; });
  ASSERT_NE(english, files.end());
  ASSERT_FALSE(EnglishMessages().empty());
  for (const EnglishMessage& message : EnglishMessages())
    EXPECT_EQ(message.text, Text(*english, message.key)) << message.key;
}

// The markup rules the texts rely on: single blanks, line commands as words of their own, and
// every accent stretch closed before the next one opens.
TEST(LanguageFiles, HelpAndControlsMarkupIsWellFormed) {
  for (const LanguageFile& f : LoadLanguageFiles()) {
    for (const char* key : {"tHelpTEXT", "tControlsTEXT", "tControlsKEYSTOBEGIN",
                            "tControlsPADTOBEGIN"}) {
      SCOPED_TRACE(f.id + " " + key);
      const std::string text = Text(f, key);
      EXPECT_EQ(text.find("  "), std::string::npos) << "two blanks make an empty word";
      bool open = false;
      std::size_t start = 0;
      while (start <= text.size()) {
        std::size_t end = std::min(text.find(' ', start), text.size());
        std::string word = text.substr(start, end - start);
        start = end + 1;
        std::size_t command = word.find("n{");
        if (command != std::string::npos) {
          EXPECT_TRUE(command == 0 && word.back() == '}' && !open)
              << "line command inside a word or a stretch: " << word;
        }
        if (command == 0) continue;
        std::size_t c = word.find("c{"), close = word.find('}');
        if (c != std::string::npos) {
          EXPECT_FALSE(open) << "c{ inside an open stretch: " << word;
          open = true;
        }
        if (close != std::string::npos) {
          EXPECT_TRUE(open) << "} without c{: " << word;
          open = false;
        }
      }
      EXPECT_FALSE(open) << "a stretch is never closed";
    }
  }
}

// The keys' and the controller's controls panel is the mouse's with its sentence on how to
// begin put in other words: that sentence must stand in the text once, word for word.
TEST(LanguageFiles, TheControlsTextHoldsItsSentenceOnHowToBeginOnce) {
  for (const LanguageFile& f : LoadLanguageFiles()) {
    SCOPED_TRACE(f.id);
    const std::string text = Text(f, "tControlsTEXT"), click = Text(f, "tControlsCLICKTOBEGIN");
    ASSERT_FALSE(click.empty());
    const std::size_t at = text.find(click);
    EXPECT_NE(at, std::string::npos) << "\"" << click << "\" is not in: " << text;
    if (at != std::string::npos) {
      EXPECT_EQ(text.find(click, at + 1), std::string::npos) << "twice in: " << text;
    }
    for (const char* other : {"tControlsKEYSTOBEGIN", "tControlsPADTOBEGIN"})
      EXPECT_NE(Text(f, other), click) << other << " says the same as the mouse's sentence";
  }
}

// --- the texts measured with the real font (tests/screens/text_fit_test.cpp measures them as
// the views draw them) ------------------------------------------------------------------

struct FontSlots {
  platform::FontHandle title, button, credits, row, body;
};

FontSlots OpenFonts() {
  const std::string path = kDataDir + "/font/BebasNeue-Regular.ttf";
  return {platform::FontOpen(path, 60, 1.0f), platform::FontOpen(path, 60, 1.0f),
          platform::FontOpen(path, 32, 1.0f), platform::FontOpen(path, 46, 1.0f),
          platform::FontOpen(path, 40, 1.0f)};
}

// Every character of every text, as written and in the capitals the views draw, has a glyph
// of its own in the shipped font.
TEST(LanguageFiles, EveryCharacterIsInTheShippedFont) {
  platform::FontHandle font = platform::FontOpen(kDataDir + "/font/BebasNeue-Regular.ttf", 40, 1.0f);
  ASSERT_TRUE(font);
  for (const LanguageFile& f : LoadLanguageFiles()) {
    SCOPED_TRACE(f.id);
    for (const auto& [key, text] : f.texts) {
      for (const std::string& form : {text, UpperCaseUtf8(text, CaseRulesOf(f.id))}) {
        std::optional<std::vector<std::uint32_t>> codePoints = CodePointsOf(form);
        ASSERT_TRUE(codePoints) << key << " is not UTF-8";
        std::string missing;
        for (std::uint32_t c : *codePoints)
          if (!platform::FontHasGlyph(*font, c)) AppendUtf8(missing, c);
        EXPECT_EQ(missing, "") << key << ": " << form;
      }
    }
  }
}

// The browser's line without sets, in SetTitleFont: on every screen the game can open it shows
// whole at the set titles' scale, inside the screen and clear of the home icon.
TEST(LanguageFiles, NoSetsLineFitsEveryScreen) {
  platform::FontHandle font =
      platform::FontOpen(kDataDir + "/font/BebasNeue-Regular.ttf", 40, 1.0f);
  ASSERT_TRUE(font);
  std::vector<PixelSize> screens;
  for (int i = 0; i < kResolutionCount; ++i) screens.push_back(ResolutionSize(i));
  // Desktops of the fullscreen and borderless modes: every aspect class, and the narrowest.
  for (PixelSize size : {PixelSize{800, 600}, PixelSize{1024, 768}, PixelSize{1280, 1024},
                         PixelSize{1280, 800}, PixelSize{1440, 960}, PixelSize{2048, 1080},
                         PixelSize{2560, 1080}, PixelSize{3440, 1440}, PixelSize{3840, 1080},
                         PixelSize{5120, 1440}, PixelSize{1080, 1920}})
    screens.push_back(size);
  for (const LanguageFile& f : LoadLanguageFiles()) {
    SCOPED_TRACE(f.id);
    // With the folder of a player's sets, as short as a portable copy's can be.
    std::string text = UpperCaseShown(Text(f, "tBrowserNOSETS"), CaseRulesOf(f.id));
    const std::size_t folder = text.find("%FOLDER%");
    ASSERT_NE(folder, std::string::npos);
    text.replace(folder, 8, "D:\\Pictaro");
    const platform::TextSize natural = platform::MeasureText(*font, text);
    ASSERT_GT(natural.width, 0);
    for (PixelSize screen : screens) {
      SCOPED_TRACE(std::to_string(screen.Width) + " x " + std::to_string(screen.Height));
      Layout layout = ComputeLayout(screen.Width, screen.Height);
      LayoutSetHomeIcon(layout);
      const ScreenRect line = NoSetsLineRect(layout, screen.Width, natural.width, natural.height);
      EXPECT_EQ(line.Width, natural.width * layout.TitleBarHeight / 100) << "narrowed to fit";
      EXPECT_GE(line.X, layout.IconSize);
      EXPECT_LE(line.X + line.Width, screen.Width - layout.IconSize);
      EXPECT_GE(line.Y, layout.BrowserHitTable[kBrowserHome].Bottom);
      EXPECT_LE(line.Y + line.Height, screen.Height);
    }
  }
}

// A French text puts a non-breaking space (the font has U+00A0) before its colons, semicolons,
// exclamation and question marks, so that they never start a line or stand apart; the game's
// name keeps its own exclamation mark.
TEST(LanguageFiles, FrenchPunctuationStandsBehindANonBreakingSpace) {
  for (const LanguageFile& f : LoadLanguageFiles()) {
    if (f.id.rfind("fr", 0) != 0) continue;
    for (const auto& [key, text] : f.texts) {
      for (std::size_t at = text.find_first_of(":;!?"); at != std::string::npos;
           at = text.find_first_of(":;!?", at + 1)) {
        const std::string before = text.substr(0, at);
        const auto endsWith = [&](const std::string& end) {
          return before.size() >= end.size() &&
                 before.compare(before.size() - end.size(), end.size(), end) == 0;
        };
        EXPECT_TRUE(endsWith("\u00A0") || endsWith("Pictaro"))
            << f.id << " " << key << ": \"" << text[at] << "\" after \""
            << before.substr(before.size() - std::min<std::size_t>(before.size(), 12)) << "\"";
      }
    }
  }
}

// The browser's line without sets tells where the player's sets go, which is a folder the view
// fills in, and ends as a sentence does.
TEST(LanguageFiles, NoSetsLineNamesTheFolderAndEndsWithAFullStop) {
  for (const LanguageFile& f : LoadLanguageFiles()) {
    const std::string text = Text(f, "tBrowserNOSETS");
    const std::size_t folder = text.find("%FOLDER%");
    EXPECT_NE(folder, std::string::npos) << f.id << ": " << text;
    EXPECT_EQ(text.find("%FOLDER%", folder + 1), std::string::npos) << f.id << ": " << text;
    ASSERT_FALSE(text.empty()) << f.id;
    EXPECT_EQ(text.back(), '.') << f.id << ": " << text;
  }
}

// A command name is shown as the player must type it, in the capitals of no language.
TEST(LanguageFiles, CommandNamesKeepTheirLetters) {
  const std::string command = "pictaro-setmaker";
  for (const LanguageFile& f : LoadLanguageFiles()) {
    for (const auto& [key, text] : f.texts) {
      std::size_t count = 0, kept = 0;
      for (std::size_t at = text.find(command); at != std::string::npos;
           at = text.find(command, at + 1)) {
        ++count;
        if (at >= 2 && text.compare(at - 2, 2, "k{") == 0 &&
            text.compare(at + command.size(), 1, "}") == 0)
          ++kept;
      }
      EXPECT_EQ(kept, count) << f.id << " " << key << ": " << text;
      if (count > 0) {
        EXPECT_NE(UpperCaseShown(text, CaseRulesOf(f.id)).find(command), std::string::npos)
            << f.id << " " << key;
      }
    }
  }
}

// Two actions that do different things are not called the same: starting a picture anew (the
// save is thrown away) and restarting it (the saved board comes back), the help screen and a
// hint (their first four capitals differ), in the menu and in the help text's key list.
TEST(LanguageFiles, DifferentActionsHaveDifferentWords) {
  const auto capitals = [](const LanguageFile& f, const std::string& text, std::size_t letters) {
    const std::vector<std::uint32_t> points =
        CodePointsOf(UpperCaseUtf8(text, CaseRulesOf(f.id))).value_or(std::vector<std::uint32_t>{});
    std::string out;
    for (std::size_t i = 0; i < points.size() && i < letters; ++i) AppendUtf8(out, points[i]);
    return out;
  };
  for (const LanguageFile& f : LoadLanguageFiles()) {
    SCOPED_TRACE(f.id);
    EXPECT_NE(capitals(f, Text(f, "tStartSTARTANEW"), 100), capitals(f, Text(f, "tInGameRESTART"), 100));
    const std::string help = capitals(f, Text(f, "tMenuHELP"), 4);
    EXPECT_NE(help, capitals(f, Text(f, "tAssistsHINTS"), 4)) << "tAssistsHINTS";
    // The hint key's word in the help text: "c{T} WORD".
    const std::string helpText = Text(f, "tHelpTEXT");
    const std::size_t key = helpText.find("c{T} ");
    ASSERT_NE(key, std::string::npos);
    EXPECT_NE(help, capitals(f, helpText.substr(key + 5), 4)) << "the hint in tHelpTEXT";
  }
}

// The keypad's + and - stay with the word between them: no blank lets a line break part them.
TEST(LanguageFiles, KeysStayWithTheirWords) {
  for (const LanguageFile& f : LoadLanguageFiles()) {
    for (const char* key : {"tHelpTEXT", "tControlsTEXT"}) {
      const std::string text = Text(f, key);
      std::size_t start = 0;
      while (start <= text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        std::string word;
        for (char c : text.substr(start, end - start))
          if (c != '{' && c != '}') word += c;
        if (word.rfind("c", 0) == 0 && text.compare(start, 2, "c{") == 0) word.erase(0, 1);
        EXPECT_TRUE(word != "+" && word != "-")
            << f.id << " " << key << ": a lone \"" << word << "\" at " << start;
        start = end + 1;
      }
    }
  }
}

// Rows [first, last] of a text's glyphs drawn with its box top at y, on a ground of one colour.
struct Ink {
  int first = -1, last = -1;
};
Ink InkOf(const platform::Font& font, const std::string& text, int y) {
  const platform::Rgb ground{23, 120, 181}, white{255, 255, 255};
  const int width = std::max(1, platform::MeasureText(font, text).width);
  platform::SpriteHandle sprite = platform::SpriteCreate(width, y + 200);
  platform::SpriteFillRect(*sprite, 0, 0, width, y + 200, ground);
  platform::SpriteDrawText(*sprite, font, text, 0, y, white, ground);
  const platform::Image image = platform::SpriteToImage(*sprite);
  Ink ink;
  for (int row = 0; row < image.height; ++row)
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = &image.rgba[(std::size_t(row) * image.width + x) * 4];
      if (p[0] != ground.r || p[1] != ground.g || p[2] != ground.b) {
        if (ink.first < 0) ink.first = row;
        ink.last = row;
        break;
      }
    }
  return ink;
}

// Accents above the capitals and cedillas below them stay on the flat part of the art they are
// drawn on, in every language: the title band (rows 8 to 107 of a panel), a button's fill
// (flat from row 7 in its middle, where captions stand; four rows kept clear above, down to
// row 109 below) and a settings row's strip, off its first and last row.
TEST(LanguageFiles, AccentsAndCedillasStayOnTheArtUnderTheirText) {
  FontSlots fonts = OpenFonts();
  ASSERT_TRUE(fonts.title && fonts.button && fonts.row);
  const char* titles[] = {"tMenuTITLE", "tSettingsTITLE", "tHelpTITLE", "tControlsTITLE",
                          "tCreditsTITLE", "tQuitTITLE", "tStartTITLE", "tInGameTITLE"};
  const char* captions[] = {"tMenuSTART", "tMenuSETTINGS", "tMenuHELP", "tMenuCREDITS",
                            "tMenuQUIT", "tSettingsOK", "tSettingsCANCEL", "tHelpBACK",
                            "tCreditsBACK", "tQuitYES", "tQuitNO", "tStartCONTINUE",
                            "tStartSTARTANEW", "tStartBACK", "tInGameRESUME", "tInGameRESTART",
                            "tInGameQUIT"};
  const char* rowTexts[] = {"tSettingsLANGUAGE", "tSettingsMUSIC", "tSettingsSOUNDFX",
                            "tSettingsSCREENMODE", "tSettingsRESOLUTION", "tSettingsON",
                            "tSettingsOFF", "tSettingsWINDOWED", "tSettingsFULLSCREEN",
                            "tSettingsBORDERLESS", "tLangFileNAME"};
  for (const LanguageFile& f : LoadLanguageFiles()) {
    SCOPED_TRACE(f.id);
    // Every text as the views draw it: in capitals, by the language's case rules.
    auto shown = [&](const char* key) { return UpperCaseUtf8(Text(f, key), CaseRulesOf(f.id)); };
    for (const char* key : titles) {
      const int height = platform::MeasureText(*fonts.title, shown(key)).height;
      const Ink ink = InkOf(*fonts.title, shown(key), 60 - height / 2);
      EXPECT_GE(ink.first, 8) << key;
      EXPECT_LE(ink.last, 107) << key;
    }
    for (const char* key : captions) {
      const int height = platform::MeasureText(*fonts.button, shown(key)).height;
      const Ink ink = InkOf(*fonts.button, shown(key), 70 - height / 2);
      EXPECT_GE(ink.first, 11) << key;
      EXPECT_LE(ink.last, 109) << key;
    }
    for (const char* key : rowTexts) {
      const Ink ink = InkOf(*fonts.row, shown(key), kRowTextTop);
      EXPECT_GE(ink.first, 1) << key;
      EXPECT_LE(ink.last, kRowStripHeight - 2) << key;
    }
  }
}

// The name lines of the credits screen: each fits the text area and names a source that
// CREDITS.md records.
TEST(CreditsLines, FitThePanelAndAgreeWithTheCreditsFile) {
  platform::FontHandle creditsFont =
      platform::FontOpen(kDataDir + "/font/BebasNeue-Regular.ttf", 32, 1.0f);
  ASSERT_TRUE(creditsFont);
  std::optional<PrefsFile> lines = PrefsLoad(kDataDir + "/credits_lines.txt");
  ASSERT_TRUE(lines);
  const PrefsGroup* group = PrefsFindGroup(*lines, "CREDITS");
  ASSERT_NE(group, nullptr);
  std::set<std::string> slots;
  for (const PrefsKey& key : group->keys) slots.insert(key.name);
  EXPECT_EQ(slots, (std::set<std::string>{"CodeDesign", "Ownership", "Studio", "Company", "Web",
                                          "Icons", "Photos", "Music", "Sfx", "Font"}));
  const std::string credits = test::ReadText(kDataDir + "/CREDITS.md");
  for (const PrefsKey& key : group->keys) {
    std::string text = PrefsTrimmed(key.value);
    EXPECT_LE(platform::MeasureText(*creditsFont, text).width, 1160) << key.name;
  }
  // Every person and project a name line credits also appears in the full credits.
  for (const char* name : {"orvanel game studio", "Tavi Games", "Uri Herrera", "KDE Plasma",
                           "Aleksi Aubry-Carlson", "Timothy Pinkham", "Neverball",
                           "Lucas McCallister", "Richard Boulanger", "Ryoichi Tsunekawa"})
    EXPECT_NE(credits.find(name), std::string::npos) << name;
}

// --- the built files -------------------------------------------------------

enum class Kind { Font, Sound, Picture, Image };

struct CatalogueEntry {
  const char* name;
  Kind kind;
  int width = 0, height = 0;  // the natural size the views assume; 0: any
};

std::size_t CapacityOf(Kind kind) {
  switch (kind) {
    case Kind::Font:
    case Kind::Sound: return 15'728'640;
    case Kind::Picture: return 4'194'304;
    case Kind::Image: return 204'800;
  }
  return 0;
}

const CatalogueEntry kCatalogue[] = {
    {"BebasNeue-Regular.ttf", Kind::Font},
    {"music_menu.ogg", Kind::Sound},
    {"music_ingame.ogg", Kind::Sound},
    {"music_complete.ogg", Kind::Sound},
    {"chimes_magic_bell_ding_1.ogg", Kind::Sound},
    {"ui_menu_popup_02.ogg", Kind::Sound},
    {"kel_3x2.png", Kind::Picture},
    {"kel_4x3.png", Kind::Picture},
    {"kel_5x4.png", Kind::Picture},
    {"kel_16x9.png", Kind::Picture},
    {"kel_16x10.png", Kind::Picture},
    {"kel_17x9.png", Kind::Picture},
    {"kel_21x9.png", Kind::Picture},
    {"kel_32x9.png", Kind::Picture},
    {"menuback_3x2.jpg", Kind::Picture},
    {"menuback_4x3.jpg", Kind::Picture},
    {"menuback_5x4.jpg", Kind::Picture},
    {"menuback_16x9.jpg", Kind::Picture},
    {"menuback_16x10.jpg", Kind::Picture},
    {"shadow.png", Kind::Image},
    {"pointer.png", Kind::Image},
    {"logo.png", Kind::Image},
    {"credits.png", Kind::Image, 1240, 1200},
    {"controls.png", Kind::Image, 1240, 480},
    {"quit.png", Kind::Image, 640, 520},
    {"mainmenu.png", Kind::Image, 640, 1060},
    {"ingame_menu.png", Kind::Image, 640, 700},
    {"settings.png", Kind::Image, 1280, 860},
    {"button.png", Kind::Image, 520, 140},
    {"button_active.png", Kind::Image, 520, 140},
    {"titlebar.png", Kind::Image, 1300, 100},
    {"select_button_home.png", Kind::Image},
    {"select_button_home_active.png", Kind::Image},
    {"select_button_left.png", Kind::Image},
    {"select_button_left_active.png", Kind::Image},
    {"select_button_right.png", Kind::Image},
    {"select_button_right_active.png", Kind::Image},
    {"trophy.png", Kind::Image},
    {"return.png", Kind::Image},
    {"grid.png", Kind::Image},
    {"selected.png", Kind::Image},
    {"confetti_1.png", Kind::Image},
    {"confetti_2.png", Kind::Image},
    {"confetti_3.png", Kind::Image},
    {"confetti_4.png", Kind::Image},
    {"confetti_5.png", Kind::Image},
    {"confetti_6.png", Kind::Image},
};

bool StartsWith(const std::vector<std::uint8_t>& bytes, const std::string& magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

TEST(ShippedArchives, AssetArchiveHoldsTheWholeCatalogueWithinItsCapacities) {
  const std::string path = kDistDir + "/Pictaro.data";
  if (!fs::exists(path)) GTEST_SKIP() << "not built: " << path;
  platform::ArchiveHandle archive = platform::ArchiveOpen(path);
  ASSERT_TRUE(archive);
  std::optional<std::vector<platform::ArchiveEntry>> listing = platform::ArchiveList(*archive);
  ASSERT_TRUE(listing);
  std::set<std::string> stored, expected;
  for (const platform::ArchiveEntry& e : *listing) stored.insert(e.name);
  for (const CatalogueEntry& e : kCatalogue) expected.insert(e.name);
  EXPECT_EQ(stored, expected);

  for (const CatalogueEntry& e : kCatalogue) {
    SCOPED_TRACE(e.name);
    std::optional<std::vector<std::uint8_t>> bytes =
        platform::ArchiveExtract(*archive, e.name, CapacityOf(e.kind));
    ASSERT_TRUE(bytes) << "missing, damaged or over its capacity";
    if (e.kind == Kind::Font) {
      EXPECT_TRUE(StartsWith(*bytes, std::string("\0\1\0\0", 4))) << "not TrueType outlines";
      continue;
    }
    if (e.kind == Kind::Sound) {
      EXPECT_TRUE(StartsWith(*bytes, "OggS"));
      continue;
    }
    std::optional<platform::ImageSize> size = platform::PeekImageSize(*bytes);
    ASSERT_TRUE(size) << "not a picture";
    if (e.width) {
      EXPECT_EQ(size->width, e.width);
    }
    if (e.height) {
      EXPECT_EQ(size->height, e.height);
    }
    if (e.kind == Kind::Picture) {
      // Each splash and background is drawn for the screen shape its name gives.
      int aspect = ClassifyAspectRatio(size->width, size->height);
      const std::string name = e.name;
      EXPECT_TRUE(name == SplashEntryName(aspect) || name == BackgroundEntryName(aspect))
          << size->width << "x" << size->height << " is of class " << aspect;
    }
  }
}

TEST(ShippedArchives, LanguageArchiveHoldsEveryLanguageFileByteForByte) {
  const std::string path = kDistDir + "/Pictaro.languages";
  if (!fs::exists(path)) GTEST_SKIP() << "not built: " << path;
  platform::ArchiveHandle archive = platform::ArchiveOpen(path);
  ASSERT_TRUE(archive);
  std::vector<LanguageFile> files = LoadLanguageFiles();
  ASSERT_FALSE(files.empty());
  for (const LanguageFile& f : files) {
    std::optional<std::vector<std::uint8_t>> bytes =
        platform::ArchiveExtract(*archive, f.id + ".language", 1 << 20);
    ASSERT_TRUE(bytes) << f.id;
    EXPECT_EQ(*bytes, f.bytes) << f.id;
  }
}

TEST(ShippedArchives, PointerFileIsTheArrowWithItsHotspot) {
  const std::string path = kDistDir + "/Pictaro.pointer";
  if (!fs::exists(path)) GTEST_SKIP() << "not built: " << path;
  std::optional<platform::CursorImage> cursor = platform::LoadCursorFile(path);
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->image.width, 32);
  EXPECT_EQ(cursor->image.height, 32);
  EXPECT_EQ(cursor->hotX, 10);
  EXPECT_EQ(cursor->hotY, 5);
  auto alpha = [&](int x, int y) { return cursor->image.rgba[(y * 32 + x) * 4 + 3]; };
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(31, 31), 0);
  EXPECT_GT(alpha(10, 5), 128) << "the hotspot lies on the arrow's outline";
  EXPECT_TRUE(fs::exists(kDistDir + "/CREDITS.md"));
}

}  // namespace
