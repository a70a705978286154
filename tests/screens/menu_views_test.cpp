#include "screens/credits_view.h"
#include "screens/help_view.h"
#include "screens/in_game_menu_view.h"
#include "screens/leave_dialog_view.h"
#include "screens/main_menu_view.h"
#include "screens/picture_preview_view.h"
#include "screens/quit_dialog_view.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "display/layout.h"
#include "flow/screen_flow.h"
#include "platform/font.h"
#include "platform/sprite.h"
#include "screens/colours.h"
#include "screens/text_drawing.h"
#include "shell/game.h"
#include "test_support.h"
#include "views_1080.h"

namespace {

using test::kFontPath;

using views_test::Same;

// Pixels of colour c in the rectangle.
int Count(const platform::Image& image, int x0, int y0, int x1, int y1, platform::Rgb c) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) n += Same(image, x, y, c);
  return n;
}

// A 1920 x 1080 game with plain black templates of the natural sizes the builders assume,
// the real font in every slot and a few texts.
struct Views1080 : ::testing::Test {
  Game game;
  void SetUp() override {
    views_test::LayOut1080(game);
    if (HasFatalFailure()) return;
    Template(13, 1240, 1200);
    Template(16, 640, 520);
    Template(18, 640, 700);
    Template(21, 1240, 500);
    for (int slot = 0; slot < kFontSlots; ++slot) {
      static const int kSizes[kFontSlots] = {60, 60, 32, 46, 40, 40};
      game.Assets.Fonts[slot] = platform::FontOpen(kFontPath, kSizes[slot], 1.0f);
      ASSERT_TRUE(game.Assets.Fonts[slot]) << slot;
    }
    game.TextTable["tMenuTITLE"] = "MENU";
    game.TextTable["tMenuSTART"] = "START";
    game.TextTable["tHelpTEXT"] = "one c{two three} four";
  }
  void Template(int number, int width, int height) {
    views_test::Template(game, number, width, height);
  }
  platform::Image Pixels(int number) {
    platform::Sprite* sprite = AssetSprite(game, number);
    EXPECT_NE(sprite, nullptr) << number;
    return sprite ? platform::SpriteToImage(*sprite) : platform::Image{};
  }
};

TEST_F(Views1080, MainMenuGeometry) {
  BuildMainMenuView(game);
  EXPECT_EQ(game.Layout.ButtonWidth, 260);
  EXPECT_EQ(game.Layout.ButtonHeight, 70);
  platform::Sprite* panel = AssetSprite(game, 8);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(platform::SpriteDisplayWidth(*panel), 320);
  EXPECT_EQ(platform::SpriteDisplayHeight(*panel), 530);
  const int panelY = game.Layout.MenuCenterY - 265;
  EXPECT_EQ(PanelOf(game.Views, Screen::MainMenu).X, 800);
  EXPECT_EQ(PanelOf(game.Views, Screen::MainMenu).Y, panelY);
  const int rows[5] = {160, 340, 520, 700, 880};
  ASSERT_EQ(ButtonCount(ButtonsOf(game.Views, Screen::MainMenu)), 5);
  for (int n = 1; n <= 5; ++n) {
    const ButtonEntry& e = ButtonsOf(game.Views, Screen::MainMenu).Entries[n];
    EXPECT_EQ(e.X, 830);
    EXPECT_EQ(e.Y, panelY + 530 * rows[n - 1] / 1060);
    EXPECT_EQ(e.Right, 1090);
    EXPECT_EQ(e.Bottom, e.Y + 70);
    EXPECT_EQ(e.Sprite, 20 + 2 * n);
    platform::Sprite* button = AssetSprite(game, e.Sprite);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(platform::SpriteDisplayWidth(*button), 260);
    EXPECT_EQ(platform::SpriteDisplayHeight(*button), 70);
  }
}

TEST_F(Views1080, DialogGeometry) {
  BuildMainMenuView(game);
  BuildQuitDialogView(game);
  BuildLeaveDialogView(game);
  BuildInGameMenuView(game);
  BuildHelpView(game);
  BuildControlsView(game);
  EXPECT_EQ(PanelOf(game.Views, Screen::LeaveDialog).X, 800);
  EXPECT_EQ(PanelOf(game.Views, Screen::LeaveDialog).Y, 410);
  EXPECT_EQ(ButtonsOf(game.Views, Screen::LeaveDialog).Entries[1].X, 830);
  EXPECT_EQ(ButtonsOf(game.Views, Screen::LeaveDialog).Entries[1].Y, 490);
  EXPECT_EQ(ButtonsOf(game.Views, Screen::LeaveDialog).Entries[2].Y, 580);
  // Over the menu the same dialog is centred on the band below the logo.
  EXPECT_EQ(PanelOf(game.Views, Screen::QuitDialog).Y, game.Layout.MenuCenterY - 130);
  EXPECT_EQ(ButtonsOf(game.Views, Screen::QuitDialog).Entries[2].Y,
            game.Layout.MenuCenterY - 130 + 170);
  // In-game menu: 320 x 350 centred on the screen, buttons at 160, 340, 520 of 700.
  EXPECT_EQ(PanelOf(game.Views, Screen::InGameMenu).Y, 540 - 175);
  EXPECT_EQ(ButtonsOf(game.Views, Screen::InGameMenu).Entries[3].Y, 365 + 350 * 520 / 700);
  // Large panels: twice the menu panel's width; Back at 1020 of 1200.
  platform::Sprite* help = AssetSprite(game, 14);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(platform::SpriteDisplayWidth(*help), 640);
  EXPECT_EQ(platform::SpriteDisplayHeight(*help), 640 * 1200 / 1240);
  EXPECT_EQ(ButtonsOf(game.Views, Screen::HelpScreen).Entries[1].Y,
            PanelOf(game.Views, Screen::HelpScreen).Y + (640 * 1200 / 1240) * 1020 / 1200);
  EXPECT_EQ(game.Views.ControlsPanel.Y, 830);
  EXPECT_EQ(game.Views.ControlsPanel.X, 640);
}

TEST_F(Views1080, TitleAndCaptionsAreDrawnWithTheirColours) {
  BuildMainMenuView(game);
  platform::Image panel = Pixels(8);
  // The title's box in White around natural (320, 60), its glyphs in PanelBlue.
  EXPECT_TRUE(Same(panel, 320, 60, White) || Same(panel, 320, 60, PanelBlue));
  EXPECT_GT(Count(panel, 220, 20, 420, 100, PanelBlue), 100);
  EXPECT_GT(Count(panel, 220, 20, 420, 100, White), 100);
  EXPECT_EQ(Count(panel, 0, 200, 640, 1060, White), 0);  // nothing else drawn

  platform::Image normal = Pixels(22), high = Pixels(23);
  EXPECT_GT(Count(normal, 160, 20, 360, 120, ButtonNavy), 100);
  EXPECT_GT(Count(normal, 160, 20, 360, 120, White), 100);
  EXPECT_EQ(Count(normal, 160, 20, 360, 120, ButtonCyan), 0);
  EXPECT_GT(Count(high, 160, 20, 360, 120, ButtonCyan), 100);
  // The caption is centred on x = 260: as much of it on each side.
  int left = Count(normal, 0, 0, 260, 140, White), right = Count(normal, 260, 0, 520, 140, White);
  EXPECT_NEAR(left, right, (left + right) / 4);
}

TEST_F(Views1080, HelpTextMarksTheAccentStretch) {
  BuildMainMenuView(game);
  BuildHelpView(game);
  platform::Image help = Pixels(14);
  const platform::Font* body = AssetFont(game, BodyFont);
  const int one = TextSizeOf(body, "one ").width;
  const int twoThree = TextSizeOf(body, "two ").width + TextSizeOf(body, "three ").width;
  const int h = TextSizeOf(body, "one").height;
  // "one " white from x = 40, "two three " orange after it, "four " white again.
  EXPECT_GT(Count(help, 40, 160, 40 + one, 160 + h, White), 20);
  EXPECT_EQ(Count(help, 40, 160, 40 + one, 160 + h, AccentOrange), 0);
  EXPECT_GT(Count(help, 40 + one, 160, 40 + one + twoThree, 160 + h, AccentOrange), 20);
  EXPECT_EQ(Count(help, 40 + one, 160, 40 + one + twoThree, 160 + h, White), 0);
  EXPECT_GT(Count(help, 40 + one + twoThree, 160, 1240, 160 + h, White), 20);
}

// The lowest row above y1 of the columns [x0, x1) holding colour c; -1 if none.
int LastRowOf(const platform::Image& image, int x0, int x1, platform::Rgb c, int y1 = 100000) {
  for (int y = std::min(y1, image.height) - 1; y >= 0; --y)
    if (Count(image, x0, y, x1, y + 1, c) > 0) return y;
  return -1;
}

TEST_F(Views1080, WordsWithAccentsShareTheBaselineOfPlainOnes) {
  const std::string plain = "PLEIN", accented = "\xC3\x89T\xC3\x89 NI\xC3\x91" "A";
  game.TextTable["tMenuSTART"] = plain;
  game.TextTable["tMenuSETTINGS"] = accented;
  game.TextTable["tHelpTITLE"] = accented;
  game.TextTable["tCreditsTITLE"] = plain;
  game.TextTable["tHelpTEXT"] = plain + " " + accented;
  BuildAllViews(game);
  // Buttons: captions centred on their box, the box the font's line height.
  EXPECT_EQ(LastRowOf(Pixels(24), 0, 520, White), LastRowOf(Pixels(22), 0, 520, White));
  // Panel titles, centred the same way on the title band.
  EXPECT_EQ(LastRowOf(Pixels(14), 0, 1240, PanelBlue, 120),
            LastRowOf(Pixels(12), 0, 1240, PanelBlue, 120));
  // A line of the help text: each word in its own run.
  platform::Image help = Pixels(14);
  const int split = 40 + TextSizeOf(AssetFont(game, BodyFont), plain + " ").width;
  const int plainBottom = LastRowOf(help, 40, split, White);
  ASSERT_GT(plainBottom, 160);
  EXPECT_EQ(LastRowOf(help, split, 1240, White), plainBottom);
}

// The font draws every letter as a capital but its i without the dot: under Turkish rules a
// caption, a title and the help text come out as the same words written in capitals with İ.
TEST_F(Views1080, TurkishTextsAreDrawnInCapitalsWithTheDottedI) {
  auto build = [&](CaseRules rules, const char* title, const char* caption, const char* help) {
    game.Languages.Case = rules;
    game.TextTable["tMenuTITLE"] = title;
    game.TextTable["tMenuSTART"] = caption;
    game.TextTable["tHelpTEXT"] = help;
    BuildMainMenuView(game);
    BuildHelpView(game);
    return std::vector<platform::Image>{Pixels(8), Pixels(22), Pixels(23), Pixels(14)};
  };
  const auto turkish = build(CaseRules::Turkic, "Ana menü", "Bilgi", "Bir c{iki} üç ılık");
  const auto capitals = build(CaseRules::Neutral, "ANA MENÜ", "BİLGİ", "BİR c{İKİ} ÜÇ ILIK");
  const auto dotless = build(CaseRules::Neutral, "ANA MENÜ", "BILGI", "BIR c{IKI} ÜÇ ILIK");
  for (std::size_t i = 0; i < turkish.size(); ++i) EXPECT_EQ(turkish[i].rgba, capitals[i].rgba) << i;
  EXPECT_EQ(turkish[0].rgba, dotless[0].rgba);  // the title has no i
  for (std::size_t i = 1; i < turkish.size(); ++i) EXPECT_NE(turkish[i].rgba, dotless[i].rgba) << i;
}

TEST_F(Views1080, RebuildStartsFromCleanPanelsAndNormalButtons) {
  BuildAllViews(game);
  HoverOf(game.Ui, Screen::MainMenu) = 2;
  HighlightButton(ButtonsOf(game.Views, Screen::MainMenu), 2);
  game.TextTable["tMenuTITLE"] = "";
  BuildAllViews(game);
  EXPECT_EQ(Count(Pixels(8), 0, 0, 640, 1060, PanelBlue), 0);  // the old title is gone
  EXPECT_EQ(ButtonsOf(game.Views, Screen::MainMenu).Entries[2].Sprite, 24);
  EXPECT_EQ(HoverOf(game.Ui, Screen::MainMenu), 2);
}

TEST_F(Views1080, BadTextsAndMissingTemplatesDoNotCrash) {
  std::string longText;
  for (int i = 0; i < 500; ++i) longText += "c{word} n{1} ";  // over 5,000 characters
  game.TextTable["tHelpTEXT"] = longText;
  game.TextTable["tControlsTEXT"] = std::string(6000, 'W');  // one word far wider than the line
  game.TextTable["tQuitTITLE"] = std::string(300, 'M');       // wider than its panel
  game.TextTable["tCreditsTITLE"] = "\xF0\x9F\x98\x80 \xE2\x98\x83";  // glyphs the font lacks
  game.TextTable["tInGameRESUME"] = "\xFF\xFE broken UTF-8";
  SetAssetSprite(game, 18, nullptr);  // the in-game menu and start dialog template
  BuildAllViews(game);
  EXPECT_EQ(AssetSprite(game, 17), nullptr);
  EXPECT_EQ(AssetSprite(game, 19), nullptr);
  EXPECT_EQ(ButtonCount(ButtonsOf(game.Views, Screen::InGameMenu)), 3);
  EXPECT_NE(AssetSprite(game, 15), nullptr);
  EXPECT_NE(AssetSprite(game, 20), nullptr);
  // The missing panel's view still has buttons to hit, all on the screen's centre line.
  EXPECT_EQ(ButtonsOf(game.Views, Screen::StartDialog).Entries[1].X, 830);

  // Without button templates and fonts nothing at all can be drawn: still no crash.
  Game bare;
  bare.ScreenWidth = 1280;
  bare.ScreenHeight = 720;
  bare.Layout = ComputeLayout(1280, 720);
  BuildAllViews(bare);
  EXPECT_EQ(bare.Layout.ButtonWidth, 173);
  EXPECT_EQ(bare.Layout.ButtonHeight, 46);
  EXPECT_EQ(AssetSprite(bare, 22), nullptr);
  EXPECT_EQ(ButtonCount(ButtonsOf(bare.Views, Screen::MainMenu)), 5);
}

}  // namespace

namespace {

// The credits screen names the sources the data folder lists: a change there must show here.
TEST(CreditLines, FollowTheDataFolderAndTheirRhythm) {
  std::ifstream file(std::string(PICTARO_TEST_DATA) + "/../../data/credits_lines.txt");
  ASSERT_TRUE(file.good());
  std::vector<std::string> names;
  for (std::string line; std::getline(file, line);) {
    size_t eq = line.find(" = ");
    if (line.empty() || line[0] == ';' || line[0] == '[' || eq == std::string::npos) continue;
    names.push_back(line.substr(eq + 3));
  }
  std::vector<std::string> fixed;
  for (const CreditLine& line : kCreditLines)
    if (!line.Key) fixed.push_back(line.Text);
  ASSERT_FALSE(fixed.empty());
  fixed.erase(fixed.begin());  // the title and version line
  EXPECT_EQ(fixed, names);
  // 44 units within a group, 54 to the next group.
  for (int i = 1; i < 17; ++i) {
    int gap = kCreditLines[i].Y - kCreditLines[i - 1].Y;
    EXPECT_TRUE(gap == 44 || gap == 54) << i;
  }
}

}  // namespace
