// What a puzzle's start needs of its picture that is not drawing: the picture read from its
// set and decoded, and the scaling that brings a picture to the board's size (the set maker's
// too). The tiles and the preview are the views' (puzzle/tile_sprites.h); the twins among the
// tiles are puzzle/look_alike.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/image.h"
#include "puzzle/puzzle_set.h"

// The factor k when the image is exactly k times width x height in both directions, or none
// (zero). With a factor, each output pixel is the mean of its k x k source pixels
// (platform::ShrinkImage), a filtering resize that costs a few milliseconds where the general
// one takes tens.
int WholeShrink(const platform::Image& image, int width, int height);
// Smooth (filtered) resize to exactly width x height; a whole-number shrink averages each
// k x k block.
platform::Image ScaleImage(const platform::Image& image, int width, int height);

// Picture i of the set decoded at least at width x height, its rows handed to `rowsReady` as
// they come (platform::DecodeImageAtLeastInRows). Nothing when the picture cannot be read or is
// damaged; then `problem`, when given, says why.
// `reuse`: the pixels of the picture it replaces, whose memory the decode may take.
std::optional<platform::Image> DecodeSetPicture(const PuzzleSet& set, int picture, int width,
                                                int height,
                                                const platform::RowsReady& rowsReady,
                                                std::string* problem = nullptr,
                                                std::vector<std::uint8_t> reuse = {});
