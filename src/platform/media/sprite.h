// Sprites: off-screen images with a natural size (their pixels) and a display size. A sprite
// owns its pixels on the CPU and a texture made from them for the current renderer; drawing
// onto it changes the pixels and marks the texture stale, and the texture is (re)made before
// display, so a screen reopen never leaves a sprite blank or dangling.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/image.h"

namespace platform {

struct Sprite;
struct SpriteDeleter {
  void operator()(Sprite* sprite) const;
};
using SpriteHandle = std::unique_ptr<Sprite, SpriteDeleter>;

enum class Transparency {
  None,   // fully opaque
  Alpha,  // the image's own alpha channel
  Key,    // exact RGB(0, 0, 0) fully transparent, everything else opaque
};

// An empty sprite, fully transparent black.
SpriteHandle SpriteCreate(int width, int height);
// An opaque sprite of one colour (drawn on with opaque images only), displayed as cheaply as
// any opaque sprite.
SpriteHandle SpriteCreateOpaque(int width, int height, Rgb colour);
SpriteHandle SpriteFromImage(const Image& image, Transparency transparency);
// The width x height pixels of `image` whose top-left corner is (x, y); nothing when that
// area is not wholly inside the image.
SpriteHandle SpriteFromImageArea(const Image& image, int x, int y, int width, int height,
                                 Transparency transparency);
// A new sprite with the natural pixels (and transparency) of `source`; display size natural.
SpriteHandle SpriteCopy(const Sprite& source);

int SpriteWidth(const Sprite& sprite);   // natural
int SpriteHeight(const Sprite& sprite);  // natural
int SpriteDisplayWidth(const Sprite& sprite);
int SpriteDisplayHeight(const Sprite& sprite);
// Zoom: changes only the display size.
void SpriteSetDisplaySize(Sprite& sprite, int width, int height);

// Drawing onto natural pixels; what is drawn is opaque.
void SpriteFillRect(Sprite& sprite, int x, int y, int width, int height, Rgb colour);
void SpriteDrawImage(Sprite& sprite, const Image& image, int x, int y);
// The width x height pixels of `image` at (fromX, fromY) drawn at (x, y); nothing when that
// area is not wholly inside the image. An opaque sprite's texture then takes the drawn rows
// alone, so a picture drawn in as its rows come costs one copy of each row.
void SpriteDrawImageArea(Sprite& sprite, const Image& image, int fromX, int fromY, int width,
                         int height, int x, int y);
// The image resized smoothly into the rectangle.
void SpriteDrawImageScaled(Sprite& sprite, const Image& image, int x, int y, int width,
                           int height);
// The sprite's natural pixels as an image (tests, screenshots of sprites).
Image SpriteToImage(const Sprite& sprite);

// The colour of every pixel when they are all the same (never for a key sprite).
std::optional<Rgba> SpriteOneColour(Sprite& sprite);

// Leak checks: sprites alive, and textures alive for the renderer now open.
int LiveSpriteCount();
int LiveTextureCount();
// Textures made at a display size other than the sprite's natural one, since the start: a
// frame that draws only prepared sprites adds none.
int ScaledCopyCount();
// Bytes copied into opaque sprites' textures, made or brought up to date, since the start: a
// display of sprites already prepared adds none.
std::uint64_t TextureBytesUploaded();

}  // namespace platform
