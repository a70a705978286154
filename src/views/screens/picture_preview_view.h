// The picture's preview and the controls panel under it: over the build-in, and over the board
// when the player asks for the picture (PicturePreview).
#pragma once

#include <string>

#include "assists/assists.h"

struct DrawState;
struct Game;

// The controls panel in ControlsPanelSprite, and the same panel for a player at the keys or a
// controller (Views::ControlsKeysPanel, ControlsPadPanel), whose text names their key or button
// in place of the click that begins.
void BuildControlsView(Game& game);
// The controls text for a player whose last input came from `source`: tControlsTEXT, with its
// sentence tControlsCLICKTOBEGIN replaced by tControlsKEYSTOBEGIN or tControlsPADTOBEGIN.
std::string ControlsText(const Game& game, InputSource source);

// The framed preview and the controls panel in the terms of the player's last input.
void DrawPreviewAndControls(const Game& game);
// Over whatever board is drawn: the shadow, the framed preview and the controls panel.
void DrawPreviewOverlay(const Game& game, DrawState& draw);
void DrawPicturePreview(const Game& game, DrawState& draw);
