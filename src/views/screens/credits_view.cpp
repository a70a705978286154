/*
 * Writes the credit lines onto a newly made panel, sizes and places it, and fills the button table
 * for Back. The position and buttons are kept in the screen's view and the panel under its sprite
 * number; drawing only reads these, so a build must come first, and again when the texts or the
 * layout change.
 */
#include "screens/credits_view.h"

#include <string>

#include "assets/assets.h"
#include "localisation/texts.h"
#include "screens/colours.h"
#include "screens/panels.h"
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

void BuildCreditsView(Game& game) {
  platform::Sprite* panel = RemakePanel(game, CreditsPanelSprite, CreditsTemplate, "tCreditsTITLE");
  if (panel) {
    const platform::Font* font = AssetFont(game, CreditsFont);
    int centre = platform::SpriteWidth(*panel) / 2;
    for (const CreditLine& line : kCreditLines) {
      // A line with a key is looked up in the current language, so it changes on a rebuild; the
      // others keep their fixed text.
      std::string text = line.Key ? ShownText(game, line.Key) : std::string(line.Text);
      platform::TextSize size = TextSizeOf(font, text);
      // Centred by the measured width: on a panel 1000 wide, a text of 301 starts at 500 - 150 =
      // 350. Both are natural pixels, not display size.
      DrawText(*panel, font, text, centre - size.width / 2, line.Y, White, PanelBlue);
    }
  }
  int width = 0, height = 0;
  SizeLargePanel(panel, game, width, height);
  ScreenView& view = ViewOf(game.Views, Screen::CreditsScreen);
  // Uses the width and height that SizeLargePanel has just set; before that call both are 0.
  view.Panel = {game.Layout.CenterX - width / 2, game.Layout.MenuCenterY - height / 2};
  MakeButtonPair(game, CreditsBackButton, CreditsBackButtonActive, "tCreditsBACK");
  // Back is placed from the panel's position and height, so both must be settled by now.
  FillBackTable(game, view.Buttons, CreditsBackButton, CreditsBackButtonActive, view.Panel,
                height);
}

void DrawCreditsScreen(const Game& game, DrawState&) {
  const ScreenView& view = ViewOf(game.Views, Screen::CreditsScreen);
  ShowPanelScreen(game, CreditsPanelSprite, view.Panel, platform::Blend::Opaque, view.Buttons);
}
