#include "screens/thumbnail_cache.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "assets/assets.h"
#include "platform/allocation.h"
#include "platform/image.h"
#include "platform/parallel.h"
#include "shell/game.h"

namespace {

// The sixteen thumbnails at the art's size, written by the jobs, each into its own slot. The
// buffers are made on the main thread before the jobs start and the results copied into them:
// buffers made by the helpers and freed on the main thread fragmented the helpers' heaps, and
// the process grew with every set decoded.
struct DecodedThumbnails {
  std::string Path;
  std::array<std::int64_t, kSetPictureCount> Offset{};
  std::array<std::int32_t, kSetPictureCount> Length{};
  int Width = 0, Height = 0;
  std::array<platform::Image, kSetPictureCount> Images;
  std::array<bool, kSetPictureCount> Decoded{};
  // Set by job i when it has returned, whether or not its thumbnail decoded.
  std::array<std::atomic<bool>, kSetPictureCount> Finished{};
};

std::shared_ptr<DecodedThumbnails> PrepareDecode(const PuzzleSet& set, const SetArt& art) {
  auto d = std::make_shared<DecodedThumbnails>();
  d->Path = set.Folder + set.FileName;
  d->Offset = set.ThumbnailOffset;
  d->Length = set.ThumbnailLength;
  d->Width = art.ThumbnailWidth;
  d->Height = art.ThumbnailHeight;
  if (d->Width <= 0 || d->Height <= 0) return d;
  // A thumbnail without its memory is left undecoded, as one whose bytes do not decode.
  for (platform::Image& image : d->Images) {
    if (!platform::TryResize(image.rgba, std::size_t(d->Width) * d->Height * 4)) continue;
    image.width = d->Width;
    image.height = d->Height;
  }
  return d;
}

// Thumbnail i read by its place alone and shrunk: nothing when the file has gone or been cut
// since discovery, or when the bytes do not decode whole (a damaged thumbnail is none).
void DecodeThumbnail(DecodedThumbnails& d, int i) {
  if (d.Width <= 0 || d.Height <= 0 || d.Images[i].rgba.empty()) return;
  auto bytes = ReadSetImageBytes(d.Path, d.Offset[i], d.Length[i]);
  if (!bytes) return;
  std::optional<platform::Image> image = platform::DecodeImageAtLeast(
      *bytes, d.Width, d.Height, nullptr, platform::ImageDamage::Refused);
  bytes.reset();
  if (!image) return;
  platform::Image small = platform::ResizeImage(*image, d.Width, d.Height);
  if (small.rgba.size() != d.Images[i].rgba.size()) return;  // no memory for it
  std::copy(small.rgba.begin(), small.rgba.end(), d.Images[i].rgba.begin());
  d.Decoded[i] = true;
}

void DecodeThumbnailJob(DecodedThumbnails& d, int i) {
  DecodeThumbnail(d, i);
  d.Finished[i].store(true, std::memory_order_release);
}

// The picture already at the thumbnail's size, framed in white.
platform::SpriteHandle MakeThumbnailSprite(const platform::Image& image, const SetArt& art) {
  platform::SpriteHandle sprite = platform::SpriteCreate(art.ThumbnailWidth + art.ThumbnailFrame,
                                                         art.ThumbnailHeight + art.ThumbnailFrame);
  if (!sprite) return sprite;
  platform::SpriteFillRect(*sprite, 0, 0, art.ThumbnailWidth + art.ThumbnailFrame,
                           art.ThumbnailHeight + art.ThumbnailFrame, {255, 255, 255});
  platform::SpriteDrawImage(*sprite, image, art.ThumbnailFrame / 2, art.ThumbnailFrame / 2);
  return sprite;
}

platform::SpriteHandle MakeTitleSprite(const std::string& title, const SetArt& art) {
  if (!art.TitleBarTemplate || !art.TitleFont) return nullptr;
  platform::SpriteHandle sprite = platform::SpriteCopy(*art.TitleBarTemplate);
  if (!sprite) return sprite;
  platform::TextSize size = platform::MeasureText(*art.TitleFont, title);
  int x = platform::SpriteWidth(*sprite) / 2 - size.width / 2;
  int y = 50 - size.height / 2;  // the template's text line, in its own pixels
  platform::SpriteDrawText(*sprite, *art.TitleFont, title, x, y, {255, 255, 255}, {20, 43, 105});
  platform::SpriteSetDisplaySize(*sprite, art.TitleBarWidth, art.TitleBarHeight);
  return sprite;
}

// Sprites are made on this thread only; the decoded images are let go as they are used.
SetPictures MakeSprites(DecodedThumbnails& d, const std::string& title, const SetArt& art) {
  SetPictures pictures;
  for (int i = 0; i < kSetPictureCount; ++i) {
    if (d.Decoded[i]) pictures.Thumbnail[i] = MakeThumbnailSprite(d.Images[i], art);
    d.Images[i] = {};
  }
  pictures.Title = MakeTitleSprite(title, art);
  return pictures;
}

// What the cached pictures were made from: a set of another file, or the same file with another
// title or images of other lengths, never matches.
std::string KeyOf(const PuzzleSet& set) {
  std::string key = set.Folder + '\n' + set.FileName + '\n' + set.Title;
  for (int i = 0; i < kSetPictureCount; ++i)
    key += '\n' + std::to_string(set.ThumbnailOffset[i]) + ' ' +
           std::to_string(set.ThumbnailLength[i]) + ' ' + std::to_string(set.PictureLength[i]);
  return key;
}

}  // namespace

struct CachedSet {
  std::string Key;
  std::string Title;
  std::uint64_t LastShown = 0;
  // While the pictures are being decoded: the decode's results and its jobs.
  std::shared_ptr<DecodedThumbnails> Decoding;
  std::shared_ptr<platform::ParallelWork> Work;
  SetPictures Pictures;
  std::array<bool, kSetPictureCount> Made{};  // thumbnail i's decode has been taken
  bool TitleMade = false;
};

namespace {

void StopDecoding(CachedSet& cached) {
  if (cached.Work) platform::StopParallelWork(*cached.Work);
  cached.Work.reset();
  cached.Decoding.reset();
}

void MakeTitle(CachedSet& cached, const SetArt& art) {
  if (cached.TitleMade) return;
  cached.Pictures.Title = MakeTitleSprite(cached.Title, art);
  cached.TitleMade = true;
}

// The thumbnails decoded since the last look become sprites (those of a set decoded ahead a
// frame at a time, never all in the frame that shows it); once every one has, the title too,
// and the decode is let go.
void TakeFinished(CachedSet& cached, const SetArt& art) {
  if (!cached.Decoding) return;
  DecodedThumbnails& d = *cached.Decoding;
  bool all = true;
  for (int i = 0; i < kSetPictureCount; ++i) {
    if (cached.Made[i]) continue;
    if (!d.Finished[i].load(std::memory_order_acquire)) {
      all = false;
      continue;
    }
    if (d.Decoded[i]) cached.Pictures.Thumbnail[i] = MakeThumbnailSprite(d.Images[i], art);
    d.Images[i] = {};
    cached.Made[i] = true;
  }
  if (!all) return;
  platform::FinishParallelWork(*cached.Work);  // every job has stored its result: at once
  cached.Work.reset();
  cached.Decoding.reset();
  MakeTitle(cached, art);
}

// The shown set's decode finished, its jobs not yet begun taken on this thread: to the end, or
// with a `deadline` (ClockMilliseconds) until then, the thumbnails not decoded by then shown in
// a later frame.
void Collect(CachedSet& cached, const SetArt& art, std::uint64_t deadline) {
  if (cached.Work) {
    if (deadline == 0) {
      platform::FinishParallelWork(*cached.Work);
    } else {
      platform::FinishParallelWorkBefore(*cached.Work, deadline);
    }
  }
  TakeFinished(cached, art);
}

CachedSet* Find(ThumbnailCache& cache, const std::string& key) {
  for (auto& cached : cache.Sets)
    if (cached->Key == key) return cached.get();
  return nullptr;
}

CachedSet& Add(ThumbnailCache& cache, const PuzzleSet& set, std::string key) {
  auto cached = std::make_unique<CachedSet>();
  cached->Key = std::move(key);
  cached->Title = set.Title;
  cache.Sets.push_back(std::move(cached));
  return *cache.Sets.back();
}

void StartDecode(ThumbnailCache& cache, CachedSet& cached, const PuzzleSet& set, bool first) {
  cached.Decoding = PrepareDecode(set, cache.Art);
  cached.Work = platform::StartInParallel(
      kSetPictureCount, [d = cached.Decoding](int i) { DecodeThumbnailJob(*d, i); }, first);
}

void StartDecodeAhead(ThumbnailCache& cache, const PuzzleSet& set, std::uint64_t shown) {
  std::string key = KeyOf(set);
  if (Find(cache, key)) return;
  CachedSet& cached = Add(cache, set, std::move(key));
  cached.LastShown = shown;
  StartDecode(cache, cached, set, false);
}

// Lets go of the sets shown longest ago until the cache holds its bound, never those in `keep`.
void Trim(ThumbnailCache& cache, const std::vector<std::string>& keep) {
  while (int(cache.Sets.size()) > kCachedSets) {
    auto oldest = cache.Sets.end();
    for (auto it = cache.Sets.begin(); it != cache.Sets.end(); ++it) {
      if (std::find(keep.begin(), keep.end(), (*it)->Key) != keep.end()) continue;
      if (oldest == cache.Sets.end() || (*it)->LastShown < (*oldest)->LastShown) oldest = it;
    }
    if (oldest == cache.Sets.end()) return;
    StopDecoding(**oldest);
    cache.Sets.erase(oldest);
  }
}

}  // namespace

SetPictures MakeSetPictures(const PuzzleSet& set, const SetArt& art) {
  std::shared_ptr<DecodedThumbnails> d = PrepareDecode(set, art);
  platform::ForEachInParallel(kSetPictureCount, [&](int i) { DecodeThumbnail(*d, i); });
  return MakeSprites(*d, set.Title, art);
}

ThumbnailCache::ThumbnailCache() = default;
ThumbnailCache::~ThumbnailCache() { ClearThumbnailCache(*this); }

const SetPictures& ShowSetPictures(ThumbnailCache& cache, const std::vector<PuzzleSet>& sets,
                                   int index, const SetArt& art) {
  if (!(art == cache.Art)) {
    ClearThumbnailCache(cache);
    cache.Art = art;
  }
  const std::uint64_t shown = ++cache.Shows;
  const PuzzleSet& set = sets[std::size_t(index)];
  std::string key = KeyOf(set);
  std::vector<std::string> keep = {key};
  for (int next : {index + 1, index - 1})
    if (next >= 0 && next < int(sets.size())) keep.push_back(KeyOf(sets[std::size_t(next)]));
  // Decodes ahead of a set no longer next to the shown one give way to those that are.
  std::erase_if(cache.Sets, [&](const std::unique_ptr<CachedSet>& other) {
    if (!other->Work || std::find(keep.begin(), keep.end(), other->Key) != keep.end())
      return false;
    StopDecoding(*other);
    return true;
  });
  CachedSet* cached = Find(cache, key);
  if (!cached) {
    cached = &Add(cache, set, key);
    StartDecode(cache, *cached, set, true);
  }
  cached->LastShown = shown;
  MakeTitle(*cached, art);
  Collect(*cached, art, cache.WaitUntil);
  for (auto& other : cache.Sets) TakeFinished(*other, art);

  for (int next : {index + 1, index - 1})
    if (next >= 0 && next < int(sets.size()))
      StartDecodeAhead(cache, sets[std::size_t(next)], shown);
  Trim(cache, keep);
  return Find(cache, key)->Pictures;
}

namespace {

// The browser's art: the layout's thumbnail and title-bar sizes, the template and SetTitleFont.
SetArt BrowserArt(const Game& game) {
  const Layout& layout = game.Layout;
  SetArt art;
  art.ThumbnailWidth = layout.ThumbnailWidth;
  art.ThumbnailHeight = layout.ThumbnailHeight;
  art.ThumbnailFrame = layout.ThumbnailFrame;
  art.TitleBarWidth = layout.TitleBarWidth;
  art.TitleBarHeight = layout.TitleBarHeight;
  art.TitleBarTemplate = AssetSprite(game, TitleBarTemplate);
  art.TitleFont = AssetFont(game, SetTitleFont);
  return art;
}

bool HasCurrentSet(const PuzzleSetList& list) {
  return list.CurrentSetIndex >= 0 && list.CurrentSetIndex < int(list.Sets.size());
}

}  // namespace

const SetPictures* ShownSetPictures(const Game& game, ThumbnailCache& cache) {
  const PuzzleSetList& list = game.PuzzleSetList;
  if (!HasCurrentSet(list)) return nullptr;
  return &ShowSetPictures(cache, list.Sets, list.CurrentSetIndex,
                          BrowserArt(game));
}

void DecodeShownSetAhead(const Game& game, ThumbnailCache& cache) {
  const PuzzleSetList& list = game.PuzzleSetList;
  if (!HasCurrentSet(list)) return;
  const SetArt art = BrowserArt(game);
  if (!(art == cache.Art)) {
    ClearThumbnailCache(cache);
    cache.Art = art;
  }
  const PuzzleSet& set = list.Sets[std::size_t(list.CurrentSetIndex)];
  // Only decoded: the menu's frames make no sprites, the browser's first makes them.
  StartDecodeAhead(cache, set, cache.Shows);
  Trim(cache, {KeyOf(set)});
}

int CachedSetCount(const ThumbnailCache& cache) { return int(cache.Sets.size()); }

void ClearThumbnailCache(ThumbnailCache& cache) {
  for (auto& cached : cache.Sets) StopDecoding(*cached);
  cache.Sets.clear();
}
