/*
 * Builds the panels and button pairs that the menu screens share, and draws them. A build copies a
 * template sprite, draws the title on the copy, gives it a display size worked out from the
 * layout, and then derives the panel's place and its buttons' places from that size. So the panel
 * comes before the table: button positions are fractions of the panel's height. The building
 * functions write sprites into the game's numbered slots, while the drawing functions take a const
 * Game and find those sprites by number.
 */
#include "screens/panels.h"

#include "assets/assets.h"
#include "localisation/texts.h"
#include "screens/colours.h"
#include "screens/text_drawing.h"
#include "shell/game.h"

namespace {

// A missing sprite measures 0, so the one width test in ProportionalHeight covers both no panel
// and an empty one.
int NaturalWidth(const platform::Sprite* sprite) { return sprite ? platform::SpriteWidth(*sprite) : 0; }
int NaturalHeight(const platform::Sprite* sprite) {
  return sprite ? platform::SpriteHeight(*sprite) : 0;
}

}  // namespace

// Sprite `number` released and made again as a copy of its template, so that a rebuild never
// draws over an old text; null (and the sprite missing) when the template is missing.
platform::Sprite* RemakeFromTemplate(Game& game, int number, int templateNumber) {
  SetAssetSprite(game, number, nullptr);
  const platform::Sprite* source = AssetSprite(game, templateNumber);
  if (!source) return nullptr;
  SetAssetSprite(game, number, platform::SpriteCopy(*source));
  // The slot owns the copy, so callers get a borrowed pointer that goes stale when the same number
  // is remade.
  return AssetSprite(game, number);
}

// The caller owns the result: RemakePanel moves it into a numbered slot, while other views can
// keep the handle themselves.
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

// The product is widened before the division, so it cannot overflow an int, and the quotient is
// truncated. A panel of 1280 by 700 shown 320 wide gets a height of 320 * 700 / 1280 = 175.
int ProportionalHeight(const platform::Sprite* panel, int width) {
  int naturalWidth = NaturalWidth(panel);
  if (naturalWidth <= 0) return 0;
  return static_cast<int>(static_cast<long long>(width) * NaturalHeight(panel) / naturalWidth);
}

void SetDisplaySize(platform::Sprite* sprite, int width, int height) {
  if (sprite) platform::SpriteSetDisplaySize(*sprite, width, height);
}

int SmallPanelWidth(const Game& game) { return game.Layout.LayoutWidth / 6; }

// Both outputs are written even without a panel: the width as usual and the height as 0. The small
// width is truncated before it is doubled, so a layout 1366 wide gives 2 * 227 = 454.
platform::Sprite* SizeLargePanel(platform::Sprite* panel, const Game& game, int& width,
                                 int& height) {
  width = 2 * SmallPanelWidth(game);
  height = ProportionalHeight(panel, width);
  SetDisplaySize(panel, width, height);
  return panel;
}

void FillBackTable(Game& game, ButtonTable& table, int normal, int highlighted, PanelPlace place,
                   int panelHeight) {
  const Layout& layout = game.Layout;
  // The table is emptied first, because AddButton would otherwise add to the entries of an earlier
  // build.
  table = ButtonTable{};
  // The multiplication comes first, since 1020 / 1200 alone is 0 in integers. A panel 600 high
  // puts the button 510 below its top.
  AddButton(table, normal, highlighted, layout.CenterX - layout.ButtonWidth / 2,
            place.Y + panelHeight * 1020 / 1200, layout.ButtonWidth, layout.ButtonHeight);
}

void DrawPanelBody(Game& game, platform::Sprite* panel, const std::string& text) {
  if (panel)
    DrawMarkupTextOnSprite(*panel, AssetFont(game, BodyFont), PanelBlue, 40, 160, 1200, 60,
                           text, White, AccentOrange, game.Languages.Case);
}

// The place and height handed back are what FillBackTable needs to put a Back button on this
// panel.
void BuildTextPanel(Game& game, int number, const char* titleKey, const char* bodyKey,
                    PanelPlace& place, int& height) {
  platform::Sprite* panel = RemakePanel(game, number, CreditsTemplate, titleKey);
  DrawPanelBody(game, panel, LookUpText(game, bodyKey));
  int width = 0;
  SizeLargePanel(panel, game, width, height);
  place.X = game.Layout.CenterX - width / 2;
  place.Y = game.Layout.MenuCenterY - height / 2;
}

platform::Sprite* BuildDialogPanel(Game& game, int number, int templateNumber,
                                   const char* titleKey, int& width, int& height) {
  platform::Sprite* panel = RemakePanel(game, number, templateNumber, titleKey);
  width = SmallPanelWidth(game);
  height = ProportionalHeight(panel, width);
  SetDisplaySize(panel, width, height);
  return panel;
}

// The sprites from firstSprite on must be six consecutive numbers, a normal and then a highlighted
// one for each caption. The second button, for example, uses firstSprite + 2 and firstSprite + 3.
void BuildThreeButtonDialog(Game& game, int panelNumber, const char* titleKey, int firstSprite,
                            const char* const (&captions)[3], PanelPlace& place,
                            ButtonTable& table) {
  int width = 0, height = 0;
  BuildDialogPanel(game, panelNumber, InGameTemplate, titleKey, width, height);
  const Layout& layout = game.Layout;
  // The vertical centre is the screen's own, not the MenuCenterY that BuildTextPanel uses.
  place = {layout.CenterX - width / 2, game.ScreenHeight / 2 - height / 2};
  table = ButtonTable{};
  // Button tops in units of a panel 700 high: shown 350 high, they fall 80, 170 and 260 below the
  // panel's top.
  static const int kRows[3] = {160, 340, 520};
  for (int i = 0; i < 3; ++i) {
    int normal = firstSprite + 2 * i;
    MakeButtonPair(game, normal, normal + 1, captions[i]);
    AddButton(table, normal, normal + 1, layout.CenterX - layout.ButtonWidth / 2,
              place.Y + height * kRows[i] / 700, layout.ButtonWidth, layout.ButtonHeight);
  }
}

void MakeButtonPair(Game& game, int normal, int highlighted, const std::string& key) {
  const platform::Font* font = AssetFont(game, ButtonFont);
  std::string caption = ShownText(game, key);
  struct Variant {
    int number, templateNumber;
    platform::Rgb back;
  };
  for (Variant v : {Variant{normal, ButtonImage, ButtonNavy},
                    Variant{highlighted, ButtonActiveImage, ButtonCyan}}) {
    platform::Sprite* button = RemakeFromTemplate(game, v.number, v.templateNumber);
    // A missing template costs just its own look; the other button of the pair is still made.
    if (!button) continue;
    DrawTextCentred(*button, font, caption, 260, 70, White, v.back);
    platform::SpriteSetDisplaySize(*button, game.Layout.ButtonWidth, game.Layout.ButtonHeight);
  }
}

// A sprite that is missing is passed over, so the rest of the screen still draws.
void ShowSprite(const Game& game, int number, int x, int y, platform::Blend blend) {
  if (platform::Sprite* sprite = AssetSprite(game, number))
    platform::ScreenDisplaySprite(*sprite, x, y, blend);
}

void ShowMenuScene(const Game& game) {
  ShowSprite(game, BackgroundSprite, 0, 0, platform::Blend::Opaque);
  ShowSprite(game, LogoSprite, game.Layout.LogoX, game.Layout.LogoY, platform::Blend::Alpha);
}

void DrawButtonEntries(const Game& game, const ButtonTable& table) {
  // Buttons are numbered from 1, so the loop includes ButtonCount itself and leaves out slot 0.
  for (int n = 1; n <= ButtonCount(table); ++n) {
    const ButtonEntry& e = table.Entries[n];
    ShowSprite(game, e.Sprite, e.X, e.Y, platform::Blend::Opaque);
  }
}

// Drawn from back to front: the scene must come first, as its opaque background would cover the
// panel and buttons.
void ShowPanelScreen(const Game& game, int panel, PanelPlace place, platform::Blend panelBlend,
                     const ButtonTable& buttons) {
  ShowMenuScene(game);
  ShowSprite(game, panel, place.X, place.Y, panelBlend);
  DrawButtonEntries(game, buttons);
}
