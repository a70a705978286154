// pictaro-setmaker: makes a puzzle-set file from sixteen pictures and a title, and lists and
// checks an existing one, with the game's own set-file reader and writer.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/allocation.h"
#include "platform/file_identity.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/parallel.h"
#include "platform/system.h"
#include "puzzle/board.h"
#include "puzzle/look_alike.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/puzzle_start.h"
#include "shell/folders.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  pictaro-setmaker create OUT.ptro --title TITLE [options] IMAGE... (16 images)\n"
    "  pictaro-setmaker create --install NAME.ptro --title TITLE [options] IMAGE...\n"
    "  pictaro-setmaker create OUT.ptro --title TITLE [options] FOLDER (of 16 images)\n"
    "  pictaro-setmaker info SET.ptro\n"
    "\n"
    "create makes a set from sixteen PNG, JPEG or BMP images, in the order given (a folder's\n"
    "in name order); each picture is named after its file. Pictures are cut to 16:9 around\n"
    "their centre and stored as JPEG; thumbnails are made by scaling them.\n"
    "  --title TITLE       the set's title, shown in the game (up to 32 characters)\n"
    "  --info1 TEXT        a first further text (up to 32 characters, not shown)\n"
    "  --info2 TEXT        a second further text (up to 32 characters, not shown)\n"
    "  --date YYYY-MM-DD   the set's date (default: today)\n"
    "  --max-width N       pictures wider than N pixels are scaled down (default 3840)\n"
    "  --quality Q         JPEG quality 1..100 (default 85)\n"
    "  --keep-pictures     store the image files as they are (no cut, no re-encoding)\n"
    "  --install           write the set into the per-user folder, where the game lists\n"
    "                      it after the sets beside the program\n"
    "  --force             replace OUT.ptro when it exists (it must be a file, and none of\n"
    "                      the images)\n"
    "\n"
    "info lists a set's title, date, picture names and sizes, and checks that every\n"
    "thumbnail and picture decodes whole; it exits with 1 when one does not decode or is\n"
    "damaged (cut short or corrupt: the game does not show it).\n";

constexpr int kThumbnailWidth = 640;
constexpr int kMinCutHeight = 9;  // the smallest cut is 16 x 9 pixels  // wide enough for the browser on a 4K screen
constexpr std::size_t kMaxImageFileBytes = std::size_t(1) << 30;
constexpr int kMaxStoredWidth = 16384;  // the most --max-width takes
// info checks each image as the game decodes it at most: a thumbnail as wide as ours, a
// picture for the board of a 4K screen.
constexpr int kCheckThumbnailWidth = kThumbnailWidth, kCheckThumbnailHeight = 360;
constexpr int kCheckBoardWidth = 3840, kCheckBoardHeight = 2160;

void Fail(const std::string& message) {
  std::fprintf(stderr, "pictaro-setmaker: %s\n", message.c_str());
}

// Tiles that look like another of the picture's tiles are interchangeable on the board; a
// picture with many of them (sky, fog, a plain ground) gives the player little to go on. It is
// judged as the game cuts it for a 1920 x 1080 screen.
constexpr int kJudgedTileSize = 120;
constexpr int kManyLookAlikeTiles = kBoardCells / 4;

// `stored` is the picture as stored, or null to take it from `picture`, its stored bytes.
void WarnOfLookAlikes(const platform::Image* stored, const std::vector<std::uint8_t>& picture,
                      const std::string& name) {
  const int width = kBoardColumns * kJudgedTileSize, height = kBoardRows * kJudgedTileSize;
  std::optional<platform::Image> decoded;
  if (!stored) {
    decoded = platform::DecodeImageAtLeast(picture, width, height);
    if (!decoded) return;
    stored = &*decoded;
  }
  platform::Image scaled;
  const platform::Image* image = stored;
  if (image->width != width || image->height != height) {
    // The mean of the pixels under each judged one, as the game's board shrinks a picture.
    scaled = image->width > width && image->height > height
                 ? platform::ShrinkImage(*image, width, height)
                 : ScaleImage(*image, width, height);
    image = &scaled;
  }
  if (image->rgba.empty()) return;
  const int alike = CountTilesWithATwin(FindLookAlikes(*image, kJudgedTileSize));
  if (alike < kManyLookAlikeTiles) return;
  std::fprintf(stderr,
               "pictaro-setmaker: warning: %s: %d of its %d tiles look the same as another "
               "(flat areas); they count in each other's places, so the puzzle has little to "
               "go on there\n",
               name.c_str(), alike, kBoardCells);
}

struct CreateOptions {
  std::string out;
  std::optional<std::string> title;
  std::string info1, info2;
  platform::LocalDateTime date = platform::LocalNow();
  int maxWidth = 3840;
  int quality = 85;
  bool keepPictures = false;
  bool install = false;
  bool force = false;
  std::vector<std::string> images;
};

bool ParseInt(const std::string& text, long low, long high, long& value) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < low || v > high) return false;
  value = v;
  return true;
}

int DaysInMonth(long year, long month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

bool ParseDate(const std::string& text, platform::LocalDateTime& date) {
  std::size_t a = text.find('-', 1), b = a == std::string::npos ? a : text.find('-', a + 1);
  long year, month, day;
  if (b == std::string::npos || !ParseInt(text.substr(0, a), 0, 32767, year) ||
      !ParseInt(text.substr(a + 1, b - a - 1), 1, 12, month) ||
      !ParseInt(text.substr(b + 1), 1, DaysInMonth(year, month), day))
    return false;
  date.year = int(year);
  date.month = int(month);
  date.day = int(day);
  return true;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// NAME.ptro becomes the path of that name in the per-user folder, which is made if missing.
bool PlaceInUserDir(std::string& name) {
  if (name.find_first_of("/\\") != std::string::npos) {
    Fail("with --install give only the set file's name, not a folder: " + name);
    return false;
  }
  if (!EndsWith(name, kSetFileSuffix) || name.size() == std::string(kSetFileSuffix).size()) {
    Fail("the game lists only files whose names end in " + std::string(kSetFileSuffix) + ": " +
         name);
    return false;
  }
  const std::string folder = CurrentUserDir();
  if (folder.empty()) {
    Fail("the per-user folder is unknown");
    return false;
  }
  if (platform::GetPathKind(folder) != platform::PathKind::Folder &&
      !platform::CreateFolderTree(folder)) {
    Fail("cannot make the per-user folder " + folder);
    return false;
  }
  name = folder + name;
  return true;
}

bool IsImageName(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const char* suffix : {".png", ".jpg", ".jpeg", ".bmp"})
    if (EndsWith(lower, suffix) && lower.size() > std::string(suffix).size()) return true;
  return false;
}

// A folder given instead of images stands for its image files, in name order.
std::optional<std::vector<std::string>> ImagesOfFolder(const std::string& folder) {
  std::string prefix = folder;
  if (prefix.back() != '/' && prefix.back() != platform::kSeparator) prefix += platform::kSeparator;
  std::vector<std::string> images;
  for (const platform::FolderEntry& entry : platform::ListFolder(prefix, "")) {
    if (entry.isFile && IsImageName(entry.name)) images.push_back(prefix + entry.name);
  }
  std::sort(images.begin(), images.end());
  if (images.size() == std::size_t(kSetPictureCount)) return images;
  Fail("a set needs exactly 16 images; the folder " + folder + " holds " +
       std::to_string(images.size()) + " (PNG, JPEG or BMP files)");
  return std::nullopt;
}

// The set file may be written where it is asked for: a name ending in .ptro (any letter
// case), none of the images however it is spelt, and nothing there but a set to replace when
// --force says so. Whatever else is there is left as it is: a photo named by mistake, a
// device, a FIFO, a folder.
bool OutputAllowed(const CreateOptions& o) {
  std::string lower = o.out.substr(o.out.find_last_of("/\\") + 1);
  for (char& c : lower) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (!EndsWith(lower, kSetFileSuffix) || lower.size() == std::string(kSetFileSuffix).size()) {
    Fail("the set file's name must end in " + std::string(kSetFileSuffix) + ", and " + o.out +
         " does not (was it left out before the images?)");
    return false;
  }
  for (const std::string& image : o.images) {
    if (image == o.out || platform::SameFile(image, o.out)) {
      Fail(o.out + " is one of the images (" + image + "): the set would be written over it");
      return false;
    }
  }
  switch (platform::GetPathKind(o.out)) {
    case platform::PathKind::Missing: return true;
    case platform::PathKind::Folder:
      Fail(o.out + " is a folder: give the name of the set file to make in it");
      return false;
    case platform::PathKind::Other:
      Fail(o.out + " is not a file (a device or a FIFO): a set is written only as a file");
      return false;
    case platform::PathKind::File:
      if (o.force) return true;
      Fail(o.out + " exists: give --force to replace it");
      return false;
  }
  return false;
}

bool ParseCreate(const std::vector<std::string>& args, CreateOptions& o) {
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool takesValue = a == "--title" || a == "--info1" || a == "--info2" || a == "--date" ||
                      a == "--max-width" || a == "--quality";
    if (takesValue && i + 1 >= args.size()) {
      Fail(a + " needs a value");
      return false;
    }
    long number = 0;
    if (a == "--title") {
      o.title = args[++i];
    } else if (a == "--info1") {
      o.info1 = args[++i];
    } else if (a == "--info2") {
      o.info2 = args[++i];
    } else if (a == "--date") {
      if (!ParseDate(args[++i], o.date)) {
        Fail("the date must be a day that exists, as YYYY-MM-DD, not \"" + args[i] + "\"");
        return false;
      }
    } else if (a == "--max-width" || a == "--quality") {
      bool quality = a == "--quality";
      if (!ParseInt(args[++i], quality ? 1 : 16, quality ? 100 : kMaxStoredWidth,
                    number)) {
        Fail("bad value for " + a + ": \"" + args[i] + "\"");
        return false;
      }
      (quality ? o.quality : o.maxWidth) = int(number);
    } else if (a == "--keep-pictures") {
      o.keepPictures = true;
    } else if (a == "--install") {
      o.install = true;
    } else if (a == "--force") {
      o.force = true;
    } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      Fail("unknown option " + a);
      return false;
    } else {
      positional.push_back(a);
    }
  }
  if (positional.empty()) {
    Fail("create needs the name of the set file to make");
    return false;
  }
  o.out = positional[0];
  o.images.assign(positional.begin() + 1, positional.end());
  if (!o.title) {
    Fail("create needs --title");
    return false;
  }
  if (o.images.size() == 1 && platform::GetPathKind(o.images[0]) == platform::PathKind::Folder) {
    std::optional<std::vector<std::string>> images = ImagesOfFolder(o.images[0]);
    if (!images) return false;
    o.images = std::move(*images);
  }
  if (o.images.size() != std::size_t(kSetPictureCount)) {
    Fail("a set needs exactly 16 images, " + std::to_string(o.images.size()) + " given");
    return false;
  }
  return (!o.install || PlaceInUserDir(o.out)) && OutputAllowed(o);
}

std::string BaseName(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string Stem(const std::string& path) {
  std::string name = BaseName(path);
  std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Text padded with spaces to `width` characters on a terminal, counting a code point as one
// (the names' accented letters are two or more bytes each).
std::string Padded(const std::string& text, std::size_t width) {
  std::size_t shown = 0;
  for (unsigned char c : text) shown += (c & 0xC0) != 0x80;
  return shown >= width ? text : text + std::string(width - shown, ' ');
}

// The size of the largest 16:9 window of a picture.
platform::ImageSize CutSize(int width, int height) {
  if (std::int64_t(width) * 9 > std::int64_t(height) * 16)
    return {int(std::int64_t(height) * 16 / 9), height};
  return {width, int(std::int64_t(width) * 9 / 16)};
}

// The largest 16:9 window around the centre, cut in place: its rows move up in the picture's
// own memory, which then shrinks.
void CropTo16By9(platform::Image& image) {
  const auto [width, height] = CutSize(image.width, image.height);
  if (width == image.width && height == image.height) return;
  const int left = (image.width - width) / 2, top = (image.height - height) / 2;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = &image.rgba[(std::size_t(top + y) * image.width + left) * 4];
    std::memmove(&image.rgba[std::size_t(y) * width * 4], row, std::size_t(width) * 4);
  }
  image.width = width;
  image.height = height;
  image.rgba.resize(std::size_t(width) * height * 4);
}

// One picture of the set as it is made: the cut picture, then what is stored.
struct PreparedImage {
  std::vector<std::uint8_t> picture, thumbnail;
  int width = 0, height = 0;        // as stored
  int fileWidth = 0, fileHeight = 0;  // the image file's
  std::size_t fileBytes = 0;
  // The picture as stored, before its encoding, or for a kept picture the file decoded for
  // its thumbnail. The thumbnail and the judging of its tiles are made from it.
  platform::Image cut;
};

// The image at the smallest size that still gives what is stored its full detail: the 16:9
// window of a picture scaled to at most maxWidth needs no more, nor does a kept picture's
// thumbnail. Large photos then come at a reduced scale instead of whole.
// A photo taken on its side (orientation 5 to 8) is turned after decoding: its window is
// judged as it will stand.
// Nothing when it does not decode, or decodes only with its damage made up for (a photo cut
// short would be stored with grey rows); then `problem` says why.
std::optional<platform::Image> DecodeForSet(const std::vector<std::uint8_t>& bytes,
                                            int orientation, const CreateOptions& o,
                                            std::string& problem) {
  constexpr platform::ImageDamage kRefused = platform::ImageDamage::Refused;
  std::optional<platform::ImageSize> size = platform::PeekImageSize(bytes);
  if (!size || size->width <= 0 || size->height <= 0)
    return platform::DecodeImage(bytes, &problem, kRefused);
  const bool turned = orientation >= 5;
  const std::int64_t uprightWidth = turned ? size->height : size->width;
  const std::int64_t uprightHeight = turned ? size->width : size->height;
  const std::int64_t window = std::min<std::int64_t>(uprightWidth, uprightHeight * 16 / 9);
  const std::int64_t wanted = o.keepPictures ? kThumbnailWidth : o.maxWidth;
  if (window <= wanted) return platform::DecodeImage(bytes, &problem, kRefused);
  // One pixel more each way keeps the window at least that wide after rounding.
  return platform::DecodeImageAtLeast(bytes, int(size->width * wanted / window) + 1,
                                      int(size->height * wanted / window) + 1, &problem, kRefused);
}

// The first part of a picture's work: the file decoded, turned upright and cut to 16:9 (and
// scaled) as it will be stored; a kept picture's bytes are its stored picture. False, after
// saying why, when it cannot be.
bool CutPicture(const std::string& path, const CreateOptions& o, PreparedImage& result) {
  std::optional<std::vector<std::uint8_t>> bytes = platform::ReadWholeFile(path, kMaxImageFileBytes);
  if (!bytes) {
    Fail("cannot read " + path);
    return false;
  }
  // A kept picture is played as it is stored, so its thumbnail is made from it unturned too.
  const int orientation = o.keepPictures ? 1 : platform::JpegOrientation(*bytes);
  std::string problem;
  std::optional<platform::Image> image = DecodeForSet(*bytes, orientation, o, problem);
  if (!image) {
    Fail(path + ": " + problem);
    return false;
  }
  if (orientation != 1) {
    *image = platform::OrientImage(*image, orientation);
    if (image->rgba.empty()) {
      Fail("no memory to turn " + path + " upright");
      return false;
    }
  }
  if (CutSize(image->width, image->height).height < kMinCutHeight) {
    Fail(path + " is too small to cut to 16:9: it is " + std::to_string(image->width) + "x" +
         std::to_string(image->height) + " pixels, and the cut must be at least " +
         std::to_string(kMinCutHeight * 16 / 9) + "x" + std::to_string(kMinCutHeight));
    return false;
  }
  result.fileBytes = bytes->size();
  if (std::optional<platform::ImageSize> size = platform::PeekImageSize(*bytes)) {
    result.fileWidth = size->width;
    result.fileHeight = size->height;
  }
  if (o.keepPictures) {
    result.picture = std::move(*bytes);
    // A kept picture is stored as it is, at its own size.
    const std::optional<platform::ImageSize> stored = platform::PeekImageSize(result.picture);
    result.width = stored ? stored->width : image->width;
    result.height = stored ? stored->height : image->height;
  } else {
    bytes.reset();
    CropTo16By9(*image);
    if (image->width > o.maxWidth)
      *image = platform::ResizeImage(*image, o.maxWidth, o.maxWidth * 9 / 16);
    result.width = image->width;
    result.height = image->height;
  }
  result.cut = std::move(*image);
  return true;
}

// The picture's stored bytes from its cut (a kept picture has them already).
bool EncodePicture(const std::string& path, const CreateOptions& o, PreparedImage& result) {
  if (o.keepPictures) return true;
  result.picture = platform::EncodeJpeg(result.cut, o.quality);
  if (result.picture.empty()) Fail("no memory to encode " + path);
  return !result.picture.empty();
}

// The other part, from the cut alone: the thumbnail, and the warning when many of the
// picture's tiles look alike.
bool MakeThumbnail(const std::string& path, const std::string& name, const CreateOptions& o,
                   PreparedImage& result) {
  // A large picture is judged for look-alike tiles at the board's size (below), and the
  // thumbnail is shrunk from that: one pass over the whole picture instead of two.
  const platform::Image* image = &result.cut;
  platform::Image judged;
  const int judgedWidth = kBoardColumns * kJudgedTileSize;
  if (!o.keepPictures && image->width > judgedWidth && image->height > judgedWidth * 9 / 16) {
    judged = platform::ShrinkImage(*image, judgedWidth, judgedWidth * 9 / 16);
    if (judged.rgba.empty()) {
      Fail("no memory to make the thumbnail of " + path);
      return false;
    }
    image = &judged;
  }
  const int thumbWidth = std::min(kThumbnailWidth, image->width);
  const int thumbHeight = std::max(1, thumbWidth * 9 / 16);
  // The mean of the pixels under each thumbnail pixel: as smooth as a filtered resize at a
  // fraction of its cost.
  result.thumbnail = platform::EncodeJpeg(
      image->height >= thumbHeight ? platform::ShrinkImage(*image, thumbWidth, thumbHeight)
                                   : platform::ResizeImage(*image, thumbWidth, thumbHeight),
      o.quality);
  if (result.thumbnail.empty()) {
    Fail("no memory to encode " + path);
    return false;
  }
  WarnOfLookAlikes(o.keepPictures ? nullptr : image, result.picture, name);
  return true;
}

// A picture's work shared by its jobs: the cut, made by the first, and what the others make
// from it.
struct PictureWork {
  std::mutex lock;
  std::condition_variable changed;
  enum class Cut { Waiting, Ready, Failed } cut = Cut::Waiting;
  int partsDone = 0;
  PreparedImage prepared;
};

int Create(const std::vector<std::string>& args) {
  CreateOptions o;
  if (!ParseCreate(args, o)) return 2;
  SetFileContents c;
  c.Title = *o.title;
  c.InfoText1 = o.info1;
  c.InfoText2 = o.info2;
  c.Year = static_cast<std::int16_t>(o.date.year);
  c.Month = static_cast<std::int8_t>(o.date.month);
  c.Day = static_cast<std::int8_t>(o.date.day);
  // Every text is checked before any image is decoded, so mistakes show at once.
  const std::pair<const std::string*, const char*> texts[] = {
      {&c.Title, "the title"}, {&c.InfoText1, "--info1"}, {&c.InfoText2, "--info2"}};
  for (const auto& [text, what] : texts) {
    if (auto problem = TextFieldProblem(*text, kSetTextUnits)) {
      Fail(std::string(what) + " \"" + *text + "\" " + *problem);
      return 2;
    }
  }
  for (int i = 0; i < kSetPictureCount; ++i) {
    c.PictureName[i] = Stem(o.images[i]);
    if (auto problem = TextFieldProblem(c.PictureName[i], kPictureNameUnits)) {
      Fail("the picture name \"" + c.PictureName[i] + "\" (from " + o.images[i] + ") " + *problem);
      return 2;
    }
  }
  // A picture's work in three jobs: its cut, then its encoding and its thumbnail, each on a core
  // of its own where there are enough, the two from the cut as soon as it is made; each picture
  // says when it is done. On fewer cores a picture is made whole where it was cut, so that
  // its cut is let go of at once.
  platform::SetMostParallelThreads(kSetPictureCount);
  // As much decode memory for each picture as each of the game's four threads has: sixteen
  // photos decode at once instead of queueing for the game's share.
  platform::SetDecodeMemory(platform::kDecodeMemory / 4 * kSetPictureCount);
  const bool jobsApart = std::thread::hardware_concurrency() >= unsigned(kSetPictureCount / 2);
  std::vector<PictureWork> work(kSetPictureCount);
  std::atomic<bool> failed{false};
  // The part that finishes second prints the line and lets the cut go.
  auto partDone = [&](int i) {
    PictureWork& w = work[std::size_t(i)];
    std::lock_guard<std::mutex> hold(w.lock);
    if (++w.partsDone < 2) return;
    PreparedImage& image = w.prepared;
    image.cut = platform::Image{};
    c.Picture[i] = std::move(image.picture);
    c.Thumbnail[i] = std::move(image.thumbnail);
    std::printf("%2d %s %dx%d, %zu bytes -> stored %dx%d, %zu bytes\n", i + 1,
                Padded(c.PictureName[i], 40).c_str(), image.fileWidth, image.fileHeight,
                image.fileBytes, image.width, image.height, c.Picture[i].size());
    std::fflush(stdout);
  };
  // The encoding (part 0) or the thumbnail (part 1) of picture i, once it is cut.
  auto fromCut = [&](int i, int part) {
    PictureWork& w = work[std::size_t(i)];
    {
      std::unique_lock<std::mutex> hold(w.lock);
      w.changed.wait(hold, [&] { return w.cut != PictureWork::Cut::Waiting; });
      if (w.cut == PictureWork::Cut::Failed) return;
    }
    const bool made = !failed && (part == 0
                                      ? EncodePicture(o.images[i], o, w.prepared)
                                      : MakeThumbnail(o.images[i], c.PictureName[i], o, w.prepared));
    if (!made) {
      failed = true;
      return;
    }
    partDone(i);
  };
  const int jobs = jobsApart ? 3 * kSetPictureCount : kSetPictureCount;
  platform::ForEachInParallel(jobs, [&](int j) {
    if (j >= kSetPictureCount) return fromCut((j - kSetPictureCount) / 2, j % 2);
    PictureWork& w = work[std::size_t(j)];
    // The set will not be written once one picture fails: no more work.
    const bool cut = !failed && CutPicture(o.images[j], o, w.prepared);
    {
      std::lock_guard<std::mutex> hold(w.lock);
      w.cut = cut ? PictureWork::Cut::Ready : PictureWork::Cut::Failed;
    }
    w.changed.notify_all();
    if (!cut) {
      failed = true;
    } else if (!jobsApart) {
      fromCut(j, 1);
      fromCut(j, 0);
    }
  });
  if (failed) {
    Fail("nothing written");
    return 1;
  }
  EncodedSetFile file = EncodeSetFile(c);
  if (!file.ok) {
    Fail(file.error);
    return 1;
  }
  // Once more, for what came to be there while the pictures were made.
  if (!OutputAllowed(o)) {
    Fail("nothing written");
    return 1;
  }
  if (!platform::WriteFileAtomic(o.out, file.bytes)) {
    Fail("cannot write " + o.out);
    return 1;
  }
  std::printf("wrote %s: \"%s\", %zu bytes\n", o.out.c_str(), c.Title.c_str(), file.bytes.size());
  return 0;
}

// What info found of the set's images.
struct Findings {
  bool undecodable = false;  // one does not decode, or is missing
  bool damaged = false;      // one decodes only with its damage made up for
};

// "640 bytes 640x360" (the image's own size), "... does not decode" or "... damaged" (as the
// game decodes it at most, refusing damage), or what a length of no bytes or fewer is.
std::string DecodeReport(std::int32_t length,
                         const std::optional<std::vector<std::uint8_t>>& bytes, int minWidth,
                         int minHeight, Findings& findings) {
  const std::string size = std::to_string(length) + " bytes ";
  std::optional<platform::ImageSize> decoded;
  std::string problem;
  if (bytes && platform::DecodeImageAtLeast(*bytes, minWidth, minHeight, &problem,
                                            platform::ImageDamage::Refused))
    decoded = platform::PeekImageSize(*bytes);
  if (decoded) return size + std::to_string(decoded->width) + "x" + std::to_string(decoded->height);
  // Damage is told apart from what does not decode at all by decoding once more, tolerating it.
  if (bytes && platform::DecodeImageAtLeast(*bytes, minWidth, minHeight)) {
    findings.damaged = true;
    return size + "damaged: " + problem;
  }
  findings.undecodable = true;
  if (length == 0) return "0 bytes (none stored)";
  if (length < 0) return "a negative length, " + std::to_string(length);
  return size + (bytes ? "does not decode: " + problem : "missing (outside the file)");
}

int Info(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    Fail("info needs exactly one set file");
    return 2;
  }
  const std::string folder = FolderOf(args[0]), name = BaseName(args[0]);
  if (platform::GetPathKind(args[0]) != platform::PathKind::File) {
    Fail("cannot open " + args[0]);
    return 1;
  }
  std::optional<PuzzleSet> set = ReadSetFile(folder, name);
  if (!set) {
    Fail(args[0] + " is not a puzzle-set file (it does not start with PTRO)");
    return 1;
  }
  std::printf("title: %s\ndate: %s\ninfo: %s\ninfo: %s\nprogress file: %s\n", set->Title.c_str(),
              set->DateText.c_str(), set->InfoText1.c_str(), set->InfoText2.c_str(),
              set->SaveName.c_str());
  Findings findings;
  const std::string path = folder + name;
  for (int i = 0; i < kSetPictureCount; ++i) {
    std::string thumb = DecodeReport(
        set->ThumbnailLength[i],
        ReadSetImageBytes(path, set->ThumbnailOffset[i], set->ThumbnailLength[i]),
        kCheckThumbnailWidth, kCheckThumbnailHeight, findings);
    std::string picture = DecodeReport(set->PictureLength[i], ReadPictureBytes(*set, folder, i),
                                       kCheckBoardWidth, kCheckBoardHeight, findings);
    std::printf("%2d %s thumbnail %s, picture %s\n", i + 1,
                Padded(set->PictureName[i], 40).c_str(), thumb.c_str(), picture.c_str());
  }
  if (findings.undecodable) std::printf("some images do not decode\n");
  if (findings.damaged)
    std::printf("some images are damaged: the game does not show them\n");
  if (findings.undecodable || findings.damaged) return 1;
  std::printf("every image decodes\n");
  return 0;
}

}  // namespace

namespace {

int Run(std::vector<std::string> args) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::fputs(kUsage, args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "create") return Create(args);
  if (command == "info") return Info(args);
  Fail("unknown command " + command);
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // What the libraries throw (no memory for a vector, a path the system cannot convert) ends
  // in a message, not in the runtime's abort.
  try {
    return Run(platform::ProgramArguments(argc, argv));
  } catch (const std::exception& e) {
    Fail(std::string("stopped: ") + e.what());
  } catch (...) {
    Fail("stopped by an unknown failure");
  }
  return 1;
}
