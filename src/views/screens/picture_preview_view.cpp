/*
 * Builds three versions of the controls panel, one per input source, and draws the one that suits
 * the player's last input together with the picture's preview. The mouse version lives in a
 * numbered sprite slot and the other two in handles in Views. All three share one size and one
 * place, so changing the input device swaps the sprite without moving anything.
 */
#include "screens/picture_preview_view.h"

#include <utility>

#include "assets/assets.h"
#include "localisation/texts.h"
#include "platform/screen.h"
#include "puzzle/board_view.h"
#include "screens/panels.h"
#include "shell/game.h"

std::string ControlsText(const Game& game, InputSource source) {
  std::string text = LookUpText(game, "tControlsTEXT");
  if (source == InputSource::Mouse) return text;
  const std::string click = LookUpText(game, "tControlsCLICKTOBEGIN");
  const std::string instead =
      LookUpText(game, source == InputSource::Keys ? "tControlsKEYSTOBEGIN" : "tControlsPADTOBEGIN");
  // An empty search text would be found at position 0 and put the replacement at the front, so it
  // counts as not found. Without a match or a replacement the player sees the mouse wording.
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
  // The variants take the width and height worked out for the mouse panel, which must therefore be
  // sized first.
  for (auto [source, variant] : {std::pair{InputSource::Keys, &views.ControlsKeysPanel},
                                 std::pair{InputSource::Pad, &views.ControlsPadPanel}}) {
    *variant = MakePanel(game, ControlsTemplate, "tControlsTITLE");
    DrawPanelBody(game, variant->get(), ControlsText(game, source));
    if (*variant) platform::SpriteSetDisplaySize(**variant, width, height);
  }
  const Layout& layout = game.Layout;
  // The gap under the preview is half an icon: a preview at 100, 400 high, with icons of 64 puts
  // the panel at 532.
  game.Views.ControlsPanel = {layout.CenterX - width / 2,
                              layout.PreviewY + layout.PreviewHeight + layout.IconSize / 2};
}

namespace {

// The controls panel in the terms of the player's last input.
platform::Sprite* ShownControlsPanel(const Game& game) {
  const Views& views = game.Views;
  platform::Sprite* panel = nullptr;
  switch (game.Assists.LastInput) {
    case InputSource::Keys: panel = views.ControlsKeysPanel.get(); break;
    case InputSource::Pad: panel = views.ControlsPadPanel.get(); break;
    case InputSource::Mouse: break;
  }
  // A variant that could not be made falls back to the mouse panel, so the player still gets
  // instructions.
  return panel ? panel : AssetSprite(game, ControlsPanelSprite);
}

}  // namespace

void DrawPreviewAndControls(const Game& game) {
  if (game.Puzzle.PreviewSprite) {
    platform::ScreenDisplaySprite(*game.Puzzle.PreviewSprite, game.Layout.PreviewX, game.Layout.PreviewY,
                                  platform::Blend::Opaque);
  }
  if (platform::Sprite* panel = ShownControlsPanel(game)) {
    const PanelPlace& place = game.Views.ControlsPanel;
    platform::ScreenDisplaySprite(*panel, place.X, place.Y, platform::Blend::Opaque);
  }
}

void DrawPreviewOverlay(const Game& game, DrawState&) {
  // The shadow goes down before the preview and controls, so it lies over the board and under
  // them.
  if (platform::Sprite* shadow = AssetSprite(game, ShadowSprite)) {
    platform::ScreenDisplaySprite(*shadow, 0, 0, platform::Blend::Alpha);
  }
  DrawPreviewAndControls(game);
}

void DrawPicturePreview(const Game& game, DrawState& draw) {
  DrawBoard(game, draw);
  DrawPreviewOverlay(game, draw);
}
