// Sound effects: a numbered sound played once, only while the Sounds setting is on.
#pragma once

struct Game;

inline constexpr int kClickSound = 3;
inline constexpr int kSwapSound = 4;

void PlayEffect(Game& game, int sound);
