/*
 * Builds the panels, buttons and button tables of the menus, dialogs, text screens and the
 * browser's "no sets" line from template sprites, the language's texts and the layout. Most
 * builders take one path: copy the template and draw its title, draw any body in the template's
 * natural pixels, set the display size, then place the panel and its buttons from that size. The
 * results go into numbered asset sprites and game.Views, so running a builder again replaces what
 * it made before. A missing template leaves out the sprite, but the places and tables are still
 * filled.
 */
#include "screens/view_building.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "assets/assets.h"
#include "localisation/language.h"
#include "localisation/texts.h"
#include "platform/screen.h"
#include "screens/colours.h"
#include "screens/settings_view.h"
#include "screens/text_drawing.h"
#include "shell/game.h"

// The name lines are the product's own credits, kept in step with data/credits_lines.txt; the
// role lines come from the language.
const CreditLine kCreditLines[17] = {
    {160, nullptr, "Pictaro! 1.0.0.0"},
    {214, "tCreditsCODEDESIGN", ""},
    {258, nullptr, "The Orvanel team"},
    {312, nullptr, "Pictaro! (c) 2025 Tavi Games, all rights reserved"},
    {356, nullptr, "orvanel game studio"},
    {400, nullptr, "Tavi Games"},
    {444, nullptr, "orvanel.example"},
    {498, "tCreditsICONS", ""},
    {542, nullptr, "Breeze icons by Uri Herrera and the KDE Visual Design Group"},
    {596, "tCreditsPHOTOS", ""},
    {640, nullptr, "Free wallpapers of KDE Plasma, Lomiri, LXQt, MATE and more"},
    {694, "tCreditsMUSIC", ""},
    {738, nullptr, "Aleksi Aubry-Carlson, Timothy Pinkham and the Neverball team"},
    {792, "tCreditsSFX", ""},
    {836, nullptr, "Freedesktop sound theme: Lucas McCallister, Richard Boulanger"},
    {890, "tCreditsFONT", ""},
    {934, nullptr, "Bebas Neue by Ryoichi Tsunekawa (SIL Open Font License)"},
};

// Sprite `number` released and made again as a copy of its template, so that a rebuild never
// draws over an old text; null (and the sprite missing) when the template is missing.
platform::Sprite* RemakeFromTemplate(Game& game, int number, int templateNumber) {
  SetAssetSprite(game, number, nullptr);
  const platform::Sprite* source = AssetSprite(game, templateNumber);
  if (!source) return nullptr;
  SetAssetSprite(game, number, platform::SpriteCopy(*source));
  return AssetSprite(game, number);
}

// The caller owns the panel, which takes no sprite number: the leave dialog and the keys and pad
// variants of the controls panel are kept this way in Views, while RemakePanel stores its result
// under a number.
platform::SpriteHandle MakePanel(Game& game, int templateNumber, const char* titleKey) {
  const platform::Sprite* source = AssetSprite(game, templateNumber);
  if (!source) return nullptr;
  platform::SpriteHandle panel = platform::SpriteCopy(*source);
  if (panel) DrawPanelTitle(*panel, AssetFont(game, TitleFont), AssetFont(game, RowFont),
                            ShownText(game, titleKey));
  return panel;
}

// A panel made afresh from its template with its title drawn; null when the template is missing.
platform::Sprite* RemakePanel(Game& game, int number, int templateNumber, const char* titleKey) {
  SetAssetSprite(game, number, nullptr);
  SetAssetSprite(game, number, MakePanel(game, templateNumber, titleKey));
  return AssetSprite(game, number);
}

namespace {

int NaturalWidth(const platform::Sprite* sprite) { return sprite ? platform::SpriteWidth(*sprite) : 0; }
int NaturalHeight(const platform::Sprite* sprite) {
  return sprite ? platform::SpriteHeight(*sprite) : 0;
}

// width x natural height / natural width, integer arithmetic left to right; 0 without a panel.
int ProportionalHeight(const platform::Sprite* panel, int width) {
  int naturalWidth = NaturalWidth(panel);
  if (naturalWidth <= 0) return 0;
  // Multiplied in 64 bits and divided last, so the product cannot overflow an int and no fraction
  // is lost early: a 520 x 700 panel shown 320 wide gets 320 * 700 / 520 = 430, rounded down.
  return static_cast<int>(static_cast<long long>(width) * NaturalHeight(panel) / naturalWidth);
}

void SetDisplaySize(platform::Sprite* sprite, int width, int height) {
  // Null is let through because the builders carry on with their layout when a template is
  // missing.
  if (sprite) platform::SpriteSetDisplaySize(*sprite, width, height);
}

// The width of the small panels; the large ones are twice as wide.
int SmallPanelWidth(const Game& game) { return game.Layout.LayoutWidth / 6; }

// The help, credits and controls panels: twice the main menu panel's width, proportional.
platform::Sprite* SizeLargePanel(platform::Sprite* panel, const Game& game, int& width,
                                 int& height) {
  // The width is set even without a panel, while the height then becomes 0, so callers can always
  // place from both.
  width = 2 * SmallPanelWidth(game);
  height = ProportionalHeight(panel, width);
  SetDisplaySize(panel, width, height);
  return panel;
}

void FillBackTable(Game& game, ButtonTable& table, int normal, int highlighted, PanelPlace place,
                   int panelHeight) {
  const Layout& layout = game.Layout;
  // Emptied first, since AddButton would otherwise add to the buttons left from an earlier build.
  table = ButtonTable{};
  // The template is 1200 natural units high and the button's top sits at 1020 of them; a panel
  // shown 800 high puts it 800 * 1020 / 1200 = 680 below the panel's top.
  AddButton(table, normal, highlighted, layout.CenterX - layout.ButtonWidth / 2,
            place.Y + panelHeight * 1020 / 1200, layout.ButtonWidth, layout.ButtonHeight);
}

// The help and controls texts, from (40, 160) to x 1200, 60 per line.
void DrawPanelBody(Game& game, platform::Sprite* panel, const std::string& text) {
  if (panel)
    DrawMarkupTextOnSprite(*panel, AssetFont(game, BodyFont), PanelBlue, 40, 160, 1200, 60,
                           text, White, AccentOrange, game.Languages.Case);
}

void BuildTextPanel(Game& game, int number, const char* titleKey, const char* bodyKey,
                    PanelPlace& place, int& height) {
  platform::Sprite* panel = RemakePanel(game, number, CreditsTemplate, titleKey);
  // The body is passed on as looked up: DrawPanelBody applies the case rules to the words only
  // after the markup has been read.
  DrawPanelBody(game, panel, LookUpText(game, bodyKey));
  int width = 0;
  // The height goes back to the caller, which needs it to place the Back button with
  // FillBackTable.
  SizeLargePanel(panel, game, width, height);
  place.X = game.Layout.CenterX - width / 2;
  place.Y = game.Layout.MenuCenterY - height / 2;
}

// A small dialog panel: LayoutWidth / 6 wide, proportional, integer arithmetic.
platform::Sprite* BuildDialogPanel(Game& game, int number, int templateNumber,
                                   const char* titleKey, int& width, int& height) {
  platform::Sprite* panel = RemakePanel(game, number, templateNumber, titleKey);
  width = SmallPanelWidth(game);
  height = ProportionalHeight(panel, width);
  SetDisplaySize(panel, width, height);
  return panel;
}

// The in-game menu and the start dialog: a panel made from "ingame_menu.png", centred on the
// screen, with three stacked buttons at 160, 340 and 520 of 700 natural units.
void BuildThreeButtonDialog(Game& game, int panelNumber, const char* titleKey, int firstSprite,
                            const char* const (&captions)[3], PanelPlace& place,
                            ButtonTable& table) {
  int width = 0, height = 0;
  BuildDialogPanel(game, panelNumber, InGameTemplate, titleKey, width, height);
  const Layout& layout = game.Layout;
  place = {layout.CenterX - width / 2, game.ScreenHeight / 2 - height / 2};
  table = ButtonTable{};
  static const int kRows[3] = {160, 340, 520};
  for (int i = 0; i < 3; ++i) {
    // Each button takes two consecutive sprite numbers, normal then highlighted, so firstSprite
    // must begin a run of six: the second button uses firstSprite + 2 and firstSprite + 3.
    int normal = firstSprite + 2 * i;
    MakeButtonPair(game, normal, normal + 1, captions[i]);
    // Rows are scaled from natural units to the displayed height, multiplying before dividing: at
    // a height of 420 the three tops lie 96, 204 and 312 below the panel's top.
    AddButton(table, normal, normal + 1, layout.CenterX - layout.ButtonWidth / 2,
              place.Y + height * kRows[i] / 700, layout.ButtonWidth, layout.ButtonHeight);
  }
}

}  // namespace

void MakeButtonPair(Game& game, int normal, int highlighted, const std::string& key) {
  const platform::Font* font = AssetFont(game, ButtonFont);
  std::string caption = ShownText(game, key);
  struct Variant {
    int number, templateNumber;
    platform::Rgb back;
  };
  // Each template is paired with its own back colour because drawing the caption fills the text's
  // box with it. If one template is missing, the other half of the pair is still made.
  for (Variant v : {Variant{normal, ButtonImage, ButtonNavy},
                    Variant{highlighted, ButtonActiveImage, ButtonCyan}}) {
    platform::Sprite* button = RemakeFromTemplate(game, v.number, v.templateNumber);
    if (!button) continue;
    DrawTextCentred(*button, font, caption, 260, 70, White, v.back);
    platform::SpriteSetDisplaySize(*button, game.Layout.ButtonWidth, game.Layout.ButtonHeight);
  }
}

void BuildMainMenuView(Game& game) {
  platform::Sprite* panel = RemakePanel(game, MainMenuPanelSprite, MainMenuTemplate, "tMenuTITLE");
  int width = SmallPanelWidth(game);
  int height = 0;
  // Covers a missing panel too, whose natural width counts as 0: the height stays 0 and nothing is
  // divided by zero.
  if (NaturalWidth(panel) > 0) {
    // Unlike ProportionalHeight this keeps the fraction of LayoutWidth / 6 and rounds to the
    // nearest pixel. With LayoutWidth 1900 and a 520 x 1060 panel the result is 645.51, so 646,
    // where the integer way from width 316 would give 644.
    float exact = static_cast<float>(game.Layout.LayoutWidth / 6.0 * NaturalHeight(panel) /
                                     NaturalWidth(panel));
    height = static_cast<int>(std::nearbyint(exact));
  }
  SetDisplaySize(panel, width, height);
  // Stays ahead of the reads of ButtonWidth and ButtonHeight below. Both full builds also run this
  // builder first, before the others that use the button sizes.
  LayoutSetButtons(game.Layout);
  Views& views = game.Views;
  views.MainMenuPanel = {game.Layout.CenterX - width / 2, game.Layout.MenuCenterY - height / 2};

  static const char* const kCaptions[5] = {"tMenuSTART", "tMenuSETTINGS", "tMenuHELP",
                                           "tMenuCREDITS", "tMenuQUIT"};
  static const int kRows[5] = {160, 340, 520, 700, 880};
  views.MainMenu = ButtonTable{};
  for (int i = 0; i < 5; ++i) {
    int normal = MenuStartButton + 2 * i;
    MakeButtonPair(game, normal, normal + 1, kCaptions[i]);
    // The tops are fractions of the panel's 1060 natural units: at a display height of 530 they
    // lie 80, 170, 260, 350 and 440 below its top.
    AddButton(views.MainMenu, normal, normal + 1,
              game.ScreenWidth / 2 - game.Layout.ButtonWidth / 2,
              views.MainMenuPanel.Y + height * kRows[i] / 1060, game.Layout.ButtonWidth,
              game.Layout.ButtonHeight);
  }
}

void BuildInGameMenuView(Game& game) {
  // The order must follow the sprite numbers from ResumeButton on, as captions are matched to
  // sprites by position alone.
  static const char* const kCaptions[3] = {"tInGameRESUME", "tInGameRESTART", "tInGameQUIT"};
  BuildThreeButtonDialog(game, InGamePanelSprite, "tInGameTITLE", ResumeButton, kCaptions,
                         game.Views.InGamePanel, game.Views.InGame);
}

void BuildStartDialogView(Game& game) {
  static const char* const kCaptions[3] = {"tStartCONTINUE", "tStartSTARTANEW", "tStartBACK"};
  // Made from the same template as the in-game menu; the sprite numbers, title, captions and the
  // Views fields are what set the two apart.
  BuildThreeButtonDialog(game, StartPanelSprite, "tStartTITLE", ContinueButton, kCaptions,
                         game.Views.StartPanel, game.Views.Start);
}

void BuildQuitDialogView(Game& game) {
  int width = 0, height = 0;
  BuildDialogPanel(game, QuitPanelSprite, QuitTemplate, "tQuitTITLE", width, height);
  Views& views = game.Views;
  // Over the game Yes saves the board and goes back to the menu: the panel says so.
  views.LeavePanelSprite = MakePanel(game, QuitTemplate, "tLeaveTITLE");
  // Both panels are copies of QuitTemplate, so the size worked out for the quit panel serves this
  // one as well.
  SetDisplaySize(views.LeavePanelSprite.get(), width, height);
  views.QuitPanel = {game.Layout.CenterX - width / 2, game.Layout.MenuCenterY - height / 2};
  views.LeavePanel = {game.Layout.CenterX - width / 2, game.ScreenHeight / 2 - height / 2};
  MakeButtonPair(game, QuitYesButton, QuitYesButtonActive, "tQuitYES");
  MakeButtonPair(game, QuitNoButton, QuitNoButtonActive, "tQuitNO");
  const Layout& layout = game.Layout;
  // One pair of button sprites serves both dialogs, so a change to their captions shows in both;
  // only the places differ. At a height of 260, Yes lies 80 and No 170 below the panel's top.
  auto fill = [&](ButtonTable& table, PanelPlace place) {
    table = ButtonTable{};
    int x = place.X + width / 2 - layout.ButtonWidth / 2;
    AddButton(table, QuitYesButton, QuitYesButtonActive, x, place.Y + height * 160 / 520,
              layout.ButtonWidth, layout.ButtonHeight);
    AddButton(table, QuitNoButton, QuitNoButtonActive, x, place.Y + height * 340 / 520,
              layout.ButtonWidth, layout.ButtonHeight);
  };
  fill(views.Quit, views.QuitPanel);
  fill(views.Leave, views.LeavePanel);
}

void BuildHelpView(Game& game) {
  int height = 0;
  // Has to run before FillBackTable, which reads the HelpPanel place and the height set here.
  BuildTextPanel(game, HelpPanelSprite, "tHelpTITLE", "tHelpTEXT", game.Views.HelpPanel, height);
  MakeButtonPair(game, HelpBackButton, HelpBackButtonActive, "tHelpBACK");
  FillBackTable(game, game.Views.Help, HelpBackButton, HelpBackButtonActive, game.Views.HelpPanel,
                height);
}

void BuildCreditsView(Game& game) {
  platform::Sprite* panel = RemakePanel(game, CreditsPanelSprite, CreditsTemplate, "tCreditsTITLE");
  if (panel) {
    const platform::Font* font = AssetFont(game, CreditsFont);
    int centre = platform::SpriteWidth(*panel) / 2;
    for (const CreditLine& line : kCreditLines) {
      // A line with a Key takes its text from the language, one without shows its fixed Text, so a
      // Text given beside a Key would be ignored.
      std::string text = line.Key ? ShownText(game, line.Key) : std::string(line.Text);
      platform::TextSize size = TextSizeOf(font, text);
      // Y is the top of the line in the panel's natural pixels, not its middle, so DrawTextCentred
      // would not fit here: only x is centred.
      DrawText(*panel, font, text, centre - size.width / 2, line.Y, White, PanelBlue);
    }
  }
  int width = 0, height = 0;
  SizeLargePanel(panel, game, width, height);
  PanelPlace& place = game.Views.CreditsPanel;
  place = {game.Layout.CenterX - width / 2, game.Layout.MenuCenterY - height / 2};
  MakeButtonPair(game, CreditsBackButton, CreditsBackButtonActive, "tCreditsBACK");
  FillBackTable(game, game.Views.Credits, CreditsBackButton, CreditsBackButtonActive, place,
                height);
}

// The controls text is written for the mouse; for keys or pad the first occurrence of its click
// phrase is exchanged for that source's phrase. A translation must therefore repeat the click
// phrase exactly inside the text, or the mouse wording stays.
std::string ControlsText(const Game& game, InputSource source) {
  std::string text = LookUpText(game, "tControlsTEXT");
  if (source == InputSource::Mouse) return text;
  const std::string click = LookUpText(game, "tControlsCLICKTOBEGIN");
  const std::string instead =
      LookUpText(game, source == InputSource::Keys ? "tControlsKEYSTOBEGIN" : "tControlsPADTOBEGIN");
  // An empty phrase counts as not found: find would match it at 0, and the replacement would be
  // put in front of the whole text.
  const std::size_t at = click.empty() ? std::string::npos : text.find(click);
  if (at == std::string::npos || instead.empty()) return text;
  return text.replace(at, click.size(), instead);
}

void BuildControlsView(Game& game) {
  platform::Sprite* panel = RemakePanel(game, ControlsPanelSprite, ControlsTemplate, "tControlsTITLE");
  DrawPanelBody(game, panel, ControlsText(game, InputSource::Mouse));
  int width = 0, height = 0;
  SizeLargePanel(panel, game, width, height);
  Views& views = game.Views;
  // The mouse panel above has a sprite number, these two are owned by Views. All three come from
  // the same template and share one display size, so the single ControlsPanel place fits whichever
  // is shown.
  for (auto [source, variant] : {std::pair{InputSource::Keys, &views.ControlsKeysPanel},
                                 std::pair{InputSource::Pad, &views.ControlsPadPanel}}) {
    *variant = MakePanel(game, ControlsTemplate, "tControlsTITLE");
    DrawPanelBody(game, variant->get(), ControlsText(game, source));
    if (*variant) platform::SpriteSetDisplaySize(**variant, width, height);
  }
  const Layout& layout = game.Layout;
  // Placed by its top edge, half an icon below the preview: a preview at 200, 300 high, with icons
  // of 64 gives 200 + 300 + 32 = 532.
  game.Views.ControlsPanel = {layout.CenterX - width / 2,
                              layout.PreviewY + layout.PreviewHeight + layout.IconSize / 2};
}

// Scales the line by TitleBarHeight / 100, then shrinks it in proportion if it would come closer
// than one icon's width to the screen's sides. A 1200 x 60 line at TitleBarHeight 80 becomes 960 x
// 48; on a screen 800 wide with icons of 50 the limit is 700, giving 700 x 35.
ScreenRect NoSetsLineRect(const Layout& layout, int screenWidth, int naturalWidth,
                          int naturalHeight) {
  ScreenRect rect;
  if (naturalWidth <= 0 || naturalHeight <= 0) return rect;
  long long width = static_cast<long long>(naturalWidth) * layout.TitleBarHeight / 100;
  long long height = static_cast<long long>(naturalHeight) * layout.TitleBarHeight / 100;
  // At least 1, so that a screen narrower than two icons does not give a zero or negative size.
  const long long widest = std::max(1, screenWidth - 2 * layout.IconSize);
  if (width > widest) {
    // The height goes first, as it needs the width from before the cut.
    height = height * widest / width;
    width = widest;
  }
  rect.Width = static_cast<int>(width);
  rect.Height = static_cast<int>(height);
  rect.X = layout.CenterX - rect.Width / 2;
  rect.Y = layout.CenterY - rect.Height / 2;
  return rect;
}

std::string NoSetsText(const Game& game) {
  std::string text = ShownText(game, "tBrowserNOSETS");
  std::string folder = game.SaveTo.empty() ? game.GameDir : game.SaveTo;
  // Drops a single trailing separator; the size test keeps a bare root such as "/" from becoming
  // empty.
  if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  const std::string placeholder = "%FOLDER%";
  const std::size_t at = text.find(placeholder);
  // Put in after ShownText has returned, so the path keeps its own spelling. Only the first
  // placeholder is replaced, and a text without one is shown as it is.
  if (at != std::string::npos) text.replace(at, placeholder.size(), folder);
  return text;
}

void BuildBrowserView(Game& game) {
  Views& views = game.Views;
  // Let go before the early returns, so a failed rebuild leaves no line in the old language.
  views.NoSetsLine.reset();
  const platform::Font* font = AssetFont(game, SetTitleFont);
  const std::string text = NoSetsText(game);
  const platform::TextSize size = TextSizeOf(font, text);
  // A null font measures as zero, so this return also guards the dereference of font below.
  if (size.width <= 0 || size.height <= 0) return;
  const int rise = platform::TextRise(*font, text);
  const int height = rise + size.height;
  views.NoSetsLine = platform::SpriteCreate(size.width, height);
  if (!views.NoSetsLine) return;
  // DrawText fills only the text's own box, which starts at y = rise; the rows above it get their
  // colour here.
  platform::SpriteFillRect(*views.NoSetsLine, 0, 0, size.width, height, PanelBlue);
  DrawText(*views.NoSetsLine, font, text, 0, rise, White, PanelBlue);
  const ScreenRect rect = NoSetsLineRect(game.Layout, game.ScreenWidth, size.width, height);
  platform::SpriteSetDisplaySize(*views.NoSetsLine, rect.Width, rect.Height);
  views.NoSetsPlace = {rect.X, rect.Y};
}

// A new builder belongs in RebuildViewsForLanguage as well, or its texts would stay in the old
// language after a switch.
void BuildAllViews(Game& game) {
  BuildMainMenuView(game);
  BuildInGameMenuView(game);
  BuildSettingsView(game);
  BuildCreditsView(game);
  BuildHelpView(game);
  BuildQuitDialogView(game);
  BuildStartDialogView(game);
  BuildControlsView(game);
  BuildBrowserView(game);
}

void RebuildViewsForLanguage(Game& game) {
  BuildMainMenuView(game);
  BuildInGameMenuView(game);
  BuildCreditsView(game);
  BuildHelpView(game);
  BuildQuitDialogView(game);
  BuildSettingsView(game);
  BuildStartDialogView(game);
  BuildControlsView(game);
  BuildBrowserView(game);
  // Kept last, when the builders have made their new sprites and set their display sizes.
  platform::ScreenPrepareScaledSprites();  // the new texts' art at its display size, once
}
