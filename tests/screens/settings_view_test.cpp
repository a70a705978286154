/*
 * Builds the settings screen on a 1920 x 1080 layout and checks where its parts stand, what is
 * drawn on them and which sprite each row shows. The fixture prepares art, font, texts and
 * languages in a Game. A test changes these first if it needs to, then calls BuildSettingsView,
 * which draws the texts into the row sprites. After that ShowSettings picks among the finished
 * sprites from EditedSettings, the language index and the hovered entry. Changes to texts or to
 * the language list therefore need another build, while changed settings need only ShowSettings.
 */
#include "screens/settings_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/assets.h"
#include "display/layout.h"
#include "platform/font.h"
#include "platform/sprite.h"
#include "screens/colours.h"
#include "screens/main_menu_view.h"
#include "shell/game.h"
#include "test_support.h"
#include "views_1080.h"

namespace {

using test::kFontPath;

using views_test::Same;
// Adds each comparison as 0 or 1, so a result equal to width times height proves that the whole
// image has this one colour.
int Count(const platform::Image& image, platform::Rgb c) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) n += Same(image, x, y, c);
  return n;
}
// The rightmost column holding a pixel other than PanelBlue; -1 for a blank strip.
int RightmostInk(const platform::Image& image, platform::Rgb back) {
  // Goes through whole columns from the right and stops at the first hit. The caller passes the
  // ground of the look it tests, PanelBlue or ButtonCyan. The -1 for a blank strip fails a
  // "greater than" check by itself.
  for (int x = image.width - 1; x >= 0; --x)
    for (int y = 0; y < image.height; ++y)
      if (!Same(image, x, y, back)) return x;
  return -1;
}

// A 1920 x 1080 game with plain templates of the natural sizes the builders assume, the real
// font, the settings texts and four languages, two of them named in small letters.
struct SettingsView1080 : ::testing::Test {
  Game game;
  void SetUp() override {
    views_test::LayOut1080(game);
    // A fatal failure inside a helper returns only from that helper, so SetUp has to ask for it
    // and stop before working on a half-made layout.
    if (HasFatalFailure()) return;
    Template(11, 1280, 860);
    platform::SpriteHandle strip = platform::SpriteCreate(kRowStripWidth, kRowStripHeight);
    platform::SpriteFillRect(*strip, 0, 0, kRowStripWidth, kRowStripHeight, PanelBlue);
    // The handle is moved into the game's assets here, so strip must not be used afterwards.
    SetAssetSprite(game, RowStrip, std::move(strip));
    // Every slot gets the same face and size, so whichever slot a builder reads holds a font.
    for (int slot = 0; slot < kFontSlots; ++slot) {
      game.Assets.Fonts[slot] = platform::FontOpen(kFontPath, 46, 1.0f);
      ASSERT_TRUE(game.Assets.Fonts[slot]) << slot;
    }
    // Each text is its own key without the nine letters of "tSettings": "tSettingsMUSIC" reads
    // "MUSIC".
    for (const char* key : {"tSettingsLANGUAGE", "tSettingsMUSIC", "tSettingsSOUNDFX",
                            "tSettingsSCREENMODE", "tSettingsRESOLUTION", "tSettingsON",
                            "tSettingsOFF", "tSettingsWINDOWED", "tSettingsFULLSCREEN",
                            "tSettingsBORDERLESS", "tSettingsOK", "tSettingsCANCEL",
                            "tSettingsTITLE"})
      game.TextTable[key] = std::string(key).substr(9);
    // Order matters to the tests: entries 1 and 2 differ only in their letter case, and index 3 is
    // the last valid one.
    game.Languages.LanguageList = {{"Deutsch", "de_DE"},
                                   {"english", "en_GB"},
                                   {"ENGLISH", "en_US"},
                                   {"Français", "fr_FR"}};
    // Done in SetUp, so the main menu's sprites already exist when a test takes its first count of
    // live sprites.
    BuildMainMenuView(game);
  }
  void Template(int number, int width, int height) {
    views_test::Template(game, number, width, height);
  }
  // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that returns
  // a value. A null sprite is recorded as a failure and gives an empty image instead of a crash.
  platform::Image Pixels(platform::Sprite* sprite) {
    EXPECT_NE(sprite, nullptr);
    return sprite ? platform::SpriteToImage(*sprite) : platform::Image{};
  }
  // Entries count from 1 as the screen's rows do: 1 language, 2 music, 3 effects, 4 screen mode, 5
  // resolution, 6 OK, 7 Cancel. The index isn't checked here. The reference goes to the live
  // table, so a call after ShowSettings sees the new sprite number.
  const ButtonEntry& Entry(int n) {
    return ButtonsOf(game.Views, Screen::SettingsScreen).Entries[std::size_t(n)];
  }
};

TEST_F(SettingsView1080, PanelRowsAndButtonsStandWhereTheTableSays) {
  BuildSettingsView(game);
  // Twice the 320-pixel menu panel, proportional to 1280 x 860.
  platform::Sprite* panel = AssetSprite(game, 10);
  ASSERT_NE(panel, nullptr);
  // 2 * 320 = 640 wide, and 640 * 860 / 1280 = 430 high.
  EXPECT_EQ(platform::SpriteDisplayWidth(*panel), 640);
  EXPECT_EQ(platform::SpriteDisplayHeight(*panel), 430);
  const PanelPlace at = PanelOf(game.Views, Screen::SettingsScreen);
  // The panel is centred: half of 1920 less half of 640 across, and half of 430 above the menu's
  // centre line.
  EXPECT_EQ(at.X, 960 - 320);
  EXPECT_EQ(at.Y, game.Layout.MenuCenterY - 215);
  // Fatal, since the checks below index entries 1 to 7.
  ASSERT_EQ(ButtonCount(ButtonsOf(game.Views, Screen::SettingsScreen)), 7);
  // The panel is shown at half its natural size, so 160 * 430 / 860 = 80, and the natural step of
  // 80 becomes 40.
  const int tops[5] = {80, 120, 160, 200, 240};  // 160, 240, ... of 860 at 430 pixels
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Entry(n).X, at.X + 20);
    EXPECT_EQ(Entry(n).Left, at.X + 20);
    EXPECT_EQ(Entry(n).Y, at.Y + tops[n - 1]);
    EXPECT_EQ(Entry(n).Top, at.Y + tops[n - 1]);
    // 20 + 600 = 620, which leaves the same 20 pixels free at the right as at the left.
    EXPECT_EQ(Entry(n).Right, at.X + 620);
    EXPECT_EQ(Entry(n).Bottom, Entry(n).Top + 30);  // rows 600 x 30
  }
  // OK and Cancel: inset by 260 x 40 / 1280 = 8 from the panel's sides, at 680 of 860.
  EXPECT_EQ(Entry(6).X, at.X + 8);
  EXPECT_EQ(Entry(7).X, at.X + 640 - 260 - 8);
  for (int n : {6, 7}) {
    // 680 * 430 / 860 = 340. With a height of 70 the buttons end at 410, inside the 430 of the
    // panel.
    EXPECT_EQ(Entry(n).Y, at.Y + 340);
    EXPECT_EQ(Entry(n).Right, Entry(n).X + 260);
    EXPECT_EQ(Entry(n).Bottom, Entry(n).Y + 70);
  }
  // Seven pairs, the normal sprite at the even number and its highlighted one right after: music
  // on 44 and off 46, effects on 48 and off 50, windowed 52, fullscreen 54, borderless 56.
  for (int number = 44; number <= 57; ++number) {
    platform::Sprite* row = AssetSprite(game, number);
    ASSERT_NE(row, nullptr) << number;
    EXPECT_EQ(platform::SpriteDisplayWidth(*row), 600) << number;
    // The picture is four pixels taller than the 30-pixel hit area checked above. With rows 40
    // apart, neighbouring pictures still don't overlap.
    EXPECT_EQ(platform::SpriteDisplayHeight(*row), 34) << number;  // the whole 1200 x 68 strip
  }
  // Until the highlight function runs: the first language and sprites 44, 48, 52.
  EXPECT_EQ(Entry(2).Sprite, 44);
  EXPECT_EQ(Entry(3).Sprite, 48);
  EXPECT_EQ(Entry(4).Sprite, 52);
  EXPECT_EQ(SettingsEntrySprite(game, 1), game.Views.SettingsRows.Languages[0].Normal.get());
}

TEST_F(SettingsView1080, ABuildMakesEveryRowOnceAndARebuildReleasesTheOldOnes) {
  // Only the difference from this count is compared, so sprites made by the fixture don't matter.
  const int before = platform::LiveSpriteCount();
  BuildSettingsView(game);
  // Panel, 14 fixed rows, 27 resolution rows, 8 language rows, two button pairs.
  EXPECT_EQ(platform::LiveSpriteCount() - before, 1 + 14 + 27 + 8 + 4);
  // Each size has three looks, so the 27 resolution rows are nine sizes.
  for (const ResolutionRowSprites& rows : game.Views.SettingsRows.Resolution) {
    EXPECT_TRUE(rows.Normal && rows.Highlighted && rows.Hidden);
  }
  ASSERT_EQ(game.Views.SettingsRows.Languages.size(), 4u);
  game.Languages.LanguageList.pop_back();
  BuildSettingsView(game);
  // One language fewer takes away two sprites, 54 becoming 52. Had the first build's sprites
  // stayed alive, the difference would be 106.
  EXPECT_EQ(platform::LiveSpriteCount() - before, 1 + 14 + 27 + 6 + 4);
}

// Pixels of neither colour: the glyphs and their smoothed edges.
int Inked(const platform::Image& image, int y0, int y1, platform::Rgb back) {
  // The range is half open: y0 = 0 and y1 = 1 looks at the top row alone.
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < image.width; ++x) n += !Same(image, x, y, back);
  return n;
}

TEST_F(SettingsView1080, RowsShowLabelAndRightAlignedValueInTheirLookColour) {
  BuildSettingsView(game);
  struct Case {
    const char* name;
    platform::Sprite* row;
    platform::Rgb front, back;
    bool inked;
  };
  ResolutionRowSprites& r1280 = game.Views.SettingsRows.Resolution[1];
  // The highlighted look is a ButtonCyan band, as a highlighted button is.
  const Case cases[] = {
      {"music on, normal", AssetSprite(game, 44), White, PanelBlue, true},
      {"music on, highlighted", AssetSprite(game, 45), White, ButtonCyan, true},
      {"resolution, normal", r1280.Normal.get(), White, PanelBlue, true},
      {"resolution, highlighted", r1280.Highlighted.get(), White, ButtonCyan, true},
      {"resolution, hidden", r1280.Hidden.get(), PanelBlue, PanelBlue, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Image image = Pixels(c.row);
    ASSERT_EQ(image.width, kRowStripWidth);
    ASSERT_EQ(image.height, kRowStripHeight);
    // The hidden look is plain panel ground, so it must be PanelBlue throughout. The edge checks
    // below need ink and are skipped for it.
    if (!c.inked) {
      EXPECT_EQ(Count(image, PanelBlue), kRowStripWidth * kRowStripHeight);
      continue;
    }
    EXPECT_GT(Count(image, c.front), 50);
    EXPECT_EQ(Count(image, ButtonNavy), 0);
    // The label starts at the left edge, the value ends at the right one.
    int leftmost = kRowStripWidth;
    // The outer condition ends the search after the first column with ink. A blank row leaves
    // leftmost at the full width and fails the check below.
    for (int x = 0; x < kRowStripWidth && leftmost == kRowStripWidth; ++x)
      for (int y = 0; y < kRowStripHeight; ++y)
        if (!Same(image, x, y, c.back)) leftmost = x;
    EXPECT_LT(leftmost, 12);
    EXPECT_GT(RightmostInk(image, c.back), kRowStripWidth - 12);
  }
}

TEST_F(SettingsView1080, AccentsAboveAndCedillasBelowFitOnTheStrip) {
  // Set before the build, because the texts are drawn into the sprites there.
  game.TextTable["tSettingsMUSIC"] = "M\xC3\xBAsica";      // the tallest accent of the languages
  game.TextTable["tSettingsON"] = "S\xC3\xAD";
  // The literal is split after \xA7 because a hex escape takes in every hex digit that follows,
  // and the "a" of "ais" is one. "M\xC3\xBAsica" needs no split, as "s" is not a hex digit.
  game.Languages.LanguageList = {{"Fran\xC3\xA7" "ais", "fr_FR"}};  // the deepest cedilla
  BuildSettingsView(game);
  const LanguageRowSprites& language = game.Views.SettingsRows.Languages[0];
  const struct {
    const char* name;
    platform::Sprite* row;
    platform::Rgb back;
  } rows[] = {{"music", AssetSprite(game, 44), PanelBlue},
              {"music, highlighted", AssetSprite(game, 45), ButtonCyan},
              {"language", language.Normal.get(), PanelBlue},
              {"language, highlighted", language.Highlighted.get(), ButtonCyan}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    platform::Image image = Pixels(r.row);
    ASSERT_EQ(image.height, kRowStripHeight);
    // Makes sure there is text at all, since a blank row would pass the two edge checks.
    EXPECT_GT(Inked(image, 0, kRowStripHeight, r.back), 200);
    // Nothing reaches the strip's first or last row, so nothing was cut off.
    EXPECT_EQ(Inked(image, 0, 1, r.back), 0);
    EXPECT_EQ(Inked(image, kRowStripHeight - 1, kRowStripHeight, r.back), 0);
  }
}

TEST_F(SettingsView1080, ALanguageNamedInSmallLettersShowsInCapitals) {
  BuildSettingsView(game);
  const std::vector<LanguageRowSprites>& rows = game.Views.SettingsRows.Languages;
  ASSERT_EQ(rows.size(), 4u);
  // "english" and "ENGLISH" make the same pixels; "Deutsch" does not.
  const platform::Image small = Pixels(rows[1].Normal.get());
  EXPECT_EQ(small.rgba, Pixels(rows[2].Normal.get()).rgba);
  EXPECT_EQ(Pixels(rows[1].Highlighted.get()).rgba, Pixels(rows[2].Highlighted.get()).rgba);
  // Guards the equalities above, which rows without any name on them would also meet.
  EXPECT_NE(small.rgba, Pixels(rows[0].Normal.get()).rgba);
}

// Each language name is put in capitals by its own language's rules, whatever the language of
// the other texts.
TEST_F(SettingsView1080, ALanguageNameTakesTheCapitalsOfItsOwnLanguage) {
  game.Languages.LanguageList = {{"İzmirce", "tr_TR"}, {"izmirce", "tr_TR"},
                                 {"izmirce", "en_GB"}, {"IZMIRCE", "en_GB"}};
  // The rule for the other texts is set to Turkic on purpose. If the names followed it, the
  // English "izmirce" would become "İZMİRCE" and no longer match "IZMIRCE".
  game.Languages.Case = CaseRules::Turkic;
  BuildSettingsView(game);
  const std::vector<LanguageRowSprites>& rows = game.Views.SettingsRows.Languages;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(Pixels(rows[0].Normal.get()).rgba, Pixels(rows[1].Normal.get()).rgba);
  EXPECT_EQ(Pixels(rows[2].Normal.get()).rgba, Pixels(rows[3].Normal.get()).rgba);
  EXPECT_NE(Pixels(rows[1].Normal.get()).rgba, Pixels(rows[2].Normal.get()).rgba);
}

TEST_F(SettingsView1080, TheHighlightFunctionChoosesEverySpriteFromTheCopy) {
  BuildSettingsView(game);
  SettingsRowSprites& rows = game.Views.SettingsRows;
  struct Case {
    const char* name;
    int music, sounds, mode, resolution, n;
    int row2, row3, row4, row6, row7;
    RowLook languageLook, resolutionLook;
  };
  using L = RowLook;
  // n is the hovered entry, 0 for none. For example, effects off is sprite 50, and hovering entry
  // 3 makes it 51. The resolution row shows only in mode 1; in the other modes it stays hidden
  // even when hovered.
  const Case cases[] = {
      {"music off, effects on", 0, 1, 1, 2, 0, 46, 48, 52, 58, 60, L::Normal, L::Normal},
      {"hovering music (off)", 0, 1, 1, 2, 2, 47, 48, 52, 58, 60, L::Normal, L::Normal},
      {"hovering music (on)", 1, 1, 1, 2, 2, 45, 48, 52, 58, 60, L::Normal, L::Normal},
      {"hovering effects (off)", 1, 0, 1, 2, 3, 44, 51, 52, 58, 60, L::Normal, L::Normal},
      {"fullscreen", 1, 1, 0, 2, 0, 44, 48, 54, 58, 60, L::Normal, L::Hidden},
      {"windowed", 1, 1, 1, 2, 0, 44, 48, 52, 58, 60, L::Normal, L::Normal},
      {"borderless", 1, 1, 2, 2, 0, 44, 48, 56, 58, 60, L::Normal, L::Hidden},
      {"hovering fullscreen", 1, 1, 0, 2, 4, 44, 48, 55, 58, 60, L::Normal, L::Hidden},
      {"hovering windowed", 1, 1, 1, 2, 4, 44, 48, 53, 58, 60, L::Normal, L::Normal},
      {"hovering borderless", 1, 1, 2, 2, 4, 44, 48, 57, 58, 60, L::Normal, L::Hidden},
      {"resolution, windowed", 1, 1, 1, 2, 5, 44, 48, 52, 58, 60, L::Normal, L::Highlighted},
      {"resolution, borderless", 1, 1, 2, 2, 5, 44, 48, 56, 58, 60, L::Normal, L::Hidden},
      {"language", 1, 1, 1, 2, 1, 44, 48, 52, 58, 60, L::Highlighted, L::Normal},
      {"OK", 1, 1, 1, 2, 6, 44, 48, 52, 59, 60, L::Normal, L::Normal},
      {"Cancel", 1, 1, 1, 2, 7, 44, 48, 52, 58, 61, L::Normal, L::Normal},
      {"unknown mode keeps row 4", 1, 1, 7, 2, 4, 44, 48, 56, 58, 60, L::Normal, L::Hidden},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.EditedSettings.GameScreen = 2;  // from the borderless look, which an unknown mode keeps
    // Puts row 4 at 56 before every case, so no case depends on the one before. Without it the
    // unknown mode would start from the 52 left by "Cancel".
    ShowSettings(game, 0);
    game.EditedSettings.Music = c.music;
    game.EditedSettings.Sounds = c.sounds;
    game.EditedSettings.GameScreen = c.mode;
    game.EditedSettings.Resolution = c.resolution;
    game.Languages.LanguageIndex = 3;
    ShowSettings(game, c.n);
    EXPECT_EQ(Entry(2).Sprite, c.row2);
    EXPECT_EQ(Entry(3).Sprite, c.row3);
    EXPECT_EQ(Entry(4).Sprite, c.row4);
    EXPECT_EQ(Entry(6).Sprite, c.row6);
    EXPECT_EQ(Entry(7).Sprite, c.row7);
    EXPECT_EQ(rows.ShownLanguage, 3);
    EXPECT_EQ(rows.LanguageLook, c.languageLook);
    // The chosen size is recorded even while the row is hidden.
    EXPECT_EQ(rows.ShownResolution, c.resolution);
    EXPECT_EQ(rows.ResolutionLook, c.resolutionLook);
    // What is drawn is the chosen handle.
    const LanguageRowSprites& language = rows.Languages[3];
    EXPECT_EQ(SettingsEntrySprite(game, 1), (c.languageLook == L::Highlighted
                                                 ? language.Highlighted : language.Normal)
                                                .get());
    const ResolutionRowSprites& size = rows.Resolution[std::size_t(c.resolution)];
    // Hidden is tested first, as it wins over hovering.
    platform::Sprite* shown = c.resolutionLook == L::Hidden        ? size.Hidden.get()
                              : c.resolutionLook == L::Highlighted ? size.Highlighted.get()
                                                                   : size.Normal.get();
    EXPECT_EQ(SettingsEntrySprite(game, 5), shown);
    EXPECT_EQ(SettingsEntrySprite(game, 2), AssetSprite(game, c.row2));
  }
}

TEST_F(SettingsView1080, WithoutLanguagesOrWithAResolutionOutsideTheTableNothingReadsPastTheRows) {
  // Cleared before the build, so that no language rows are made and index 0 already lies past the
  // end.
  game.Languages.LanguageList.clear();
  BuildSettingsView(game);
  // Windowed, so that the resolution row is visible and its fallback can be seen: 40 lies beyond
  // the nine sizes and entry 1 is shown instead.
  game.EditedSettings.GameScreen = 1;
  game.EditedSettings.Resolution = 40;
  game.Languages.LanguageIndex = 0;
  ShowSettings(game, 1);
  EXPECT_EQ(SettingsEntrySprite(game, 1), nullptr);
  EXPECT_EQ(game.Views.SettingsRows.ShownResolution, 1);  // the default entry
  EXPECT_NE(SettingsEntrySprite(game, 5), nullptr);
}

}  // namespace
