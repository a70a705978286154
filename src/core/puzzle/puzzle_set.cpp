/*
 * Turns the bytes of a set file into a PuzzleSet and a SetFileContents back into such bytes.
 * ReadSetFile parses the header field by field from one moving read position, then converts the
 * lengths found there into file offsets; image bytes are fetched later, by offset and length,
 * straight from the file. EncodeSetFile checks texts and image sizes before it appends a single
 * byte, then writes the fields in the order in which ParseSetHeader consumes them. The two orders
 * must therefore change together.
 */
#include "puzzle/puzzle_set.h"

#include <algorithm>

#include "localisation/utf8.h"
#include "platform/files.h"
#include "platform/image.h"

namespace {

// The first character sits in the lowest byte because ReadLittleEndian puts the first byte read
// there: "PTRO" is 0x4F525450.
constexpr std::uint32_t kMagic = 'P' | ('T' << 8) | ('R' << 16) | (std::uint32_t('O') << 24);
constexpr std::uint32_t kReplacement = 0xFFFD;

// A read position over the first bytes of a file; reads past the end give 0 and leave the
// position at the end, as reads from a short file do.
struct ByteReader {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
};

// A value cut off by the end reads as 0 as a whole, never as its first bytes. pos never passes the
// size, so the subtraction cannot wrap; size may be at most 4.
std::uint32_t ReadLittleEndian(ByteReader& r, std::size_t size) {
  if (r.bytes.size() - r.pos < size) {
    r.pos = r.bytes.size();
    return 0;
  }
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= std::uint32_t(r.bytes[r.pos + i]) << (8 * i);
  r.pos += size;
  return value;
}

std::int8_t ReadInt8(ByteReader& r) { return static_cast<std::int8_t>(ReadLittleEndian(r, 1)); }
std::int16_t ReadInt16(ByteReader& r) {
  return static_cast<std::int16_t>(ReadLittleEndian(r, 2));
}
std::int32_t ReadInt32(ByteReader& r) {
  return static_cast<std::int32_t>(ReadLittleEndian(r, 4));
}

bool IsHighSurrogate(std::uint32_t u) { return u >= 0xD800 && u < 0xDC00; }
bool IsLowSurrogate(std::uint32_t u) { return u >= 0xDC00 && u < 0xE000; }

// Joins surrogate pairs and replaces a lone half by U+FFFD, so a broken field still gives valid
// UTF-8. D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
std::string Utf16ToUtf8(const std::vector<std::uint16_t>& units) {
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    std::uint32_t u = units[i];
    if (IsHighSurrogate(u) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

// At most `units` code units, stopping early at U+0000, U+000A or U+000D (consumed; a U+000A
// right after a U+000D is consumed too); trailing spaces removed, leading ones kept.
std::string ReadTextField(ByteReader& r, int units) {
  // The read position stays right behind the terminator and does not skip to the field's full
  // width, so the next field starts there. Past the end of the bytes a unit reads as 0, which ends
  // the loop.
  std::vector<std::uint16_t> text;
  for (int i = 0; i < units; ++i) {
    std::uint16_t u = static_cast<std::uint16_t>(ReadLittleEndian(r, 2));
    if (u == 0x0000 || u == 0x000A) break;
    if (u == 0x000D) {
      // Looks ahead on a copy: a unit other than U+000A already belongs to the next field and must
      // stay unread.
      ByteReader peek = r;
      if (ReadLittleEndian(peek, 2) == 0x000A) r = peek;
      break;
    }
    text.push_back(u);
  }
  while (!text.empty() && text.back() == 0x0020) text.pop_back();
  return Utf16ToUtf8(text);
}

// UTF-8 to UTF-16 code units; nothing when the bytes are not UTF-8.
std::optional<std::vector<std::uint16_t>> Utf8ToUtf16(const std::string& utf8) {
  std::vector<std::uint16_t> units;
  std::size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // Number of continuation bytes the lead byte announces; -1 for a byte that cannot start a
    // character, such as a stray continuation byte.
    int extra = c < 0x80            ? 0
                : (c & 0xE0) == 0xC0 ? 1
                : (c & 0xF0) == 0xE0 ? 2
                : (c & 0xF8) == 0xF0 ? 3
                                     : -1;
    if (extra < 0 || utf8.size() - i <= static_cast<std::size_t>(extra)) return std::nullopt;
    // The mask keeps the lead byte's payload bits, 0x0F for a three-byte character. E2 82 AC gives
    // 2, then 0x82, then 0x20AC.
    std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (next & 0x3F);
    }
    // The smallest code point that needs each length. Overlong forms are refused: C0 80 would
    // decode to 0, which is below 0x80.
    static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))
      return std::nullopt;
    if (cp >= 0x10000) {
      units.push_back(static_cast<std::uint16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<std::uint16_t>(cp));
    }
    i += extra + 1;
  }
  return units;
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Padded with spaces to the full width; the text was checked by TextFieldProblem.
void PutTextField(std::vector<std::uint8_t>& out, const std::string& utf8, int units) {
  // The resize would also cut a text that is too long, and bad UTF-8 would become a field of
  // spaces, hence the check beforehand. The full width is needed because a padded field has no
  // terminator: the reader stops only after `units` units.
  std::vector<std::uint16_t> text = Utf8ToUtf16(utf8).value_or(std::vector<std::uint16_t>());
  text.resize(units, 0x0020);
  for (std::uint16_t u : text) PutLittleEndian(out, u, 2);
}

}  // namespace

PuzzleSet* CurrentSet(PuzzleSetList& list) {
  // Also covers an empty list, where index 0 is already out of range.
  if (list.CurrentSetIndex < 0 || list.CurrentSetIndex >= int(list.Sets.size())) return nullptr;
  return &list.Sets[list.CurrentSetIndex];
}

const PuzzleSet* CurrentSet(const PuzzleSetList& list) {
  // Casting const away is harmless here: the other overload only indexes the list, and its result
  // becomes const again on return.
  return CurrentSet(const_cast<PuzzleSetList&>(list));
}

std::string SaveNameFor(const std::string& fileName) {
  // Only the last dot counts: "a.b.ptro" gives "a.b.save". A name without a dot just gets the
  // suffix.
  std::size_t dot = fileName.rfind('.');
  return (dot == std::string::npos ? fileName : fileName.substr(0, dot)) + kSaveFileSuffix;
}

// With every text at full width the position ends at 9 (magic, header byte, date) + 3 * 64 + 16 *
// 128 + 2 * 16 * 4 = 2377, which is kSetHeaderSize.
std::optional<std::size_t> ParseSetHeader(std::span<const std::uint8_t> bytes, PuzzleSet& set) {
  ByteReader r{bytes};
  // Fewer than four bytes read as 0 and fail here too, before anything in `set` is changed.
  if (ReadLittleEndian(r, 4) != kMagic) return std::nullopt;
  set.HeaderByte = ReadInt8(r);
  int year = ReadInt16(r);
  int month = ReadInt8(r);
  int day = ReadInt8(r);
  // Month and day are not zero-padded, and their ranges are not checked: 2004, 3, 7 gives
  // "2004-3-7".
  set.DateText = std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
  set.Title = ReadTextField(r, kSetTextUnits);
  set.InfoText1 = ReadTextField(r, kSetTextUnits);
  set.InfoText2 = ReadTextField(r, kSetTextUnits);
  for (std::string& name : set.PictureName) name = ReadTextField(r, kPictureNameUnits);
  for (std::int32_t& length : set.ThumbnailLength) length = ReadInt32(r);
  for (std::int32_t& length : set.PictureLength) length = ReadInt32(r);
  return r.pos;
}

// Needs the lengths ParseSetHeader stored. With headerEnd 2377 and sixteen thumbnails of 100 bytes
// in a long enough file, the first picture starts at 3977.
void LayOutSetImages(PuzzleSet& set, std::size_t headerEnd, std::uint64_t fileSize) {
  const std::int64_t end = static_cast<std::int64_t>(fileSize);
  std::int64_t pos = std::min<std::int64_t>(static_cast<std::int64_t>(headerEnd), end);
  for (int i = 0; i < kSetPictureCount; ++i) {
    set.ThumbnailOffset[i] = pos;
    // Capped at the file's end, so a thumbnail length that is too large leaves the first picture
    // at the end and not beyond it.
    if (set.ThumbnailLength[i] > 0) pos = std::min(pos + set.ThumbnailLength[i], end);
  }
  set.PictureOffset[0] = pos;
  // Not capped, unlike the thumbnails: a picture that lies past the end keeps such an offset, and
  // ReadSetImageBytes refuses it.
  for (int i = 1; i < kSetPictureCount; ++i)
    set.PictureOffset[i] = set.PictureOffset[i - 1] + set.PictureLength[i - 1];
}

// The returned text is the second half of a sentence; EncodeSetFile puts the field's name in
// front. Length is counted in UTF-16 units, so a character above U+FFFF takes two.
std::optional<std::string> TextFieldProblem(const std::string& utf8, int units) {
  std::optional<std::vector<std::uint16_t>> text = Utf8ToUtf16(utf8);
  if (!text) return "is not UTF-8 text";
  for (std::uint16_t u : *text) {
    // ReadTextField ends a field at each of these, so the rest of the text would be lost and the
    // following fields would shift.
    if (u == 0x0000 || u == 0x000A || u == 0x000D) return "contains a line break or a zero";
  }
  if (text->size() > static_cast<std::size_t>(units))
    return "is longer than " + std::to_string(units) + " characters";
  return std::nullopt;
}

EncodedSetFile EncodeSetFile(const SetFileContents& c) {
  EncodedSetFile result;
  auto check = [&](const std::string& text, int units, const std::string& what) {
    // Keeps the first problem found; later checks do nothing.
    if (!result.error.empty()) return;
    if (auto problem = TextFieldProblem(text, units)) result.error = what + " " + *problem;
  };
  check(c.Title, kSetTextUnits, "the title");
  check(c.InfoText1, kSetTextUnits, "the first info text");
  check(c.InfoText2, kSetTextUnits, "the second info text");
  for (int i = 0; i < kSetPictureCount; ++i)
    check(c.PictureName[i], kPictureNameUnits, "the name of picture " + std::to_string(i + 1));
  for (int i = 0; i < kSetPictureCount && result.error.empty(); ++i) {
    const auto tooLong = [](const std::vector<std::uint8_t>& image) {
      return std::int64_t(image.size()) > kMaxSetImageBytes;
    };
    if (tooLong(c.Thumbnail[i]) || tooLong(c.Picture[i]))
      result.error = "image " + std::to_string(i + 1) + " is larger than the game reads (" +
                     std::to_string(kMaxSetImageBytes >> 20) + " MB)";
  }
  // Leaves with `bytes` empty and `ok` false, so a refused set never yields a partial file.
  if (!result.error.empty()) return result;

  std::vector<std::uint8_t>& out = result.bytes;
  PutLittleEndian(out, kMagic, 4);
  PutLittleEndian(out, static_cast<std::uint8_t>(c.HeaderByte), 1);
  PutLittleEndian(out, static_cast<std::uint16_t>(c.Year), 2);
  PutLittleEndian(out, static_cast<std::uint8_t>(c.Month), 1);
  PutLittleEndian(out, static_cast<std::uint8_t>(c.Day), 1);
  PutTextField(out, c.Title, kSetTextUnits);
  PutTextField(out, c.InfoText1, kSetTextUnits);
  PutTextField(out, c.InfoText2, kSetTextUnits);
  for (const std::string& name : c.PictureName) PutTextField(out, name, kPictureNameUnits);
  // The size limit checked above keeps each length far below 2^31, so it reads back as a positive
  // signed number.
  for (const auto& image : c.Thumbnail) PutLittleEndian(out, std::uint32_t(image.size()), 4);
  for (const auto& image : c.Picture) PutLittleEndian(out, std::uint32_t(image.size()), 4);
  // All thumbnails come before all pictures, without gaps, because LayOutSetImages derives the
  // offsets from exactly that order.
  for (const auto& image : c.Thumbnail) out.insert(out.end(), image.begin(), image.end());
  for (const auto& image : c.Picture) out.insert(out.end(), image.begin(), image.end());
  result.ok = true;
  return result;
}

std::optional<std::vector<std::uint8_t>> ReadSetImageBytes(const std::string& path,
                                                           std::int64_t offset,
                                                           std::int64_t length) {
  // Negative values must go before the casts to unsigned below, where they would turn into huge
  // ones.
  if (offset < 0 || length <= 0 || length > kMaxSetImageBytes) return std::nullopt;
  std::optional<std::uint64_t> size = platform::GetFileSize(path);
  // Compares with the bytes left after the offset instead of adding offset and length, so nothing
  // can overflow. In a file of 5000 bytes, offset 4900 leaves 100, and a length of 200 is refused.
  if (!size || static_cast<std::uint64_t>(offset) > *size ||
      static_cast<std::uint64_t>(length) > *size - static_cast<std::uint64_t>(offset))
    return std::nullopt;
  auto bytes = platform::ReadFileRange(path, static_cast<std::uint64_t>(offset),
                                       static_cast<std::size_t>(length));
  // The file may have shrunk between the size check and the read.
  if (!bytes || bytes->size() != static_cast<std::size_t>(length)) return std::nullopt;
  return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadPictureBytes(const PuzzleSet& set,
                                                          const std::string& folder, int i) {
  if (i < 0 || i >= kSetPictureCount) return std::nullopt;
  // The folder and the name are joined as they are, so `folder` must end in its separator.
  return ReadSetImageBytes(folder + set.FileName, set.PictureOffset[i], set.PictureLength[i]);
}

std::optional<platform::Image> ReadPicture(const PuzzleSet& set, const std::string& folder,
                                           int i, int minWidth, int minHeight) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadPictureBytes(set, folder, i);
  if (!bytes) return std::nullopt;
  return platform::DecodeImageAtLeast(*bytes, minWidth, minHeight, nullptr,
                                      platform::ImageDamage::Refused);
}

std::optional<PuzzleSet> ReadSetFile(const std::string& folder, const std::string& fileName) {
  const std::string path = folder + fileName;
  std::optional<std::uint64_t> fileSize = platform::GetFileSize(path);
  if (!fileSize) return std::nullopt;
  auto header = platform::ReadFileRange(path, 0, kSetHeaderSize);
  if (!header) return std::nullopt;
  PuzzleSet set;
  std::optional<std::size_t> headerEnd = ParseSetHeader(*header, set);
  if (!headerEnd) return std::nullopt;
  header.reset();
  set.FileName = fileName;
  set.Folder = folder;
  set.SaveName = SaveNameFor(fileName);
  // Comes last: it needs both the parsed lengths and where the header really ended, which may be
  // before 2377.
  LayOutSetImages(set, *headerEnd, *fileSize);
  return set;
}
