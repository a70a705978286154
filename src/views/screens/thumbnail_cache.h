// The browser's pictures of a set, its sixteen framed thumbnails and its title bar: made when the
// set is first shown, on every core, and kept for a few sets. The neighbours of the shown set
// are decoded ahead on the helpers, so that paging finds them made; the set shown longest ago
// is let go, so the memory held does not grow with the sets seen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/sprite.h"
#include "puzzle/puzzle_set.h"

struct Game;

// What a set's pictures are made with. Without a template or a font no title bar is made; with a
// zero thumbnail size no thumbnail is decoded.
struct SetArt {
  int ThumbnailWidth = 0;
  int ThumbnailHeight = 0;
  int ThumbnailFrame = 0;
  int TitleBarWidth = 0;
  int TitleBarHeight = 0;
  const platform::Sprite* TitleBarTemplate = nullptr;
  const platform::Font* TitleFont = nullptr;
  bool operator==(const SetArt&) const = default;
};

struct SetPictures {
  // Each thumbnail scaled to ThumbnailWidth x ThumbnailHeight on a white frame; none where the
  // thumbnail's bytes do not read or decode.
  std::array<platform::SpriteHandle, kSetPictureCount> Thumbnail;
  platform::SpriteHandle Title;  // the set's Title on a copy of the template, at its display size
};

// The pictures of one set made now, its thumbnails decoded on every core (the fuzz target, the
// benchmarks, a check of one set).
SetPictures MakeSetPictures(const PuzzleSet& set, const SetArt& art);

// The shown set and its two neighbours, decoded ahead of it: paging back finds the set left, and
// each set held costs its thumbnails twice over (the sprites and their textures, 11 MB at
// 1920 x 1080), so no more are kept.
inline constexpr int kCachedSets = 3;

struct CachedSet;
struct ThumbnailCache {
  ThumbnailCache();
  ThumbnailCache(const ThumbnailCache&) = delete;
  ThumbnailCache& operator=(const ThumbnailCache&) = delete;
  ~ThumbnailCache();  // waits for the decodes under way

  std::vector<std::unique_ptr<CachedSet>> Sets;
  SetArt Art;  // what the cached pictures were made with
  std::uint64_t Shows = 0;
  // Set for a frame's drawing: until when (ClockMilliseconds) a show waits for the shown set's
  // thumbnails; those decoded later appear in a later frame. 0: a show waits for all of them.
  std::uint64_t WaitUntil = 0;
};

// The pictures of sets[index] (which must exist) as made for `art`: made now when they are not
// cached, or finished when their decoding was started ahead (within the cache's WaitUntil when
// it is set: then a thumbnail decoded later is missing until a later show); the decoding of the
// sets next to it is started behind. A cached set counts only while its file name, folder,
// title and the places and lengths of its images are the ones the list gives now, so a rescan
// or another order never shows another set's pictures.
const SetPictures& ShowSetPictures(ThumbnailCache& cache, const std::vector<PuzzleSet>& sets,
                                   int index, const SetArt& art);
// The browser's, in the draw state's cache: the current set of PuzzleSetList for the layout's
// thumbnail and title-bar sizes, with the title-bar template and SetTitleFont; nothing when
// there is no set.
const SetPictures* ShownSetPictures(const Game& game, ThumbnailCache& cache);
// The same set's decoding started while another screen is up (the main menu's frames), so that
// entering the browser finds it decoded.
void DecodeShownSetAhead(const Game& game, ThumbnailCache& cache);

// Sets held, made or being decoded.
int CachedSetCount(const ThumbnailCache& cache);
// Every set let go, the decoding under way stopped first (the screen's release).
void ClearThumbnailCache(ThumbnailCache& cache);
