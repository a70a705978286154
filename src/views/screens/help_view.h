// The help screen: its text panel and Back.
#pragma once

struct DrawState;
struct Game;

void BuildHelpView(Game& game);
void DrawHelpScreen(const Game& game, DrawState& draw);
