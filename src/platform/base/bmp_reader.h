// The BMP reader: the files SDL 2's SDL_LoadBMP_RW reads, read as it reads them and copied into
// RGBA as a blit of its surface onto an RGBA32 one copies them, so that a picture looks the same
// whichever of the two read it; without SDL, for the programs that open no window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/pixels.h"

namespace platform {

// The memory the reader holds besides the picture: the file's pixels as SDL's surface keeps them
// (a byte or more a pixel, each row padded to four bytes), from the header alone.
std::size_t BmpPixelBytes(std::span<const std::uint8_t> bytes, int width, int height);

// The picture into `out` (width x height as the header gives them); false with SDL's words for
// what is wrong in `error` when the file does not read, or `noMemory` when its buffers could
// not be had. The caller has checked the size (PeekImageSize) and the budgets.
bool ReadBmp(std::span<const std::uint8_t> bytes, Image& out, const char*& error, bool& noMemory);

}  // namespace platform
