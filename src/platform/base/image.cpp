#include "platform/image.h"

#include <png.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <jerror.h>
#include <zlib.h>

#include "platform/allocation.h"
#include "platform/bmp_reader.h"

#ifdef PICTARO_HAVE_STB_RESIZE
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image_resize.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
#endif

namespace platform {

namespace {

enum class Format { Unknown, Png, Jpeg, Bmp };

Format Recognise(std::span<const std::uint8_t> b) {
  static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) return Format::Png;
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return Format::Jpeg;
  if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return Format::Bmp;
  return Format::Unknown;
}

bool WithinCaps(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width * height <= kMaxImagePixels;
}

// Why a decode gave nothing, with what its words need. Plain data: it crosses libjpeg's
// longjmp.
enum class Refusal {
  None,
  NotDecodable,    // the library could not decode the bytes (its own words in `detail`)
  Damaged,         // decodable only by making up for damage, which was refused (`detail`: how)
  TooManyPixels,   // over kMaxImagePixels
  Implausible,     // more pixels than a file of its size can hold
  TooLargeToHold,  // over kDecodeMemory at the size it would be decoded at
  ScanBudget,      // a JPEG of several scans past its budgets (`detail` says which)
  NoMemory,
};
struct Refused {
  Refusal why = Refusal::None;
  const char* format = "";
  std::int64_t width = 0, height = 0;  // as the header declares
  std::size_t memory = 0;              // what the decode would hold
  char detail[JMSG_LENGTH_MAX] = {};
};

Refused Refuse(Refusal why, const char* format, std::int64_t width = 0, std::int64_t height = 0,
               std::size_t memory = 0) {
  Refused r;
  r.why = why;
  r.format = format;
  r.width = width;
  r.height = height;
  r.memory = memory;
  return r;
}

std::string Megabytes(std::size_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20); }

std::string Describe(const Refused& r, std::size_t fileBytes) {
  const std::string size = std::to_string(r.width) + " x " + std::to_string(r.height) + " pixels";
  const std::string detail = r.detail[0] ? std::string(" (") + r.detail + ")" : std::string();
  switch (r.why) {
    case Refusal::None:
    case Refusal::NotDecodable:
      return r.format[0] ? std::string("a ") + r.format + " that does not decode" + detail
                         : "not a PNG, JPEG or BMP image";
    case Refusal::Damaged:
      return std::string("a ") + r.format + " that is damaged" + detail;
    case Refusal::TooManyPixels:
      return size + ", more than the " + std::to_string(kMaxImagePixels / 1'000'000) +
             " million a picture may have";
    case Refusal::Implausible:
      return "its header claims " + size + ", far more than a " + r.format + " of " +
             std::to_string(fileBytes) + " bytes holds (a damaged or crafted file)";
    case Refusal::TooLargeToHold:
      return size + " take " + Megabytes(r.memory) + " MB to decode " +
             (std::strcmp(r.format, "JPEG") == 0 ? std::string("at the scale needed")
                                                 : std::string("(a ") + r.format +
                                                       " is decoded whole)") +
             ", more than the " + Megabytes(kDecodeMemory) + " MB a decode may take";
    case Refusal::ScanBudget:
      return std::string("a ") + r.format + " whose scans cost far more to decode than any " +
             "photo of its " + std::to_string(fileBytes) + " bytes" + detail;
    case Refusal::NoMemory:
      return "no memory for its " + Megabytes(r.memory) + " MB of pixels";
  }
  return {};
}

void Tell(std::string* problem, const Refused& refused, std::size_t fileBytes) {
  if (problem) *problem = Describe(refused, fileBytes);
}

std::size_t PixelBytes(std::int64_t width, std::int64_t height) {
  return std::size_t(width) * std::size_t(height) * 4;
}

bool WithinWork(std::int64_t work, std::int64_t base, std::int64_t perByte, std::size_t bytes) {
  return work <= base + perByte * std::int64_t(bytes);
}

// ---- The decode memory all threads draw on ---------------------------------------------

struct DecodeMemoryPool {
  std::mutex lock;
  std::condition_variable_any freed;
  std::size_t inUse = 0;
  std::size_t capacity = kDecodeMemory;
};

DecodeMemoryPool& DecodeMemory() {
  static DecodeMemoryPool pool;
  return pool;
}

// Takes `bytes` of the pool, waiting while decodes on other threads hold too much of it. False
// when that alone is more than kDecodeMemory.
bool TakeDecodeMemory(std::size_t bytes) {
  DecodeMemoryPool& pool = DecodeMemory();
  if (bytes > kDecodeMemory) return false;
  pool.lock.lock();
  while (pool.inUse + bytes > pool.capacity) pool.freed.wait(pool.lock);
  pool.inUse += bytes;
  pool.lock.unlock();
  return true;
}

void GiveBackDecodeMemory(std::size_t bytes) {
  if (bytes == 0) return;
  DecodeMemoryPool& pool = DecodeMemory();
  pool.lock.lock();
  pool.inUse -= bytes;
  pool.freed.notify_all();
  pool.lock.unlock();
}

// Decode memory held for the life of one decode that never longjmps.
struct HeldDecodeMemory {
  std::size_t bytes;
  bool held;
  explicit HeldDecodeMemory(std::size_t wanted) : bytes(wanted), held(TakeDecodeMemory(wanted)) {}
  ~HeldDecodeMemory() {
    if (held) GiveBackDecodeMemory(bytes);
  }
  HeldDecodeMemory(const HeldDecodeMemory&) = delete;
  HeldDecodeMemory& operator=(const HeldDecodeMemory&) = delete;
};

// The largest whole factor that keeps width x height at least minWidth x minHeight (0: no
// limit that way); 1 when there is no limit or no such factor.
int WholeFactorAtLeast(int width, int height, int minWidth, int minHeight) {
  int k = INT_MAX;
  if (minWidth > 0) k = std::min(k, width / minWidth);
  if (minHeight > 0) k = std::min(k, height / minHeight);
  return k == INT_MAX || k < 1 ? 1 : k;
}

// The decoded picture shrunk by k (k 1: as it is); nothing when the memory cannot be had.
std::optional<Image> ShrunkBy(Image image, int k, const char* format, std::size_t fileBytes,
                              std::string* problem) {
  if (k <= 1) return image;
  Image small = ShrinkImage(image, image.width / k, image.height / k);
  if (small.rgba.empty()) {
    Tell(problem,
         Refuse(Refusal::NoMemory, format, image.width, image.height,
                PixelBytes(image.width / k, image.height / k)),
         fileBytes);
    return std::nullopt;
  }
  return small;
}

std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}

// ---- PNG: libpng's simplified reader keeps its setjmp inside libpng -------------------

std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
         std::uint32_t(b[at + 2]) << 8 | std::uint32_t(b[at + 3]);
}

// libpng takes memory for a chunk as long as its header says before reading it, so a few
// bytes that claim a chunk of hundreds of megabytes would cost that much. Every chunk before
// the image data, and every chunk whole, must lie within the file; image data cut short is
// left to libpng, which fails on it without taking more.
bool PngChunksFit(std::span<const std::uint8_t> bytes) {
  std::size_t at = 8;  // the signature
  while (at + 8 <= bytes.size()) {
    const std::uint64_t length = Be32(bytes, at);
    const bool imageData = std::memcmp(&bytes[at + 4], "IDAT", 4) == 0;
    if (at + 12 + length > bytes.size()) return imageData;
    if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
    at += std::size_t(12 + length);
  }
  return true;
}

// How a PNG is damaged, in words for a refusal's detail; nothing when every chunk up to IEND
// is whole and passes its checksum. libpng itself only warns of a bad checksum on a chunk it
// can do without, and reads a file cut short after its image data as whole; its other
// warnings are of chunks it corrects or leaves out (a doubtful colour profile, unreadable
// text), over whole pixels.
std::optional<std::string> PngDamage(std::span<const std::uint8_t> bytes) {
  std::size_t at = 8;
  while (at + 8 <= bytes.size()) {
    const std::uint64_t length = Be32(bytes, at);
    const std::string name(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
    if (at + 12 + length > bytes.size()) return "the file is cut short inside its " + name + " chunk";
    const uLong crc = crc32(crc32(0, nullptr, 0), &bytes[at + 4], uInt(length + 4));
    if (crc != Be32(bytes, at + 8 + std::size_t(length)))
      return "its " + name + " chunk fails its checksum";
    if (name == "IEND") return std::nullopt;
    at += std::size_t(12 + length);
  }
  return "the file is cut short before its IEND chunk";
}

bool BeginPng(png_image& png, std::span<const std::uint8_t> bytes) {
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  return PngChunksFit(bytes) &&
         png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) != 0;
}

// What the PNG's decode would cost, checked before any pixel memory is taken; nothing when
// it is within the caps and the budgets.
std::optional<Refused> PngRefusal(const png_image& png, std::span<const std::uint8_t> bytes,
                                  std::size_t memory) {
  const std::int64_t width = png.width, height = png.height;
  // The header was read whole: its last byte, at 28, is the interlace method.
  const std::int64_t passes = bytes[28] == 1 ? 2 : 1;
  if (!WithinWork(width * height * passes, kBaseDecodePixels, kDecodePixelsPerByte,
                  bytes.size()))
    return Refuse(Refusal::Implausible, "PNG", width, height);
  if (!WithinCaps(width, height)) return Refuse(Refusal::TooManyPixels, "PNG", width, height);
  if (memory > kDecodeMemory) return Refuse(Refusal::TooLargeToHold, "PNG", width, height, memory);
  return std::nullopt;
}

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, int minWidth, int minHeight,
                               std::string* problem, ImageDamage damage) {
  if (damage == ImageDamage::Refused) {
    if (std::optional<std::string> how = PngDamage(bytes)) {
      Refused refused = Refuse(Refusal::Damaged, "PNG");
      std::snprintf(refused.detail, sizeof refused.detail, "%s", how->c_str());
      Tell(problem, refused, bytes.size());
      return std::nullopt;
    }
  }
  png_image png;
  if (!BeginPng(png, bytes)) {
    Refused refused = Refuse(Refusal::NotDecodable, "PNG");
    std::snprintf(refused.detail, sizeof refused.detail, "%s",
                  png.message[0] ? png.message : "a chunk longer than the file");
    Tell(problem, refused, bytes.size());
    return std::nullopt;
  }
  const int width = int(png.width), height = int(png.height);
  // Whole, and shrunk when asked: libpng's reader takes the picture in at its full size.
  const int k = WholeFactorAtLeast(width, height, minWidth, minHeight);
  const std::size_t memory =
      PixelBytes(png.width, png.height) + (k > 1 ? PixelBytes(width / k, height / k) : 0);
  if (std::optional<Refused> refused = PngRefusal(png, bytes, memory)) {
    png_image_free(&png);
    Tell(problem, *refused, bytes.size());
    return std::nullopt;
  }
  HeldDecodeMemory held(memory);
  png.format = PNG_FORMAT_RGBA;
  Image image{width, height, {}};
  if (!held.held || !TryResize(image.rgba, PixelBytes(width, height))) {
    png_image_free(&png);
    Tell(problem, Refuse(Refusal::NoMemory, "PNG", width, height, memory), bytes.size());
    return std::nullopt;
  }
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
    Refused refused = Refuse(Refusal::NotDecodable, "PNG");
    std::snprintf(refused.detail, sizeof refused.detail, "%s", png.message);
    png_image_free(&png);
    Tell(problem, refused, bytes.size());
    return std::nullopt;
  }
  return ShrunkBy(std::move(image), k, "PNG", bytes.size(), problem);
}

std::optional<ImageSize> PeekPng(std::span<const std::uint8_t> bytes) {
  png_image png;
  if (!BeginPng(png, bytes)) return std::nullopt;
  ImageSize size{int(png.width), int(png.height)};
  png_image_free(&png);
  return size;
}

// ---- JPEG: libjpeg reports errors by longjmp out of its calls ---------------------------
// The functions that call setjmp keep only plain locals; what they fill lives in the caller,
// so a longjmp never skips a destructor.

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  // Of kDecodeMemory, given back on every way out (volatile: read again after a longjmp).
  volatile std::size_t memoryHeld = 0;
  char message[JMSG_LENGTH_MAX] = {};  // libjpeg's words for the error
  bool refuseDamage = false;
  volatile bool damaged = false;  // the error was a warning of damage, refused
};

void JpegErrorExit(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  info->err->format_message(info, error->message);
  std::longjmp(error->jump, 1);
}
void JpegSilent(j_common_ptr) {}

// libjpeg warns where it makes up for damage (data cut short, a corrupt segment, a marker
// where data should be) and goes on with grey or guessed blocks; refused, the warning ends
// the decode as an error does. An unknown JFIF revision is no damage to the pixels.
void JpegWarning(j_common_ptr info, int level) {
  if (level >= 0) return;  // trace messages
  auto* error = reinterpret_cast<JpegError*>(info->err);
  ++info->err->num_warnings;
  if (!error->refuseDamage || info->err->msg_code == JWRN_JFIF_MAJOR) return;
  error->damaged = true;
  JpegErrorExit(info);
}

// The work of a multi-scan file's scans, counted as libjpeg takes them in: one call per row
// of blocks of the scan under way.
struct JpegWork {
  jpeg_progress_mgr mgr;  // first: libjpeg hands the monitor a pointer to it
  std::int64_t blockVisits = 0;
  std::int64_t maxBlockVisits = 0;
  bool takingScans = false;
  const char* overBudget = nullptr;  // which budget stopped the scans
};

void JpegMonitor(j_common_ptr common) {
  auto* info = reinterpret_cast<j_decompress_ptr>(common);
  auto* work = reinterpret_cast<JpegWork*>(common->progress);
  static_assert(kMaxJpegScans == 100, "the words below name the limit");
  if (info->input_scan_number > kMaxJpegScans) {
    work->overBudget = "more than 100 scans";
    JpegErrorExit(common);
  }
  if (!work->takingScans) return;
  for (int c = 0; c < info->comps_in_scan; ++c) {
    const jpeg_component_info* component = info->cur_comp_info[c];
    work->blockVisits += std::int64_t(component->width_in_blocks) * component->v_samp_factor;
  }
  if (work->blockVisits > work->maxBlockVisits) {
    work->overBudget = "its scans visit its blocks too many times";
    JpegErrorExit(common);
  }
}

// The coefficient arrays libjpeg keeps for a file of several scans, as its coefficient
// controller sizes them.
std::size_t JpegCoefficientBytes(const jpeg_decompress_struct& info) {
  std::size_t total = 0;
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& component = info.comp_info[c];
    auto roundUp = [](std::size_t value, int to) { return (value + to - 1) / to * to; };
    total += roundUp(component.width_in_blocks, component.h_samp_factor) *
             roundUp(component.height_in_blocks, component.v_samp_factor) * sizeof(JBLOCK);
  }
  return total;
}

// libjpeg's own buffers besides the coefficients (sample rows, tables): a few megabytes even
// for the widest picture.
constexpr std::size_t kJpegWorkingMemory = std::size_t(16) << 20;

// What the decoding worker reports; pixels go into the caller's vector.
struct JpegResult {
  bool ok = false;
  int width = 0, height = 0;
  Refused refused;  // when not ok
};

// Every block of every component, as the entropy decoder walks them in a single scan.
std::int64_t JpegBlocks(const jpeg_decompress_struct& info) {
  std::int64_t total = 0;
  for (int c = 0; c < info.num_components; ++c)
    total += std::int64_t(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
  return total;
}

// Told how many top rows of the output are final; the first call (0 rows) comes once the
// output is sized. A plain function and context: JpegRun's longjmp must skip no destructor.
struct JpegProgress {
  void (*rowsDone)(void* context, int width, int height, int rows) = nullptr;
  void* context = nullptr;
};

// minWidth/minHeight 0: full size. peekOnly: header alone.
JpegResult JpegRun(const std::uint8_t* data, std::size_t size, int minWidth, int minHeight,
                   bool peekOnly, std::vector<std::uint8_t>* out,
                   JpegProgress progress = JpegProgress{},
                   ImageDamage damage = ImageDamage::Tolerated) {
  JpegResult result;
  jpeg_decompress_struct info;
  JpegError error;
  JpegWork work;
  // Volatile: read again after a longjmp.
  volatile std::int64_t declaredWidth = 0, declaredHeight = 0;
  std::memset(&work.mgr, 0, sizeof work.mgr);
  info.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = JpegErrorExit;
  error.mgr.output_message = JpegSilent;
  error.mgr.emit_message = JpegWarning;
  error.refuseDamage = damage == ImageDamage::Refused;
  jpeg_create_decompress(&info);
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    GiveBackDecodeMemory(error.memoryHeld);
    result.refused = Refuse(work.overBudget ? Refusal::ScanBudget
                            : error.damaged ? Refusal::Damaged
                                            : Refusal::NotDecodable,
                            "JPEG", declaredWidth, declaredHeight);
    std::snprintf(result.refused.detail, sizeof result.refused.detail, "%s",
                  work.overBudget ? work.overBudget : error.message);
    return result;
  }
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  declaredWidth = info.image_width;
  declaredHeight = info.image_height;
  // A file must hold at least a bit for each block (its DC code) in a single scan, so a few
  // bytes that claim a vast picture are refused before any of it is decoded.
  const bool plausible =
      WithinWork(JpegBlocks(info), kBaseJpegBlockVisits, kJpegBlockVisitsPerByte, size);
  if (!peekOnly && (!plausible || !WithinCaps(declaredWidth, declaredHeight))) {
    result.refused = Refuse(plausible ? Refusal::TooManyPixels : Refusal::Implausible, "JPEG",
                            declaredWidth, declaredHeight);
    jpeg_destroy_decompress(&info);
    return result;
  }
  if (peekOnly) {
    result.ok = true;
    result.width = int(info.image_width);
    result.height = int(info.image_height);
    jpeg_destroy_decompress(&info);
    return result;
  }
  bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  // The smallest DCT scale (M/8) that still gives at least the asked size.
  info.scale_denom = 8;
  info.scale_num = 8;
  // Smoothing guesses at coefficients a progressive file never sent: work for a damaged file.
  info.do_block_smoothing = FALSE;
  if (minWidth > 0 || minHeight > 0) {
    for (unsigned m = 1; m <= 8; ++m) {
      info.scale_num = m;
      jpeg_calc_output_dimensions(&info);
      if (int(info.output_width) >= minWidth && int(info.output_height) >= minHeight) break;
    }
  }
  jpeg_calc_output_dimensions(&info);
  const std::size_t width = info.output_width, height = info.output_height;
  // A file of several scans keeps every coefficient until the last scan is in.
  const std::size_t coefficients = jpeg_has_multiple_scans(&info) ? JpegCoefficientBytes(info) : 0;
  if (!WithinWork(std::int64_t(coefficients), kBaseJpegKeptBytes, kJpegKeptBytesPerByte,
                  size)) {
    result.refused = Refuse(Refusal::ScanBudget, "JPEG", declaredWidth, declaredHeight);
    std::snprintf(result.refused.detail, sizeof result.refused.detail,
                  "its coefficients would take %zu MB", (coefficients >> 20) + 1);
    jpeg_destroy_decompress(&info);
    return result;
  }
  if (!TakeDecodeMemory(coefficients + PixelBytes(width, height))) {
    result.refused = Refuse(Refusal::TooLargeToHold, "JPEG", declaredWidth, declaredHeight,
                            coefficients + PixelBytes(width, height));
    jpeg_destroy_decompress(&info);
    return result;
  }
  error.memoryHeld = coefficients + PixelBytes(width, height);
  // libjpeg fails its coefficient arrays rather than outgrow what was taken.
  info.mem->max_memory_to_use = long(coefficients + kJpegWorkingMemory);
  work.mgr.progress_monitor = JpegMonitor;
  work.maxBlockVisits = kBaseJpegBlockVisits + kJpegBlockVisitsPerByte * std::int64_t(size);
  info.progress = &work.mgr;
  work.takingScans = true;  // a file of several scans takes them all in here
  jpeg_start_decompress(&info);
  work.takingScans = false;
  // Every row is written below, so pixels of the right size handed in are taken as they are:
  // filling them first would cost a pass over the whole picture.
  if (out->size() != PixelBytes(width, height)) out->clear();
  if (!TryResize(*out, PixelBytes(width, height), std::uint8_t(0))) {
    jpeg_destroy_decompress(&info);
    GiveBackDecodeMemory(error.memoryHeld);
    result.refused = Refuse(Refusal::NoMemory, "JPEG", declaredWidth, declaredHeight,
                            PixelBytes(width, height));
    return result;
  }
  if (progress.rowsDone) progress.rowsDone(progress.context, int(width), int(height), 0);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out->data() + std::size_t(info.output_scanline) * width * 4;
    jpeg_read_scanlines(&info, &row, 1);
    // CMYK rows are converted after the whole decode, so they are final only then.
    if (progress.rowsDone && !cmyk && info.output_scanline % 16 == 0)
      progress.rowsDone(progress.context, int(width), int(height), int(info.output_scanline));
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  GiveBackDecodeMemory(error.memoryHeld);
  if (cmyk) {
    // Adobe writes CMYK inverted; each pixel is converted in place.
    for (std::size_t i = 0; i < out->size(); i += 4) {
      std::uint8_t* p = out->data() + i;
      unsigned k = p[3];
      p[0] = std::uint8_t(p[0] * k / 255);
      p[1] = std::uint8_t(p[1] * k / 255);
      p[2] = std::uint8_t(p[2] * k / 255);
      p[3] = 255;
    }
  }
  result.ok = true;
  result.width = int(width);
  result.height = int(height);
  return result;
}

std::optional<Image> DecodeJpeg(std::span<const std::uint8_t> bytes, int minWidth, int minHeight,
                                std::string* problem, ImageDamage damage) {
  Image image;
  JpegResult r = JpegRun(bytes.data(), bytes.size(), minWidth, minHeight, false, &image.rgba,
                         JpegProgress{}, damage);
  if (!r.ok) {
    Tell(problem, r.refused, bytes.size());
    return std::nullopt;
  }
  image.width = r.width;
  image.height = r.height;
  return image;
}

// ---- JPEG on a second thread, the rows handed to the caller as they are done -----------

struct JpegJob {
  std::span<const std::uint8_t> bytes;
  int minWidth = 0, minHeight = 0;
  ImageDamage damage = ImageDamage::Tolerated;
  // The worker fills the pixels (sized before the first rows are published); only this
  // thread sets the image's width and height, from the published ones.
  Image image;
  std::mutex lock;
  std::condition_variable_any changed;
  int width = 0, height = 0, rows = 0;
  bool finished = false, ok = false;
  Refused refused;
};

void PublishRows(void* context, int width, int height, int rows) {
  auto* job = static_cast<JpegJob*>(context);
  job->lock.lock();
  job->width = width;
  job->height = height;
  job->rows = rows;
  job->changed.notify_one();
  job->lock.unlock();
}

void JpegWorker(void* context) {
  auto* job = static_cast<JpegJob*>(context);
  std::vector<std::uint8_t>* out = &job->image.rgba;
  JpegResult r = JpegRun(job->bytes.data(), job->bytes.size(), job->minWidth, job->minHeight,
                         false, out, JpegProgress{PublishRows, job}, job->damage);
  job->lock.lock();
  job->ok = r.ok;
  job->refused = r.refused;
  if (r.ok) {
    job->width = r.width;
    job->height = r.height;
    job->rows = r.height;
  }
  job->finished = true;
  job->changed.notify_one();
  job->lock.unlock();
}

// The caller's rows are taken on this thread while the worker decodes the ones below them.
std::optional<Image> DecodeJpegInRows(std::span<const std::uint8_t> bytes, int minWidth,
                                      int minHeight, const RowsReady& rowsReady,
                                      std::string* problem, std::vector<std::uint8_t> reuse,
                                      ImageDamage damage) {
  JpegJob job;
  job.damage = damage;
  job.image.rgba = std::move(reuse);
  job.bytes = bytes;
  job.minWidth = minWidth;
  job.minHeight = minHeight;
  std::thread worker;
  try {
    worker = std::thread(JpegWorker, &job);
  } catch (const std::system_error&) {
    // No thread to be had: the picture is decoded here, in one piece.
  }
  if (!worker.joinable()) {
    std::optional<Image> image = DecodeJpeg(bytes, minWidth, minHeight, problem, damage);
    if (image) rowsReady(*image, image->height);
    return image;
  }
  int handed = 0;
  for (;;) {
    job.lock.lock();
    while (job.rows == handed && !job.finished) job.changed.wait(job.lock);
    const int rows = job.rows;
    const bool finished = job.finished, ok = job.ok;
    job.image.width = job.width;
    job.image.height = job.height;
    job.lock.unlock();
    if (rows > handed && (!finished || ok)) {
      rowsReady(job.image, rows);
      handed = rows;
    }
    if (finished) break;
  }
  worker.join();
  if (!job.ok) {
    Tell(problem, job.refused, bytes.size());
    return std::nullopt;
  }
  return std::move(job.image);
}

// ---- BMP: the size is checked from the header before the reader allocates ---------------

std::optional<ImageSize> PeekBmp(std::span<const std::uint8_t> b) {
  if (b.size() < 26) return std::nullopt;
  std::uint32_t infoSize = Le32(b, 14);
  std::int64_t width, height;
  if (infoSize == 12) {
    // The core header's sizes are unsigned and its rows bottom-up, as the reader takes them; a
    // width past 32767 is refused as it always was.
    width = std::int16_t(b[18] | b[19] << 8);
    height = b[20] | b[21] << 8;
  } else if (infoSize >= 40) {
    width = std::int32_t(Le32(b, 18));
    height = std::int32_t(Le32(b, 22));
  } else {
    return std::nullopt;
  }
  if (height < 0) height = -height;  // top-down rows
  if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return std::nullopt;
  return ImageSize{int(width), int(height)};
}

std::optional<Image> DecodeBmp(std::span<const std::uint8_t> bytes, int minWidth, int minHeight,
                               std::string* problem) {
  auto size = PeekBmp(bytes);
  if (!size) {
    Tell(problem, Refuse(Refusal::NotDecodable, "BMP"), bytes.size());
    return std::nullopt;
  }
  const std::int64_t width = size->width, height = size->height;
  // The file's pixels as they are stored, copied into the picture.
  const int k = WholeFactorAtLeast(size->width, size->height, minWidth, minHeight);
  const std::size_t memory = BmpPixelBytes(bytes, size->width, size->height) +
                             PixelBytes(width, height) +
                             (k > 1 ? PixelBytes(width / k, height / k) : 0);
  std::optional<Refused> refused;
  if (!WithinWork(width * height, kBaseDecodePixels, kDecodePixelsPerByte, bytes.size()))
    refused = Refuse(Refusal::Implausible, "BMP", width, height);
  else if (!WithinCaps(width, height))
    refused = Refuse(Refusal::TooManyPixels, "BMP", width, height);
  else if (memory > kDecodeMemory)
    refused = Refuse(Refusal::TooLargeToHold, "BMP", width, height, memory);
  if (refused) {
    Tell(problem, *refused, bytes.size());
    return std::nullopt;
  }
  HeldDecodeMemory held(memory);
  Image image;
  const char* error = "";
  bool noMemory = false;
  if (!held.held || !ReadBmp(bytes, image, error, noMemory)) {
    if (!held.held || noMemory) {
      Tell(problem, Refuse(Refusal::NoMemory, "BMP", width, height, memory), bytes.size());
      return std::nullopt;
    }
    Refused undecodable = Refuse(Refusal::NotDecodable, "BMP");
    std::snprintf(undecodable.detail, sizeof undecodable.detail, "%s", error);
    Tell(problem, undecodable, bytes.size());
    return std::nullopt;
  }
  return ShrunkBy(std::move(image), k, "BMP", bytes.size(), problem);
}

// ---- Resizing -----------------------------------------------------------------------------

// (sum + area / 2) / area for the sums of `area` pixel values (each at most 255), by a
// multiplication: exact while area is at most 65536, since then sum + area / 2 < 2^40 / area
// (for larger areas, a plain division).
struct RoundedDivider {
  std::uint64_t area, magic;
  explicit RoundedDivider(std::uint64_t a)
      : area(a), magic(a > 0 && a <= 65536 ? (std::uint64_t(1) << 40) / a + 1 : 0) {}
  std::uint64_t operator()(std::uint64_t sum) const {
    const std::uint64_t n = sum + area / 2;
    return magic ? (n * magic) >> 40 : n / area;
  }
};

#ifndef PICTARO_HAVE_STB_RESIZE
// Separable triangle filter, widened by the scale factor when shrinking, on premultiplied
// alpha so transparent pixels do not bleed their colour into the edges.
void ResizeAxis(const float* in, int inLen, int count, std::ptrdiff_t inStride,
                std::ptrdiff_t inStep, float* out, int outLen, std::ptrdiff_t outStride,
                std::ptrdiff_t outStep) {
  float scale = float(inLen) / float(outLen);
  float support = scale > 1.0f ? scale : 1.0f;
  std::vector<float> weights;
  for (int o = 0; o < outLen; ++o) {
    float centre = (o + 0.5f) * scale - 0.5f;
    int first = int(std::floor(centre - support)) + 1;
    int last = int(std::floor(centre + support));
    weights.clear();
    float total = 0;
    for (int i = first; i <= last; ++i) {
      float w = 1.0f - std::fabs(float(i) - centre) / support;
      weights.push_back(w > 0 ? w : 0);
      total += weights.back();
    }
    for (int n = 0; n < count; ++n) {
      float acc[4] = {0, 0, 0, 0};
      for (int i = first; i <= last; ++i) {
        int c = i < 0 ? 0 : (i >= inLen ? inLen - 1 : i);
        const float* p = in + n * inStride + c * inStep;
        float w = weights[std::size_t(i - first)];
        for (int k = 0; k < 4; ++k) acc[k] += p[k] * w;
      }
      float* q = out + n * outStride + o * outStep;
      for (int k = 0; k < 4; ++k) q[k] = total > 0 ? acc[k] / total : 0;
    }
  }
}
#endif

}  // namespace

void SetDecodeMemory(std::size_t bytes) {
  DecodeMemoryPool& pool = DecodeMemory();
  pool.lock.lock();
  pool.capacity = std::max(bytes, kDecodeMemory);
  pool.freed.notify_all();
  pool.lock.unlock();
}

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::string* problem,
                                 ImageDamage damage) {
  return DecodeImageAtLeast(bytes, 0, 0, problem, damage);
}

std::optional<Image> DecodeImageAtLeast(std::span<const std::uint8_t> bytes, int minWidth,
                                        int minHeight, std::string* problem, ImageDamage damage) {
  switch (Recognise(bytes)) {
    case Format::Png: return DecodePng(bytes, minWidth, minHeight, problem, damage);
    case Format::Jpeg: return DecodeJpeg(bytes, minWidth, minHeight, problem, damage);
    case Format::Bmp: return DecodeBmp(bytes, minWidth, minHeight, problem);
    case Format::Unknown: break;
  }
  Tell(problem, Refused{}, bytes.size());
  return std::nullopt;
}

std::optional<Image> DecodeImageAtLeastInRows(std::span<const std::uint8_t> bytes, int minWidth,
                                              int minHeight, const RowsReady& rowsReady,
                                              std::string* problem,
                                              std::vector<std::uint8_t> reuse,
                                              ImageDamage damage) {
  if (Recognise(bytes) == Format::Jpeg)
    return DecodeJpegInRows(bytes, minWidth, minHeight, rowsReady, problem, std::move(reuse),
                            damage);
  std::optional<Image> image = DecodeImageAtLeast(bytes, minWidth, minHeight, problem, damage);
  if (image) rowsReady(*image, image->height);
  return image;
}

std::optional<ImageSize> PeekImageSize(std::span<const std::uint8_t> bytes) {
  switch (Recognise(bytes)) {
    case Format::Png: return PeekPng(bytes);
    case Format::Jpeg: {
      JpegResult r = JpegRun(bytes.data(), bytes.size(), 0, 0, true, nullptr);
      if (!r.ok) return std::nullopt;
      return ImageSize{r.width, r.height};
    }
    case Format::Bmp: return PeekBmp(bytes);
    case Format::Unknown: break;
  }
  return std::nullopt;
}

Image ResizeImage(const Image& image, int width, int height) {
  Image out;
  if (width <= 0 || height <= 0 || image.width <= 0 || image.height <= 0) return out;
  if (!TryResize(out.rgba, PixelBytes(width, height), std::uint8_t(0))) return out;
  out.width = width;
  out.height = height;
  if (width == image.width && height == image.height) {
    std::copy(image.rgba.begin(), image.rgba.end(), out.rgba.begin());
    return out;
  }
#ifdef PICTARO_HAVE_STB_RESIZE
  // With an alpha channel stb weights colour by alpha, so transparent edges keep their colour;
  // an opaque picture (every photo) skips that work.
  bool opaque = true;
  for (std::size_t i = 3; i < image.rgba.size() && opaque; i += 4) opaque = image.rgba[i] == 255;
  // stb's working buffers come from malloc; without them there is no picture.
  if (!stbir_resize_uint8_generic(image.rgba.data(), image.width, image.height, 0,
                                  out.rgba.data(), width, height, 0, 4,
                                  opaque ? STBIR_ALPHA_CHANNEL_NONE : 3, 0, STBIR_EDGE_CLAMP,
                                  STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR, nullptr))
    return Image{};
#else
  std::size_t inPixels = std::size_t(image.width) * image.height;
  std::vector<float> src, rows, dst;
  if (!TryResize(src, inPixels * 4) || !TryResize(rows, std::size_t(width) * image.height * 4) ||
      !TryResize(dst, std::size_t(width) * height * 4))
    return Image{};
  for (std::size_t i = 0; i < inPixels; ++i) {
    float a = image.rgba[i * 4 + 3] / 255.0f;
    for (int k = 0; k < 3; ++k) src[i * 4 + k] = image.rgba[i * 4 + k] * a;
    src[i * 4 + 3] = a;
  }
  ResizeAxis(src.data(), image.width, image.height, std::ptrdiff_t(image.width) * 4, 4,
             rows.data(), width, std::ptrdiff_t(width) * 4, 4);
  ResizeAxis(rows.data(), image.height, width, 4, std::ptrdiff_t(width) * 4, dst.data(), height,
             4, std::ptrdiff_t(width) * 4);
  for (std::size_t i = 0; i < std::size_t(width) * height; ++i) {
    float a = dst[i * 4 + 3];
    for (int k = 0; k < 3; ++k) {
      float v = a > 0 ? dst[i * 4 + k] / a : 0;
      out.rgba[i * 4 + k] = std::uint8_t(std::clamp(v + 0.5f, 0.0f, 255.0f));
    }
    out.rgba[i * 4 + 3] = std::uint8_t(std::clamp(a * 255.0f + 0.5f, 0.0f, 255.0f));
  }
#endif
  return out;
}

Image ShrinkImageRows(const Image& image, int width, int height, int fromRow, int toRow) {
  if (width <= 0 || height <= 0 || width > image.width || height > image.height ||
      fromRow < 0 || toRow > height || fromRow >= toRow)
    return Image{};
  Image out{width, toRow - fromRow, {}};
  if (!TryResize(out.rgba, PixelBytes(out.width, out.height))) return Image{};
  const std::size_t stride = std::size_t(image.width) * 4;
  // Bounds in locals: a byte store may alias out.width, which would otherwise be reloaded on
  // every step and keep the loops from being vectorised (2.5 times slower).
  const int outWidth = out.width, outHeight = out.height;
  if (image.width == 2 * width && image.height == 2 * height) {
    // The usual case (a picture decoded at twice the preview), kept tight.
    const std::uint8_t* first = image.rgba.data() + std::size_t(fromRow) * 2 * stride;
    for (int y = 0; y < outHeight; ++y) {
      std::uint8_t* dst = &out.rgba[std::size_t(y) * outWidth * 4];
      const std::uint8_t* a = first + std::size_t(y) * 2 * stride;
      const std::uint8_t* b = a + stride;
      for (int i = 0; i < outWidth * 4; i += 4) {
        for (int c = 0; c < 4; ++c) {
          dst[i + c] = std::uint8_t((a[2 * i + c] + a[2 * i + 4 + c] + b[2 * i + c] +
                                     b[2 * i + 4 + c] + 2) >> 2);
        }
      }
    }
    return out;
  }
  // Output pixel x covers source columns x * W / width up to (x + 1) * W / width, and the
  // same for rows: every source pixel counts once, a whole-number shrink in equal blocks.
  // Each output row first adds up its source rows (one sum per source channel, a loop the
  // compiler vectorises) and runs along those sums (prefix[i]: the columns before i), so that
  // each output pixel is one difference of two prefixes. The prefixes wrap around 2^32, and a
  // difference is still exact while a block's sum is below it (up to 65536 pixels a block).
  std::vector<int> columns;
  std::vector<std::uint32_t> sums, prefix;
  if (!TryResize(columns, std::size_t(width) + 1) || !TryResize(sums, stride) ||
      !TryResize(prefix, stride + 4))
    return Image{};
  for (int x = 0; x <= width; ++x) columns[x] = int(std::int64_t(x) * image.width / width);
  // Columns are image.width / width or one more wide.
  const int narrow = image.width / width;
  for (int y = 0; y < outHeight; ++y) {
    const int top = int(std::int64_t(fromRow + y) * image.height / height);
    const int bottom = int(std::int64_t(fromRow + y + 1) * image.height / height);
    std::uint32_t* rowSums = sums.data();
    const std::uint8_t* first = image.rgba.data() + std::size_t(top) * stride;
    for (std::size_t i = 0; i < stride; ++i) rowSums[i] = first[i];
    for (int sy = top + 1; sy < bottom; ++sy) {
      const std::uint8_t* src = image.rgba.data() + std::size_t(sy) * stride;
      for (std::size_t i = 0; i < stride; ++i) rowSums[i] += src[i];
    }
    const RoundedDivider dividers[2] = {RoundedDivider(std::uint64_t(narrow) * (bottom - top)),
                                        RoundedDivider(std::uint64_t(narrow + 1) * (bottom - top))};
    std::uint8_t* dst = &out.rgba[std::size_t(y) * outWidth * 4];
    if (dividers[1].area <= 65536) {
      std::uint32_t* runs = prefix.data();
      runs[0] = runs[1] = runs[2] = runs[3] = 0;
      for (std::size_t i = 0; i < stride; i += 4) {
        for (int c = 0; c < 4; ++c) runs[i + 4 + c] = runs[i + c] + rowSums[i + c];
      }
      for (int x = 0; x < outWidth; ++x) {
        const std::uint32_t* left = runs + std::size_t(columns[x]) * 4;
        const std::uint32_t* right = runs + std::size_t(columns[x + 1]) * 4;
        const RoundedDivider& divider = dividers[columns[x + 1] - columns[x] > narrow];
        for (int c = 0; c < 4; ++c) dst[x * 4 + c] = std::uint8_t(divider(right[c] - left[c]));
      }
      continue;
    }
    for (int x = 0; x < outWidth; ++x) {
      std::uint64_t sum[4] = {0, 0, 0, 0};
      for (int sx = columns[x]; sx < columns[x + 1]; ++sx) {
        for (int c = 0; c < 4; ++c) sum[c] += rowSums[std::size_t(sx) * 4 + c];
      }
      const RoundedDivider& divider = dividers[columns[x + 1] - columns[x] > narrow];
      for (int c = 0; c < 4; ++c) dst[x * 4 + c] = std::uint8_t(divider(sum[c]));
    }
  }
  return out;
}

Image ShrinkImage(const Image& image, int width, int height) {
  return ShrinkImageRows(image, width, height, 0, height);
}

namespace {

// The orientation entry of an Exif segment's first image directory (the TIFF header after
// "Exif\0\0", in either byte order); nothing when it has none or is not well formed.
std::optional<int> ExifOrientation(std::span<const std::uint8_t> segment) {
  static constexpr std::uint8_t kExif[] = {'E', 'x', 'i', 'f', 0, 0};
  if (segment.size() < sizeof kExif + 8 || !std::equal(kExif, kExif + 6, segment.begin()))
    return std::nullopt;
  const std::span<const std::uint8_t> tiff = segment.subspan(6);
  const bool little = tiff[0] == 'I' && tiff[1] == 'I';
  if (!little && !(tiff[0] == 'M' && tiff[1] == 'M')) return std::nullopt;
  auto u16 = [&](std::uint64_t at) {
    return little ? std::uint32_t(tiff[at]) | std::uint32_t(tiff[at + 1]) << 8
                  : std::uint32_t(tiff[at]) << 8 | std::uint32_t(tiff[at + 1]);
  };
  auto u32 = [&](std::uint64_t at) {
    return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
  };
  if (u16(2) != 42) return std::nullopt;
  const std::uint64_t directory = u32(4);
  if (directory + 2 > tiff.size()) return std::nullopt;
  const std::uint32_t entries = u16(directory);
  for (std::uint32_t i = 0; i < entries; ++i) {
    const std::uint64_t entry = directory + 2 + std::uint64_t(i) * 12;
    if (entry + 12 > tiff.size()) return std::nullopt;
    if (u16(entry) != 0x0112) continue;
    // One SHORT (type 3), held in the entry itself.
    const std::uint32_t value = u16(entry + 8);
    if (u16(entry + 2) != 3 || u32(entry + 4) != 1 || value < 1 || value > 8) return std::nullopt;
    return int(value);
  }
  return std::nullopt;
}

}  // namespace

int JpegOrientation(std::span<const std::uint8_t> bytes) {
  if (Recognise(bytes) != Format::Jpeg) return 1;
  // The segments before the first scan; each but the markers without a length says how long it
  // is. The Exif one is an APP1.
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return 1;
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // a fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      at += 2;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return 1;  // the scan or the end: no Exif
    const std::size_t length = std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
    if (length < 2 || length > bytes.size() - at - 2) return 1;
    if (marker == 0xE1) {
      if (std::optional<int> orientation = ExifOrientation(bytes.subspan(at + 4, length - 2)))
        return *orientation;
    }
    at += 2 + length;
  }
  return 1;
}

Image OrientImage(const Image& image, int orientation) {
  if (orientation < 2 || orientation > 8) return image;
  const bool swaps = orientation >= 5;
  const int width = swaps ? image.height : image.width;
  const int height = swaps ? image.width : image.height;
  Image out{width, height, {}};
  if (!TryResize(out.rgba, PixelBytes(width, height))) return Image{};
  const int right = image.width - 1, bottom = image.height - 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The stored pixel that shows at (x, y) once upright.
      int sx = x, sy = y;
      switch (orientation) {
        case 2: sx = right - x; break;
        case 3: sx = right - x; sy = bottom - y; break;
        case 4: sy = bottom - y; break;
        case 5: sx = y; sy = x; break;
        case 6: sx = y; sy = bottom - x; break;
        case 7: sx = right - y; sy = bottom - x; break;
        case 8: sx = right - y; sy = x; break;
      }
      const std::uint8_t* from = &image.rgba[(std::size_t(sy) * image.width + sx) * 4];
      std::copy(from, from + 4, &out.rgba[(std::size_t(y) * width + x) * 4]);
    }
  }
  return out;
}

std::vector<std::uint8_t> EncodeBmp32(const Image& image) {
  const std::uint32_t rowBytes = std::uint32_t(image.width) * 4;
  const std::uint32_t pixelBytes = rowBytes * std::uint32_t(image.height);
  const std::uint32_t offset = 14 + 40;
  std::vector<std::uint8_t> out;
  if (!TryResize(out, std::size_t(offset) + pixelBytes, std::uint8_t(0))) return {};
  auto put16 = [&](std::size_t at, std::uint32_t v) {
    out[at] = std::uint8_t(v);
    out[at + 1] = std::uint8_t(v >> 8);
  };
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, offset + pixelBytes);
  put32(10, offset);
  put32(14, 40);
  put32(18, std::uint32_t(image.width));
  put32(22, std::uint32_t(image.height));  // positive: rows bottom-up
  put16(26, 1);                            // planes
  put16(28, 32);                           // bits per pixel
  put32(30, 0);                            // BI_RGB
  put32(34, pixelBytes);
  put32(38, 2835);  // 72 dpi
  put32(42, 2835);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* src = image.rgba.data() + std::size_t(image.height - 1 - y) * rowBytes;
    std::uint8_t* dst = out.data() + offset + std::size_t(y) * rowBytes;
    for (int x = 0; x < image.width; ++x) {
      dst[x * 4 + 0] = src[x * 4 + 2];
      dst[x * 4 + 1] = src[x * 4 + 1];
      dst[x * 4 + 2] = src[x * 4 + 0];
      dst[x * 4 + 3] = src[x * 4 + 3];
    }
  }
  return out;
}

namespace {

// Compressed bytes come back in a buffer libjpeg allocated with malloc.
bool JpegCompress(int width, int height, const RowSource* rows, std::uint8_t* rowBuffer,
                  int quality, bool progressive, unsigned char** buffer, unsigned long* size) {
  jpeg_compress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = JpegErrorExit;
  error.mgr.output_message = JpegSilent;
  jpeg_create_compress(&info);
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>((*rows)(int(info.next_scanline), rowBuffer));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality, bool progressive) {
  const std::size_t stride = std::size_t(image.width) * 4;
  return EncodeJpegRows(
      image.width, image.height,
      [&](int y, std::uint8_t*) { return image.rgba.data() + std::size_t(y) * stride; }, quality,
      progressive);
}

std::vector<std::uint8_t> EncodeJpegRows(int width, int height, const RowSource& rows,
                                         int quality, bool progressive) {
  if (width <= 0 || height <= 0) return {};
  std::vector<std::uint8_t> rowBuffer;
  if (!TryResize(rowBuffer, std::size_t(width) * 4)) return {};
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  bool ok = JpegCompress(width, height, &rows, rowBuffer.data(), quality, progressive, &buffer,
                         &size);
  std::vector<std::uint8_t> out;
  if (ok && buffer && TryResize(out, size)) std::memcpy(out.data(), buffer, size);
  std::free(buffer);
  return out;
}

}  // namespace platform
