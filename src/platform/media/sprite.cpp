// Sprites: surfaces on the CPU with a texture cached per renderer.
//
// Surfaces hold B, G, R, A bytes (ARGB8888 on our little-endian targets): the first format
// every renderer lists, so a texture is a plain copy of them and the software renderer draws
// it with its fast paths. Images are R, G, B, A; red and blue are exchanged on the way in and
// out.
//
// Key transparency is applied when the texture is made, not baked into the pixels: the surface
// is converted to a format without alpha and exact black is keyed there (a colour key on an
// RGBA surface would compare alpha too). Black drawn onto a key sprite later is therefore
// transparent as well, as a keyed sprite should be.
#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "platform/allocation.h"
#include "platform/sdl_internal.h"
#include "platform/sprite.h"

namespace platform {

namespace {

// Live sprites, and the textures made for the renderer now open (a closed renderer took its
// textures with it), for leak checks.
int g_liveSprites = 0;
int g_liveTextures = 0;
std::uint64_t g_textureRenderer = 0;
int g_scaledCopies = 0;
std::uint64_t g_uploadedBytes = 0;
std::unordered_set<Sprite*> g_sprites;  // every live sprite, to prepare the scaled ones

void CountTexture(int change) {
  if (g_textureRenderer != detail::RendererInstance()) {
    g_textureRenderer = detail::RendererInstance();
    g_liveTextures = 0;
  }
  g_liveTextures += change;
}

SDL_Surface* NewSurface(int width, int height) {
  return SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                        SDL_PIXELFORMAT_BGRA32);
}

bool WholeImage(const Image& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() >= std::size_t(image.width) * std::size_t(image.height) * 4;
}

// R, G, B, A to B, G, R, A and back: the same exchange both ways. As whole pixels it runs as
// fast as a plain copy.
void SwapRedBlue(const std::uint8_t* __restrict from, std::uint8_t* __restrict to, int pixels) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  for (int i = 0; i < pixels; ++i) {
    std::uint32_t p;
    std::memcpy(&p, from + std::size_t(i) * 4, 4);
    p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    std::memcpy(to + std::size_t(i) * 4, &p, 4);
  }
#else
  for (int i = 0; i < pixels * 4; i += 4) {
    to[i] = from[i + 2];
    to[i + 1] = from[i + 1];
    to[i + 2] = from[i];
    to[i + 3] = from[i + 3];
  }
#endif
}

// As SwapRedBlue, every pixel made opaque on the way.
void SwapRedBlueOpaque(const std::uint8_t* __restrict from, std::uint8_t* __restrict to,
                       int pixels) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  for (int i = 0; i < pixels; ++i) {
    std::uint32_t p;
    std::memcpy(&p, from + std::size_t(i) * 4, 4);
    p = (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16) | 0xFF000000u;
    std::memcpy(to + std::size_t(i) * 4, &p, 4);
  }
#else
  SwapRedBlue(from, to, pixels);
  for (int i = 0; i < pixels; ++i) to[std::size_t(i) * 4 + 3] = 255;
#endif
}

// The width x height pixels of the image at (fromX, fromY) onto the surface at (toX, toY),
// alpha included unless `opaque`; the caller keeps both areas inside.
void CopyImageArea(const Image& image, int fromX, int fromY, int width, int height,
                   SDL_Surface* surface, int toX, int toY, bool opaque = false) {
  SDL_LockSurface(surface);
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* from =
        image.rgba.data() +
        (std::size_t(fromY + row) * std::size_t(image.width) + std::size_t(fromX)) * 4;
    std::uint8_t* to = static_cast<std::uint8_t*>(surface->pixels) +
                       std::size_t(toY + row) * surface->pitch + std::size_t(toX) * 4;
    if (opaque) SwapRedBlueOpaque(from, to, width);
    else SwapRedBlue(from, to, width);
  }
  SDL_UnlockSurface(surface);
}

void ForgetTexture(Sprite& sprite) {
  // A texture of a renderer that is gone was freed with it; only the live one's are ours.
  if (sprite.texture && sprite.textureRenderer == detail::RendererInstance()) {
    SDL_DestroyTexture(sprite.texture);
    CountTexture(-1);
  }
  sprite.texture = nullptr;
  sprite.textureStale = true;
  sprite.staleTop = sprite.staleBottom = 0;
}

void Touch(Sprite& sprite) { sprite.textureStale = true; }

// Whether the sprite's texture is a plain copy of its surface's bytes at its natural size, so
// that changed rows can be copied into it alone. A one-colour sprite is displayed as a fill,
// and others are converted or scaled on the way: those are made anew.
bool TakesRowsAlone(const Sprite& sprite) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  return sprite.texture && !sprite.textureStale && !sprite.uniform &&
         sprite.transparency == int(Transparency::None) &&
         sprite.textureWidth == sprite.surface->w && sprite.textureHeight == sprite.surface->h;
#else
  (void)sprite;
  return false;
#endif
}

// Rows [top, bottom) of the surface were drawn on. A picture whose rows come in as they are
// decoded then costs one copy of each row, not a copy of the whole texture every time.
void TouchRows(Sprite& sprite, int top, int bottom) {
  if (!TakesRowsAlone(sprite)) {
    Touch(sprite);
    return;
  }
  if (sprite.staleBottom <= sprite.staleTop) {
    sprite.staleTop = top;
    sprite.staleBottom = bottom;
  } else {
    sprite.staleTop = std::min(sprite.staleTop, top);
    sprite.staleBottom = std::max(sprite.staleBottom, bottom);
  }
}

// The stale rows copied into the texture; false when it would not take them.
bool UpdateStaleRows(Sprite& sprite) {
  if (sprite.staleBottom <= sprite.staleTop) return true;
  SDL_Surface* surface = sprite.surface;
  const SDL_Rect rows{0, sprite.staleTop, surface->w, sprite.staleBottom - sprite.staleTop};
  SDL_LockSurface(surface);
  const bool updated =
      SDL_UpdateTexture(sprite.texture, &rows,
                        static_cast<const std::uint8_t*>(surface->pixels) +
                            std::size_t(rows.y) * std::size_t(surface->pitch),
                        surface->pitch) == 0;
  SDL_UnlockSurface(surface);
  if (!updated) return false;
  g_uploadedBytes += std::uint64_t(rows.w) * std::uint64_t(rows.h) * 4;
  sprite.staleTop = sprite.staleBottom = 0;
  return true;
}

SpriteHandle Adopt(SDL_Surface* surface, Transparency transparency) {
  if (!surface) return SpriteHandle();
  auto* sprite = new Sprite;
  ++g_liveSprites;
  g_sprites.insert(sprite);
  sprite->surface = surface;
  sprite->displayWidth = surface->w;
  sprite->displayHeight = surface->h;
  sprite->transparency = int(transparency);
  return SpriteHandle(sprite);
}

void MakeOpaque(SDL_Surface* surface) {
  SDL_LockSurface(surface);
  const int width = surface->w, height = surface->h;  // a byte store may alias surface->w
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < width; ++x) row[x * 4 + 3] = 255;  // alpha is the fourth byte
  }
  SDL_UnlockSurface(surface);
}

// Stops at the first pixel that differs, so a picture costs next to nothing. Key sprites are
// left out: their black is transparent.
void FindUniformColour(Sprite& sprite) {
  sprite.uniform = false;
  SDL_Surface* surface = sprite.surface;
  if (sprite.transparency == int(Transparency::Key) || surface->w <= 0 || surface->h <= 0)
    return;
  SDL_LockSurface(surface);
  const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
  std::uint32_t first;
  std::memcpy(&first, pixels, 4);
  bool same = true;
  for (int y = 0; y < surface->h && same; ++y) {
    const std::uint8_t* row = pixels + std::size_t(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, row + std::size_t(x) * 4, 4);
      if (pixel != first) {
        same = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(surface);
  if (!same) return;
  sprite.uniform = true;
  sprite.uniformColour = SDL_Color{pixels[2], pixels[1], pixels[0], pixels[3]};
}

// An opaque sprite's texture has no alpha: its B, G, R, A bytes are read as B, G, R, unused
// (RGB888), the window's own format, so the software renderer copies it rows at a time.
SDL_Texture* MakeOpaqueTexture(const Sprite& sprite, SDL_Renderer* renderer) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  SDL_Surface* surface = sprite.surface;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                           SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
  if (!texture) return nullptr;
  SDL_LockSurface(surface);
  const bool updated = SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) == 0;
  SDL_UnlockSurface(surface);
  g_uploadedBytes += std::uint64_t(surface->w) * std::uint64_t(surface->h) * 4;
  if (updated) return texture;
  SDL_DestroyTexture(texture);
  return nullptr;
#else
  return SDL_CreateTextureFromSurface(renderer, sprite.surface);
#endif
}

SDL_Texture* MakeTexture(const Sprite& sprite, SDL_Renderer* renderer) {
  if (sprite.transparency == int(Transparency::None)) return MakeOpaqueTexture(sprite, renderer);
  if (sprite.transparency != int(Transparency::Key))
    return SDL_CreateTextureFromSurface(renderer, sprite.surface);
  SDL_Surface* noAlpha = SDL_ConvertSurfaceFormat(sprite.surface, SDL_PIXELFORMAT_RGB888, 0);
  if (!noAlpha) return nullptr;
  SDL_SetColorKey(noAlpha, SDL_TRUE, SDL_MapRGB(noAlpha->format, 0, 0, 0));
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, noAlpha);
  SDL_FreeSurface(noAlpha);
  return texture;
}

// The pixels a texture of the sprite holds, in its format: the opaque sprite's bytes read as
// RGB888, the others as ARGB8888 with a key sprite's black made transparent, as the renderer
// converts a keyed surface. Null when they cannot be made.
SDL_Surface* TexturePixels(const Sprite& sprite) {
  SDL_Surface* surface = sprite.surface;
  if (sprite.transparency == int(Transparency::None))
    return SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
  if (sprite.transparency != int(Transparency::Key))
    return SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Surface* noAlpha = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
  if (!noAlpha) return nullptr;
  SDL_SetColorKey(noAlpha, SDL_TRUE, SDL_MapRGB(noAlpha->format, 0, 0, 0));
  SDL_Surface* keyed = SDL_ConvertSurfaceFormat(noAlpha, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(noAlpha);
  return keyed;
}

// The rectangles of a mostly transparent sprite's texture that hold every visible pixel: rows
// with the same runs of visible pixels are one band of rectangles. None when most of the
// sprite shows or the parts are too many to draw one by one at less cost than the whole.
std::vector<SDL_Rect> VisibleParts(const Sprite& sprite, SDL_Surface* pixels) {
  constexpr std::size_t kMostParts = 32;
  std::vector<SDL_Rect> parts;
  if (sprite.transparency != int(Transparency::Alpha) || !pixels || !pixels->format->Amask)
    return parts;
  const int width = pixels->w, height = pixels->h;
  const std::uint32_t alpha = pixels->format->Amask;
  SDL_LockSurface(pixels);
  std::vector<int> runs, bandRuns;  // x where each run starts and ends, in pairs
  std::size_t bandStart = 0;        // index in parts of the current band's first rectangle
  std::int64_t visibleArea = 0;
  bool tooMany = false;
  for (int y = 0; y < height && !tooMany; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(pixels->pixels) + std::size_t(y) * pixels->pitch);
    runs.clear();
    for (int x = 0; x < width; ++x) {
      const bool visible = (row[x] & alpha) != 0;
      if (visible && (runs.size() % 2 == 0)) runs.push_back(x);
      if (!visible && (runs.size() % 2 == 1)) runs.push_back(x);
    }
    if (runs.size() % 2 == 1) runs.push_back(width);
    for (std::size_t i = 0; i < runs.size(); i += 2) visibleArea += runs[i + 1] - runs[i];
    if (y > 0 && runs == bandRuns) {
      for (std::size_t i = bandStart; i < parts.size(); ++i) ++parts[i].h;
      continue;
    }
    bandRuns = runs;
    bandStart = parts.size();
    for (std::size_t i = 0; i < runs.size(); i += 2)
      parts.push_back(SDL_Rect{runs[i], y, runs[i + 1] - runs[i], 1});
    tooMany = parts.size() > kMostParts;
  }
  SDL_UnlockSurface(pixels);
  if (tooMany || visibleArea * 2 > std::int64_t(width) * height) parts.clear();
  return parts;
}

// The texture at width x height, filtered once with the renderer's own linear stretch: the
// pixels a filtered display of the natural texture would blend or copy.
SDL_Texture* MakeScaledTexture(const Sprite& sprite, SDL_Renderer* renderer, int width,
                               int height, std::vector<SDL_Rect>& visibleParts) {
  SDL_Surface* natural = TexturePixels(sprite);
  if (!natural) return nullptr;
  SDL_Surface* scaled =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, natural->format->format);
  SDL_Texture* texture = nullptr;
  if (scaled && SDL_SoftStretchLinear(natural, nullptr, scaled, nullptr) == 0) {
    ++g_scaledCopies;
    visibleParts = VisibleParts(sprite, scaled);
    texture = SDL_CreateTexture(renderer, scaled->format->format, SDL_TEXTUREACCESS_STATIC,
                                width, height);
    if (texture && SDL_UpdateTexture(texture, nullptr, scaled->pixels, scaled->pitch) != 0) {
      SDL_DestroyTexture(texture);
      texture = nullptr;
    }
  }
  SDL_FreeSurface(scaled);
  SDL_FreeSurface(natural);
  return texture;
}

}  // namespace

void SpriteDeleter::operator()(Sprite* sprite) const {
  if (!sprite) return;
  ForgetTexture(*sprite);
  SDL_FreeSurface(sprite->surface);
  g_sprites.erase(sprite);
  delete sprite;
  --g_liveSprites;
}

std::optional<Rgba> SpriteOneColour(Sprite& sprite) {
  // Settled with the texture, so that a sprite asked about on every frame but never displayed
  // (a shadow over an empty board) is looked through once; without a screen, every time.
  if (sprite.textureStale && !detail::SpriteTexture(sprite, detail::ScreenRenderer()))
    FindUniformColour(sprite);
  if (!sprite.uniform) return std::nullopt;
  const SDL_Color& c = sprite.uniformColour;
  return Rgba{c.r, c.g, c.b, c.a};
}

void detail::PrepareScaledSprites(SDL_Renderer* renderer) {
  if (!renderer || !detail::ScreenBilinear()) return;
  for (Sprite* sprite : g_sprites) {
    if (sprite->surface && (sprite->displayWidth != sprite->surface->w ||
                            sprite->displayHeight != sprite->surface->h))
      detail::SpriteTexture(*sprite, renderer);
  }
}

int LiveSpriteCount() { return g_liveSprites; }
int ScaledCopyCount() { return g_scaledCopies; }
std::uint64_t TextureBytesUploaded() { return g_uploadedBytes; }
int LiveTextureCount() {
  return g_textureRenderer == detail::RendererInstance() ? g_liveTextures : 0;
}

SpriteHandle SpriteCreate(int width, int height) {
  SDL_Surface* surface = NewSurface(width, height);
  if (surface) SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
  SpriteHandle sprite = Adopt(surface, Transparency::Alpha);
  if (sprite) {
    sprite->displayWidth = width;
    sprite->displayHeight = height;
  }
  return sprite;
}

SpriteHandle SpriteCreateOpaque(int width, int height, Rgb colour) {
  SDL_Surface* surface = NewSurface(width, height);
  if (surface)
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, 255));
  return Adopt(surface, Transparency::None);
}

SpriteHandle SpriteFromImage(const Image& image, Transparency transparency) {
  return SpriteFromImageArea(image, 0, 0, image.width, image.height, transparency);
}

SpriteHandle SpriteFromImageArea(const Image& image, int x, int y, int width, int height,
                                 Transparency transparency) {
  if (!WholeImage(image) || width <= 0 || height <= 0 || x < 0 || y < 0 ||
      x > image.width - width || y > image.height - height)
    return SpriteHandle();
  // Rows copied straight into the new surface: a board's tiles are made at every start, and
  // SDL's surface conversion costs several times a plain copy.
  SDL_Surface* surface = NewSurface(width, height);
  if (!surface) return SpriteHandle();
  CopyImageArea(image, x, y, width, height, surface, 0, 0);
  if (transparency == Transparency::None) MakeOpaque(surface);
  return Adopt(surface, transparency);
}

SpriteHandle SpriteCopy(const Sprite& source) {
  SDL_Surface* surface = SDL_DuplicateSurface(source.surface);
  return Adopt(surface, Transparency(source.transparency));
}

int SpriteWidth(const Sprite& sprite) { return sprite.surface ? sprite.surface->w : 0; }
int SpriteHeight(const Sprite& sprite) { return sprite.surface ? sprite.surface->h : 0; }
int SpriteDisplayWidth(const Sprite& sprite) { return sprite.displayWidth; }
int SpriteDisplayHeight(const Sprite& sprite) { return sprite.displayHeight; }

void SpriteSetDisplaySize(Sprite& sprite, int width, int height) {
  sprite.displayWidth = width;
  sprite.displayHeight = height;
}

void SpriteFillRect(Sprite& sprite, int x, int y, int width, int height, Rgb colour) {
  SDL_Rect rect{x, y, width, height};
  SDL_FillRect(sprite.surface, &rect,
               SDL_MapRGBA(sprite.surface->format, colour.r, colour.g, colour.b, 255));
  Touch(sprite);
}

void SpriteDrawImage(Sprite& sprite, const Image& image, int x, int y) {
  SpriteDrawImageArea(sprite, image, 0, 0, image.width, image.height, x, y);
}

void SpriteDrawImageArea(Sprite& sprite, const Image& image, int fromX, int fromY, int width,
                         int height, int x, int y) {
  if (!sprite.surface || !WholeImage(image) || width <= 0 || height <= 0 || fromX < 0 ||
      fromY < 0 || fromX > image.width - width || fromY > image.height - height)
    return;
  // Clipped to the sprite, as a blit would be.
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = int(std::min<std::int64_t>(std::int64_t(x) + width, sprite.surface->w));
  const int bottom = int(std::min<std::int64_t>(std::int64_t(y) + height, sprite.surface->h));
  if (left >= right || top >= bottom) return;
  CopyImageArea(image, fromX + left - x, fromY + top - y, right - left, bottom - top,
                sprite.surface, left, top, sprite.transparency == int(Transparency::None));
  TouchRows(sprite, top, bottom);
}

void SpriteDrawImageScaled(Sprite& sprite, const Image& image, int x, int y, int width,
                           int height) {
  if (width <= 0 || height <= 0) return;
  if (image.width == width && image.height == height) {
    SpriteDrawImage(sprite, image, x, y);
    return;
  }
  SpriteDrawImage(sprite, ResizeImage(image, width, height), x, y);
}

Image SpriteToImage(const Sprite& sprite) {
  Image image;
  if (!sprite.surface) return image;
  if (!TryResize(image.rgba, std::size_t(sprite.surface->w) * std::size_t(sprite.surface->h) * 4))
    return image;
  image.width = sprite.surface->w;
  image.height = sprite.surface->h;
  SDL_LockSurface(sprite.surface);
  for (int y = 0; y < image.height; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(sprite.surface->pixels) +
                      y * sprite.surface->pitch;
    SwapRedBlue(row, image.rgba.data() + std::size_t(y) * image.width * 4, image.width);
  }
  SDL_UnlockSurface(sprite.surface);
  return image;
}

SDL_Texture* detail::SpriteTexture(Sprite& sprite, SDL_Renderer* renderer) {
  if (!renderer || !sprite.surface) return nullptr;
  const bool current = sprite.texture && sprite.textureRenderer == detail::RendererInstance() &&
                       sprite.textureGeneration == detail::RendererGeneration();
  if (current && !sprite.textureStale) {
    const bool wantsDisplaySize = detail::ScreenBilinear() && !sprite.uniform;
    const int width = wantsDisplaySize ? sprite.displayWidth : sprite.surface->w;
    const int height = wantsDisplaySize ? sprite.displayHeight : sprite.surface->h;
    if (sprite.textureWidth == width && sprite.textureHeight == height &&
        UpdateStaleRows(sprite))
      return sprite.texture;
  }
  ForgetTexture(sprite);
  FindUniformColour(sprite);
  // A one-colour sprite is filled, never sampled; an unfiltered display keeps the natural
  // texture (the renderer's nearest-pixel blend samples in its own way).
  const bool scaled = detail::ScreenBilinear() && !sprite.uniform && sprite.displayWidth > 0 &&
                      sprite.displayHeight > 0 &&
                      (sprite.displayWidth != sprite.surface->w ||
                       sprite.displayHeight != sprite.surface->h);
  const int width = scaled ? sprite.displayWidth : sprite.surface->w;
  const int height = scaled ? sprite.displayHeight : sprite.surface->h;
  sprite.visibleParts.clear();
  if (scaled) {
    sprite.texture = MakeScaledTexture(sprite, renderer, width, height, sprite.visibleParts);
  } else {
    sprite.texture = MakeTexture(sprite, renderer);
    sprite.visibleParts = VisibleParts(sprite, sprite.surface);
  }
  if (!sprite.texture) return nullptr;
  CountTexture(+1);
  sprite.textureWidth = width;
  sprite.textureHeight = height;
  sprite.textureRenderer = detail::RendererInstance();
  sprite.textureGeneration = detail::RendererGeneration();
  sprite.textureStale = false;
  sprite.staleTop = sprite.staleBottom = 0;
  return sprite.texture;
}

}  // namespace platform
