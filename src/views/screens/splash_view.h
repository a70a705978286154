// The intro: the splash still, then sliding away off the main menu.
#pragma once

struct DrawState;
struct Game;

void DrawSplash(const Game& game, DrawState& draw);
void DrawSplashSlide(const Game& game, DrawState& draw);
