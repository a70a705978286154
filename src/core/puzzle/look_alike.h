// Tiles the player cannot tell apart. In flat areas of a picture (sky, fog, a plain painted
// ground) several tiles look the same; a cell counts as at home when it shows any tile that
// looks like its own, so a picture that looks whole is whole.
#pragma once

#include "platform/image.h"
#include "puzzle/board.h"

// Two tiles look alike when every channel of every pixel of the one, as cut for the board,
// lies within this many levels of the other's. Up to it the shipped pictures' twins differ only
// by the noise of their compression (fog and sky); from 8 on, soft gradients and the edges of
// painted ribbons begin to show between twins set side by side.
inline constexpr int kLookAlikeTolerance = 6;

// The twins among the tiles of a picture of exactly 16 x 9 tiles of tileSize pixels; all clear
// for a picture of any other size.
LookAlikeTwins FindLookAlikes(const platform::Image& picture, int tileSize);
// Tiles that have at least one twin.
int CountTilesWithATwin(const LookAlikeTwins& twins);
