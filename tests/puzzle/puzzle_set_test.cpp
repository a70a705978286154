/*
 * Tests the set-file format from single bytes up to whole folders of files. The format tests stay
 * in memory: Encode builds a valid file, a test patches or cuts its bytes at fixed offsets, and
 * ParseSetHeader reads the result. The disk tests write such files to temporary folders, run
 * Discover, Rescan or DiscoverPuzzleSets over them, and then fetch pictures through the offsets
 * kept in each PuzzleSet. The literal offsets follow one layout: texts from 9, picture names from
 * 201, thumbnail lengths from 2249, picture lengths from 2313, image bytes from 2377. A change to
 * the header has to be carried into these numbers too.
 */
#include "puzzle/puzzle_set.h"
#include "puzzle/set_discovery.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "platform/files.h"
#include "platform/image.h"
#include "assets/assets.h"
#include "puzzle/progress_file.h"
#include "screens/browser_view.h"
#include "shell/game.h"
#include "set_contents.h"
#include "test_support.h"

namespace {

using namespace set_test;

// Stores the value low byte first, as the file keeps its lengths. The cast to unsigned comes
// before the shift so that negative lengths give their two's complement bytes: -40 becomes D8 FF
// FF FF. The vector is not grown, so at + 3 must already lie inside it.
void PutInt32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(std::uint32_t(value) >> (8 * i));
}

// The reverse of PutInt32. The value is put together unsigned, so setting the top bit is no signed
// overflow.
std::int32_t GetInt32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t(bytes[at + i]) << (8 * i);
  return static_cast<std::int32_t>(v);
}

// Counts in UTF-16 code units, two bytes each with the low byte first. It applies no stop rule and
// trims nothing, so the padding shows in the result.
std::u16string TextAt(const std::vector<std::uint8_t>& bytes, std::size_t at, int units) {
  std::u16string text;
  for (int i = 0; i < units; ++i)
    text += char16_t(bytes[at + 2 * i] | (bytes[at + 2 * i + 1] << 8));
  return text;
}

// The text must not be longer than the field: the subtraction is unsigned, so a longer text would
// ask for a huge run of spaces.
std::u16string Padded(const std::u16string& text, int units) {
  return text + std::u16string(units - text.size(), u' ');
}

TEST(PuzzleSetFile, WritesEveryFieldAtItsOffset) {
  SetFileContents c = TaggedSet("Nature");
  c.HeaderByte = -3;
  c.InfoText1 = "first";
  c.InfoText2 = "second";
  // The last name is the one with a non-ASCII letter: two bytes in UTF-8 but one code unit in the
  // file, so padding counted in bytes would come out one unit short.
  c.PictureName[15] = "Bl\xC3\xBCte";  // ü
  std::vector<std::uint8_t> bytes = Encode(c);

  std::size_t thumbs = 0, pictures = 0;
  for (int i = 0; i < kSetPictureCount; ++i) {
    thumbs += c.Thumbnail[i].size();
    pictures += c.Picture[i].size();
  }
  // 2377 is the header: 9 bytes of magic, header byte and date, 3 texts of 64 bytes, 16 names of
  // 128 and 32 lengths of 4, so 9 + 192 + 2048 + 128.
  ASSERT_EQ(bytes.size(), 2377 + thumbs + pictures);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "PTRO");
  // -3 as a single signed byte.
  EXPECT_EQ(bytes[4], 0xFD);
  // The year takes two bytes, low byte first: 2021 is 0x07E5, stored as E5 07.
  EXPECT_EQ(bytes[5] | (bytes[6] << 8), 2021);
  EXPECT_EQ(bytes[7], 3);
  EXPECT_EQ(bytes[8], 7);
  EXPECT_EQ(TextAt(bytes, 9, 32), Padded(u"Nature", 32));
  EXPECT_EQ(TextAt(bytes, 73, 32), Padded(u"first", 32));
  EXPECT_EQ(TextAt(bytes, 137, 32), Padded(u"second", 32));
  EXPECT_EQ(TextAt(bytes, 201, 64), Padded(u"picture0", 64));
  EXPECT_EQ(TextAt(bytes, 201 + 15 * 128, 64), Padded(u"Bl\u00FCte", 64));
  // Walks through the image area. All sixteen thumbnails come first and the pictures follow
  // without a gap, so the same position runs on from this loop into the next.
  std::size_t at = 2377;
  for (int i = 0; i < kSetPictureCount; ++i) {
    EXPECT_EQ(GetInt32(bytes, 2249 + 4 * i), std::int32_t(c.Thumbnail[i].size())) << i;
    EXPECT_EQ(GetInt32(bytes, 2313 + 4 * i), std::int32_t(c.Picture[i].size())) << i;
    EXPECT_TRUE(std::equal(c.Thumbnail[i].begin(), c.Thumbnail[i].end(), bytes.begin() + at)) << i;
    at += c.Thumbnail[i].size();
  }
  for (int i = 0; i < kSetPictureCount; ++i) {
    EXPECT_TRUE(std::equal(c.Picture[i].begin(), c.Picture[i].end(), bytes.begin() + at)) << i;
    at += c.Picture[i].size();
  }
}

TEST(PuzzleSetFile, ReadsBackWhatWasWritten) {
  // The leading spaces must survive the round trip; only the padding at the end is taken off.
  SetFileContents c = TaggedSet("  Sky & Space");
  c.HeaderByte = 9;
  c.InfoText1 = "\xE6\x97\xA5\xE6\x9C\xAC";  // two CJK characters
  c.InfoText2 = "\xF0\x9F\x8C\x8D globe";     // a character outside the BMP (two code units)
  std::vector<std::uint8_t> bytes = Encode(c);
  PuzzleSet set;
  // The result is the offset at which the header ended, which is where the image bytes begin.
  // Parsing fills in the lengths but the image offsets come from LayOutSetImages below.
  ASSERT_EQ(ParseSetHeader(bytes, set), std::optional<std::size_t>(2377));
  EXPECT_EQ(set.HeaderByte, 9);
  EXPECT_EQ(set.DateText, "2021-3-7");
  EXPECT_EQ(set.Title, "  Sky & Space");
  EXPECT_EQ(set.InfoText1, c.InfoText1);
  EXPECT_EQ(set.InfoText2, c.InfoText2);
  for (int i = 0; i < kSetPictureCount; ++i) {
    EXPECT_EQ(set.PictureName[i], c.PictureName[i]);
    EXPECT_EQ(set.ThumbnailLength[i], std::int32_t(c.Thumbnail[i].size()));
    EXPECT_EQ(set.PictureLength[i], std::int32_t(c.Picture[i].size()));
  }
  // Has to run after ParseSetHeader, since it turns the parsed lengths into offsets. It is given
  // the end of the header and the file size, the two bounds between which the images lie.
  LayOutSetImages(set, 2377, bytes.size());
  for (int i = 0; i < kSetPictureCount; ++i) {
    auto thumb = bytes.begin() + set.ThumbnailOffset[i];
    auto picture = bytes.begin() + set.PictureOffset[i];
    EXPECT_TRUE(std::equal(c.Thumbnail[i].begin(), c.Thumbnail[i].end(), thumb)) << i;
    EXPECT_TRUE(std::equal(c.Picture[i].begin(), c.Picture[i].end(), picture)) << i;
  }
}

// The title field is replaced by raw code units; InfoText1 ("Info" padded) follows it.
TEST(PuzzleSetFile, ReadsTextFieldsByTheStopRules) {
  // A stop character ends a field early and the next field starts right behind it, not at its
  // fixed offset. With "Ab", CR, "Cd" the title uses 3 of its 32 units, so InfoText1 takes the
  // next 32: "Cd", 27 spaces and "Inf". Every later field is then 29 units early and the header
  // ends at 2377 - 58 = 2319.
  struct Case {
    const char* name;
    std::u16string titleUnits;  // exactly 32 units
    std::string title;
    std::string info1;
    // Where parsing stopped. It falls short of 2377 by two bytes for each code unit that a stop
    // character left unread.
    std::size_t headerEnd;
  } cases[] = {
      {"32 non-space characters read whole", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "Info", 2377},
      {"trailing spaces removed", Padded(u"Nature", 32), "Nature", "Info", 2377},
      {"leading spaces kept", Padded(u"   Lead", 32), "   Lead", "Info", 2377},
      {"CR ends the text and misplaces the rest", Padded(u"Ab\rCd", 32), "Ab",
       "Cd" + std::string(27, ' ') + "Inf", 2377 - 2 * 29},
      {"CR LF consumed together", Padded(u"Ab\r\nCd", 32), "Ab",
       "Cd" + std::string(26, ' ') + "Info", 2377 - 2 * 28},
      {"LF ends the text", Padded(u"Ab\nCd", 32), "Ab", "Cd" + std::string(27, ' ') + "Inf",
       2377 - 2 * 29},
      {"zero ends the text", Padded(std::u16string(u"Ab\0Cd", 5), 32), "Ab",
       "Cd" + std::string(27, ' ') + "Inf", 2377 - 2 * 29},
      // The CR then ends InfoText1 at once: 29 + 31 code units short.
      {"LF then CR: only the LF consumed", Padded(u"Ab\n\rCd", 32), "Ab", "", 2377 - 2 * 60},
  };
  SetFileContents c = TaggedSet("x");
  c.InfoText1 = "Info";
  const std::vector<std::uint8_t> base = Encode(c);
  for (const Case& k : cases) {
    ASSERT_EQ(k.titleUnits.size(), 32u) << k.name;
    std::vector<std::uint8_t> bytes = base;
    // The units are written straight into the title's bytes, 9 to 72, because TextFieldProblem
    // rejects CR, LF and zero and so they cannot come through the encoder.
    for (int i = 0; i < 32; ++i) {
      bytes[9 + 2 * i] = static_cast<std::uint8_t>(k.titleUnits[i]);
      bytes[10 + 2 * i] = static_cast<std::uint8_t>(k.titleUnits[i] >> 8);
    }
    PuzzleSet set;
    EXPECT_EQ(ParseSetHeader(bytes, set), std::optional<std::size_t>(k.headerEnd)) << k.name;
    EXPECT_EQ(set.Title, k.title) << k.name;
    EXPECT_EQ(set.InfoText1, k.info1) << k.name;
  }
}

// Year is a signed 16-bit value, month and day are signed bytes, and nothing is checked against a
// calendar. Day 200 therefore reads as 200 - 256 = -56, and year bytes 00 80 read as -32768. The
// minus sign stands next to the separating dash, which gives "2021-12--56".
TEST(PuzzleSetFile, DateTextAndHeaderByteAreSigned) {
  struct Case {
    std::uint8_t b4, b5, b6, b7, b8;
    std::int8_t headerByte;
    const char* date;
  } cases[] = {
      {1, 0xE5, 0x07, 12, 200, 1, "2021-12--56"},
      {0x80, 0xE5, 0x07, 3, 7, -128, "2021-3-7"},
      {0, 0xFF, 0xFF, 0xFF, 0, 0, "-1--1-0"},
      {0x7F, 0x00, 0x80, 128, 127, 127, "-32768--128-127"},
  };
  const std::vector<std::uint8_t> base = Encode(TaggedSet("x"));
  for (const Case& k : cases) {
    std::vector<std::uint8_t> bytes = base;
    bytes[4] = k.b4;
    bytes[5] = k.b5;
    bytes[6] = k.b6;
    bytes[7] = k.b7;
    bytes[8] = k.b8;
    PuzzleSet set;
    ASSERT_TRUE(ParseSetHeader(bytes, set));
    EXPECT_EQ(set.DateText, k.date);
    EXPECT_EQ(set.HeaderByte, k.headerByte) << k.date;
  }
}

TEST(PuzzleSetFile, SaveNameDropsOnlyTheLastExtension) {
  // The last row has its only dot at the front. std::filesystem::path would see a name without an
  // extension there, whereas SaveNameFor takes the whole name as the extension and gives ".save".
  const std::pair<const char*, const char*> cases[] = {
      {"Animals.ptro", "Animals.save"},
      {"my.old.set.ptro", "my.old.set.save"},
      {"Shouting.PTRO", "Shouting.save"},
      {".ptro", ".save"},
  };
  for (const auto& [file, save] : cases) EXPECT_EQ(SaveNameFor(file), save) << file;
}

TEST(PuzzleSetFile, ShortFilesReadAsFarAsTheyGo) {
  const std::vector<std::uint8_t> full = Encode(TaggedSet("Nature"));
  // Parses only the first size bytes of a valid file; size must not exceed the full length.
  auto parse = [&](std::size_t size, PuzzleSet& set) {
    std::vector<std::uint8_t> bytes(full.begin(), full.begin() + size);
    return ParseSetHeader(bytes, set);
  };
  PuzzleSet set;
  EXPECT_FALSE(parse(0, set));
  EXPECT_FALSE(parse(3, set));  // "PTR" and a missing byte is not the magic

  PuzzleSet justMagic;
  // The magic alone is enough for a set. Every field the file does not reach keeps an empty or
  // zero value, hence the date "0-0-0".
  ASSERT_TRUE(parse(4, justMagic));
  EXPECT_EQ(justMagic.DateText, "0-0-0");
  EXPECT_EQ(justMagic.Title, "");

  PuzzleSet midTitle;  // "Nat" and one byte of "u"
  // Seven bytes of title hold three whole units and half of a fourth. The half unit gives no
  // character, yet the header end is the full 16 bytes, the size of the file.
  ASSERT_EQ(parse(9 + 7, midTitle), std::optional<std::size_t>(16));
  EXPECT_EQ(midTitle.Title, "Nat");
  EXPECT_EQ(midTitle.PictureName[0], "");

  PuzzleSet midLengths;  // up to the middle of ThumbnailLength[3]
  // Cuts at byte 2263, after two of the four bytes of that length. A length that is not complete
  // must read as 0: those two bytes alone would give 13, which happens to be the right value and
  // would hide a partial read.
  ASSERT_TRUE(parse(2249 + 4 * 3 + 2, midLengths));
  EXPECT_EQ(midLengths.PictureName[15], "picture15");
  EXPECT_EQ(midLengths.ThumbnailLength[2], 12);
  EXPECT_EQ(midLengths.ThumbnailLength[3], 0);
  EXPECT_EQ(midLengths.PictureLength[0], 0);
}

// The limit counts UTF-16 code units, not bytes or characters. 32 letters of two UTF-8 bytes each
// fit in 32 units although they take 64 bytes, while 31 letters and one character outside the BMP
// need 31 + 2 = 33 and do not fit.
TEST(PuzzleSetFile, RefusesTextsThatDoNotFitTheirField) {
  struct Case {
    const char* name;
    std::string text;
    int units;
    bool fits;
  } cases[] = {
      {"32 characters", std::string(32, 'a'), 32, true},
      {"33 characters", std::string(33, 'a'), 32, false},
      {"32 two-byte characters", [] { std::string s; for (int i = 0; i < 32; ++i) s += "\xC3\xA9"; return s; }(), 32, true},
      {"a character outside the BMP takes two units", std::string(31, 'a') + "\xF0\x9F\x8C\x8D", 32, false},
      {"line break", "a\nb", 32, false},
      {"carriage return", "a\rb", 64, false},
      {"zero", std::string("a\0b", 3), 64, false},
      {"not UTF-8", "caf\xE9", 32, false},
      {"truncated UTF-8", "caf\xC3", 32, false},
      {"empty", "", 32, true},
  };
  // TextFieldProblem gives a value only when there is a problem, so the negation means that the
  // text fits.
  for (const Case& k : cases) EXPECT_EQ(!TextFieldProblem(k.text, k.units), k.fits) << k.name;

  SetFileContents c = TaggedSet(std::string(33, 'T'));
  EncodedSetFile file = EncodeSetFile(c);
  EXPECT_FALSE(file.ok);
  // The error text has to name the field at fault, so that a user can find it among the nineteen
  // texts of a set.
  EXPECT_NE(file.error.find("title"), std::string::npos) << file.error;
  c = TaggedSet("ok");
  c.PictureName[4] = std::string(65, 'n');
  file = EncodeSetFile(c);
  EXPECT_FALSE(file.ok);
  // Messages count pictures from 1, so PictureName[4] is "picture 5".
  EXPECT_NE(file.error.find("picture 5"), std::string::npos) << file.error;
}

// --- on disk --------------------------------------------------------------------------------

struct SetFolder {
  // Set files go in game and progress files in save. Names are appended to the paths directly, so
  // each path must end in a separator.
  test::TempFolder game;
  test::TempFolder save;
  void Put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    test::WriteBytes(game.path + name, bytes);
  }
};

// Gives both title and file name, so that one comparison checks which files were listed, in which
// order, and what was read from them.
std::vector<std::string> Titles(const PuzzleSetList& list) {
  std::vector<std::string> titles;
  for (const PuzzleSet& set : list.Sets) titles.push_back(set.Title + " (" + set.FileName + ")");
  return titles;
}

// The files are written out of order on purpose, b before a. A matching name is not enough to be
// listed: c.ptro has the wrong magic, empty.ptro has none and x.ptro is a directory.
TEST(PuzzleSetDiscovery, ListsOnlySetFilesSortedByName) {
  SetFolder f;
  f.Put("b.ptro", Encode(TaggedSet("Bee")));
  f.Put("a.ptro", Encode(TaggedSet("Ant")));
  f.Put("c.ptro", test::Bytes("JUNK and more bytes"));
  f.Put("empty.ptro", {});
  f.Put("d.txt", Encode(TaggedSet("Not a set name")));
  f.Put("e.PTRO", Encode(TaggedSet("Eel")));
  std::filesystem::create_directory(f.game.path + "x.ptro");
  f.Put("my.old.set.ptro", Encode(TaggedSet("Old")));

  PuzzleSetList list;
  Discover(list, f.game.path, f.save.path);
  // "*.ptro" matches as the system matches file names: without regard to letter case on
  // Windows only.
#ifdef _WIN32
  EXPECT_EQ(Titles(list), (std::vector<std::string>{"Ant (a.ptro)", "Bee (b.ptro)",
                                                    "Eel (e.PTRO)", "Old (my.old.set.ptro)"}));
#else
  EXPECT_EQ(Titles(list), (std::vector<std::string>{"Ant (a.ptro)", "Bee (b.ptro)",
                                                    "Old (my.old.set.ptro)"}));
#endif
  // LastSetIndex is the index of the last set, not the number of sets.
  EXPECT_EQ(list.LastSetIndex, int(list.Sets.size()) - 1);
  EXPECT_EQ(list.CurrentSetIndex, 0);
  ASSERT_GE(list.Sets.size(), 3u);
  EXPECT_EQ(list.Sets.back().SaveName, "my.old.set.save");
  // CurrentSet points into the list itself, so the pointer must not be kept across a rescan.
  EXPECT_EQ(CurrentSet(list), &list.Sets[0]);
}

// A thousand sets among a thousand files that are no sets or damaged ones: discovery reads each
// file's header and nothing after it, so a broken file costs what a valid one does and every
// valid one is listed, in name order.
TEST(PuzzleSetDiscovery, ReadsOnlyTheHeadersOfManySetsAmongBrokenFiles) {
  SetFolder f;
  SetFileContents big = ImageSet("Big");
  // Makes the part behind the header far larger than the header, 320000 bytes of pictures per
  // file, so that reading any of it for many files would show in the byte count.
  for (auto& picture : big.Picture) picture = Blob("picture", 20000);
  const std::vector<std::uint8_t> valid = Encode(big);
  std::vector<std::uint8_t> lying = valid;
  // The 32 fields are the thumbnail lengths and the picture lengths right after them. Any two of
  // these values add up to more than 32 bits signed can hold, so the layout must not sum them in
  // that width.
  for (int i = 0; i < 32; ++i) PutInt32(lying, 2249 + 4 * i, INT32_MAX - i);
  // The header is whole but only 10 bytes follow, so the set is listed although its images are cut
  // off.
  std::vector<std::uint8_t> cut(valid.begin(), valid.begin() + kSetHeaderSize + 10);
  f.Put("0000.ptro", valid);
  // Hard links give a thousand names to one file's content without writing it again. Adding 10000
  // and dropping the first digit pads with zeros: 7 becomes 10007, then "0007". Name order is then
  // number order too.
  for (int n = 1; n < 1000; ++n)
    std::filesystem::create_hard_link(f.game.path + "0000.ptro",
                                      f.game.path + std::to_string(10000 + n).substr(1) + ".ptro");
  // Five kinds in turn, 200 of each. Only the cut and the lying ones, cases 2 and 3, have a
  // readable header.
  for (int n = 0; n < 1000; ++n) {
    const std::string name = f.game.path + "x" + std::to_string(n);
    switch (n % 5) {
      case 0: f.Put("x" + std::to_string(n) + ".ptro", {}); break;
      case 1: f.Put("x" + std::to_string(n) + ".ptro", test::Bytes("JUNK, no set")); break;
      case 2: f.Put("x" + std::to_string(n) + ".ptro", cut); break;
      case 3: f.Put("x" + std::to_string(n) + ".ptro", lying); break;
      case 4:
#ifndef _WIN32
        // Where FIFOs exist, half of this group, n = 4, 14, 24 and so on, are FIFOs and the other
        // half directories. Opening a FIFO for reading blocks until a writer comes, so discovery
        // has to look at the file type before it opens anything.
        if (n % 10 == 4) {
          ASSERT_EQ(mkfifo((name + ".ptro").c_str(), 0600), 0);  // opening it would wait
          break;
        }
#endif
        std::filesystem::create_directory(name + ".ptro");
        break;
    }
  }
  // The counter runs on for the whole process, so only the difference belongs to this call.
  const std::uint64_t before = platform::FileBytesRead();
  PuzzleSetList list;
  Discover(list, f.game.path, f.save.path);
  const std::uint64_t read = platform::FileBytesRead() - before;
  ASSERT_EQ(list.Sets.size(), 1000u + 200u + 200u);  // the valid, the cut and the lying ones
  EXPECT_EQ(list.Sets[0].FileName, "0000.ptro");
  EXPECT_EQ(list.Sets[999].FileName, "0999.ptro");
  // Names sort as text, not as numbers: x102 comes before x12 and x2, and x100 and x101 are an
  // empty and a junk file.
  EXPECT_EQ(list.Sets[1000].FileName, "x102.ptro");  // the first cut one by name
  // Allows one header, 2377 bytes, for each of the 2000 names. Reading the thumbnails as well
  // would go far past it, as 16 images of 16 by 9 pixels at 4 bytes take over 9000 bytes per set.
  EXPECT_LE(read, 2000 * kSetHeaderSize) << "no thumbnail byte read";
  EXPECT_EQ(ReadPictureBytes(list.Sets[999], f.game.path, 15), std::optional(big.Picture[15]));
}

TEST(PuzzleSetDiscovery, ReadsEachSetsProgress) {
  SetFolder f;
  f.Put("a.ptro", Encode(TaggedSet("Ant")));
  f.Put("b.ptro", Encode(TaggedSet("Bee")));
  std::vector<std::uint8_t> progress(kProgressFileSize, 0);
  // Each picture has 146 bytes in the progress file and the second of them is the solved flag, so
  // picture 2 has it at 146 * 2 + 1 = 293.
  progress[146 * 2 + 1] = 1;  // picture 2 solved
  test::WriteBytes(f.save.path + "b.save", progress);

  PuzzleSetList list;
  Discover(list, f.game.path, f.save.path);
  ASSERT_EQ(list.Sets.size(), 2u);
  EXPECT_EQ(list.Sets[0].Solved[2], 0);
  EXPECT_EQ(list.Sets[1].Solved[2], 1);
}

TEST(PuzzleSetDiscovery, RescanWritesProgressAndKeepsOrLowersTheCurrentSet) {
  SetFolder f;
  f.Put("a.ptro", Encode(TaggedSet("Ant")));
  f.Put("b.ptro", Encode(TaggedSet("Bee")));
  PuzzleSetList list;
  Discover(list, f.game.path, f.save.path);
  ASSERT_EQ(list.LastSetIndex, 1);
  list.CurrentSetIndex = 1;
  // Changes only the set in memory. The rescan must write it out before it rebuilds the list, or
  // this would be lost.
  RecordCompleted(list.Sets[1], 7);

  Rescan(list, f.game.path, f.save.path);
  EXPECT_EQ(list.CurrentSetIndex, 1);
  // Every listed set gets a progress file, even one where nothing was played; it is then all
  // zeros.
  EXPECT_EQ(test::ReadBytes(f.save.path + "a.save"),
            std::vector<std::uint8_t>(kProgressFileSize, 0));
  ASSERT_EQ(list.Sets.size(), 2u);
  EXPECT_EQ(list.Sets[1].Solved[7], 1) << "progress written before the rescan and read again";

  // No set at all: the list is empty and both indexes keep their values.
  std::filesystem::rename(f.game.path + "a.ptro", f.save.path + "a.ptro");
  // Moving the files to the save folder hides them, since Rescan looks for sets only in its first
  // folder and uses the second for progress.
  std::filesystem::rename(f.game.path + "b.ptro", f.save.path + "b.ptro");
  Rescan(list, f.game.path, f.save.path);
  EXPECT_TRUE(list.Sets.empty());
  EXPECT_EQ(list.LastSetIndex, 1);
  EXPECT_EQ(list.CurrentSetIndex, 1);
  // Index 1 is out of range for the empty list here. CurrentSet checks that and gives null, so
  // callers should go through it instead of indexing Sets themselves.
  EXPECT_EQ(CurrentSet(list), nullptr);

  std::filesystem::rename(f.save.path + "a.ptro", f.game.path + "a.ptro");
  Rescan(list, f.game.path, f.save.path);
  // The index was still 1 from before, but only one set is back, so it is lowered to the last
  // index, 0.
  EXPECT_EQ(list.CurrentSetIndex, 0);
  EXPECT_EQ(list.LastSetIndex, 0);
  ASSERT_NE(CurrentSet(list), nullptr);
  EXPECT_EQ(CurrentSet(list)->Title, "Ant");
}

// In per-user use the sets a player put in the per-user folder follow the program's own; a name
// found in both is the program's, so each progress file belongs to one set.
TEST(PuzzleSetDiscovery, PerUserUseAddsTheUserFolderAfterTheProgramsSets) {
  SetFolder f;  // f.game beside the program, f.save the per-user folder
  f.Put("b.ptro", Encode(TaggedSet("Bee")));
  f.Put("d.ptro", Encode(TaggedSet("Dog")));
  SetFileContents userBee = TaggedSet("Bee of the user");
  // Besides the title, one picture differs too, so a later read can tell which of the two b.ptro
  // files it came from.
  userBee.Picture[5] = Blob("user's own", 300);
  test::WriteBytes(f.save.path + "b.ptro", Encode(userBee));
  test::WriteBytes(f.save.path + "c.ptro", Encode(TaggedSet("Cat")));
  test::WriteBytes(f.save.path + "a.ptro", Encode(TaggedSet("Ant")));
  test::WriteBytes(f.save.path + "e.ptro", test::Bytes("JUNK, not a set"));
  std::vector<std::uint8_t> progress(kProgressFileSize, 0);
  progress[146 * 4 + 1] = 1;  // picture 4 solved
  test::WriteBytes(f.save.path + "c.save", progress);

  const std::vector<std::string> own = {"Bee (b.ptro)", "Dog (d.ptro)"};
  // The user's folder is searched when progress is saved there, that is, when SaveTo is UserDir.
  // In portable use the folder is known but its sets stay out.
  const struct Case {
    const char* name;
    std::string userDir, saveTo;
    std::vector<std::string> titles;
  } cases[] = {
      {"per-user use", f.save.path, f.save.path,
       {"Bee (b.ptro)", "Dog (d.ptro)", "Ant (a.ptro)", "Cat (c.ptro)"}},
      {"portable use", f.save.path, f.game.path, own},
      {"no per-user folder known", "", "", own},
  };
  for (const Case& k : cases) {
    Game game;
    game.GameDir = f.game.path;
    game.UserDir = k.userDir;
    game.SaveTo = k.saveTo;
    // Index 3 is valid for the four sets of per-user use and stays; with two sets it must come
    // down to 1.
    game.PuzzleSetList.CurrentSetIndex = 3;
    DiscoverPuzzleSets(game);
    const PuzzleSetList& list = game.PuzzleSetList;
    // Each folder is sorted for itself and the user's sets are appended, so Ant comes after Dog.
    EXPECT_EQ(Titles(list), k.titles) << k.name;
    ASSERT_EQ(list.Sets.size(), k.titles.size()) << k.name;
    EXPECT_EQ(list.LastSetIndex, int(k.titles.size()) - 1) << k.name;
    EXPECT_EQ(list.CurrentSetIndex, std::min(3, list.LastSetIndex)) << k.name;
    for (const PuzzleSet& set : list.Sets) {
      const bool fromUser = set.FileName == "a.ptro" || set.FileName == "c.ptro";
      // Folder tells where a set was found. It is needed to read pictures later, as the list can
      // mix both folders.
      EXPECT_EQ(set.Folder, fromUser ? f.save.path : f.game.path) << k.name << " " << set.FileName;
    }
    // Pictures come from the file that was listed, not from one of the same name elsewhere.
    EXPECT_EQ(ReadPictureBytes(list.Sets[0], list.Sets[0].Folder, 5),
              std::optional(TaggedSet("").Picture[5])) << k.name;
    if (list.Sets.size() == 4) {
      EXPECT_EQ(ReadPictureBytes(list.Sets[3], list.Sets[3].Folder, 2),
                std::optional(TaggedSet("").Picture[2]));
      EXPECT_EQ(list.Sets[3].Solved[4], 1) << "the user's set has its progress from SaveTo";
    }
  }
}

TEST(PuzzleSetPictures, ReadsEachPictureByItsOffsetAlone) {
  SetFolder f;
  SetFileContents c = TaggedSet("Nature");
  std::vector<std::uint8_t> bytes = Encode(c);
  f.Put("n.ptro", bytes);
  std::optional<PuzzleSet> set = ReadSetFile(f.game.path, "n.ptro");
  ASSERT_TRUE(set);

  // Overwrite every earlier picture: a reader that walked through them would notice.
  for (int i = 0; i < 9; ++i) {
    // The filled ranges keep their lengths, so the offsets read before still hold for the pictures
    // behind them.
    std::fill_n(bytes.begin() + set->PictureOffset[i], set->PictureLength[i], 0xEE);
  }
  f.Put("n.ptro", bytes);
  for (int i = 9; i < kSetPictureCount; ++i) {
    EXPECT_EQ(ReadPictureBytes(*set, f.game.path, i), std::optional(c.Picture[i])) << i;
  }
  // An index outside 0 to 15 gives nothing instead of reaching past the arrays.
  EXPECT_FALSE(ReadPictureBytes(*set, f.game.path, 16));
  EXPECT_FALSE(ReadPictureBytes(*set, f.game.path, -1));

  // Cut inside picture 15 since discovery: it no longer reads; 14 still does.
  bytes.resize(bytes.size() - 1);
  // set is not read again: it still has the old offsets and lengths, as in a game where the file
  // changes after discovery. A picture that is no longer whole gives nothing, not a shortened
  // result.
  f.Put("n.ptro", bytes);
  EXPECT_FALSE(ReadPictureBytes(*set, f.game.path, 15));
  EXPECT_TRUE(ReadPictureBytes(*set, f.game.path, 14));
  std::filesystem::remove(f.game.path + "n.ptro");
  EXPECT_FALSE(ReadPictureBytes(*set, f.game.path, 14));
}

TEST(PuzzleSetPictures, DecodesAPictureAndRefusesBytesThatAreNoImage) {
  SetFolder f;
  SetFileContents c = ImageSet("Colours");
  // The length and offset of this picture are right, so its bytes do read; it is the decoding that
  // must fail.
  c.Picture[5] = Blob("not an image", 300);
  f.Put("c.ptro", Encode(c));
  std::optional<PuzzleSet> set = ReadSetFile(f.game.path, "c.ptro");
  ASSERT_TRUE(set);
  std::optional<platform::Image> picture = ReadPicture(*set, f.game.path, 4);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 32);
  EXPECT_EQ(picture->height, 18);
  // Byte 1 is the green value of the first pixel in RGBA order. ImageSet gives picture i green 10
  // * i, so 40 shows that the right picture was decoded.
  EXPECT_EQ(picture->rgba[1], 40);  // green of picture 4
  EXPECT_FALSE(ReadPicture(*set, f.game.path, 5));
}

TEST(PuzzleSetPictures, LyingLengthsListTheSetButThoseImagesDoNotRead) {
  const SetFileContents contents = TaggedSet("Liar");
  const std::vector<std::uint8_t> base = Encode(contents);
  // Images lie one after another, so a wrong length harms its own image and can move those behind
  // it. Setting the field at 2313 + 12 = 2325 breaks picture 3 and leaves 0 to 2 alone, while the
  // last thumbnail's length, at 2309, comes before all pictures and takes every one of them away.
  struct Case {
    const char* name;
    std::vector<std::size_t> fields;  // offsets of the int32 lengths to replace
    std::int32_t value;
    std::vector<int> readable;  // pictures that still read correctly
    bool othersGone;            // the others read nothing (else they may read misplaced bytes)
  } cases[] = {
      {"picture length past the end", {2313 + 4 * 3}, INT32_MAX, {0, 1, 2}, true},
      {"negative picture length", {2313 + 4 * 3}, -40, {0, 1, 2}, false},
      {"most negative picture length", {2313}, INT32_MIN, {}, true},
      {"thumbnail length past the end", {2249 + 4 * 15}, INT32_MAX, {}, true},
      {"every length huge", {2249, 2253, 2313, 2317, 2373}, INT32_MAX, {}, true},
  };
  for (const Case& k : cases) {
    SetFolder f;
    std::vector<std::uint8_t> bytes = base;
    // Two lengths of INT32_MAX add up to 4294967294, which is -2 in 32 bits. Offsets summed in
    // that width would land back inside the file and read wrong bytes.
    for (std::size_t field : k.fields) PutInt32(bytes, field, k.value);
    f.Put("l.ptro", bytes);
    PuzzleSetList list;
    Discover(list, f.game.path, f.save.path);
    // A bad length must not cost the player the whole set: title and names are still good.
    ASSERT_EQ(list.Sets.size(), 1u) << k.name;
    const PuzzleSet& set = list.Sets[0];
    EXPECT_EQ(set.Title, "Liar") << k.name;
    EXPECT_EQ(set.PictureName[15], "picture15") << k.name;
    for (int i = 0; i < kSetPictureCount; ++i) {
      bool readable = std::find(k.readable.begin(), k.readable.end(), i) != k.readable.end();
      auto picture = ReadPictureBytes(set, f.game.path, i);
      if (readable) {
        EXPECT_EQ(picture, std::optional(contents.Picture[i])) << k.name << " picture " << i;
      } else if (k.othersGone || i == 3) {
        EXPECT_FALSE(picture) << k.name << " picture " << i;
      } else {
        // Passes for misplaced bytes and for no result at all; only the true content would be
        // wrong, as the offset can no longer be right.
        EXPECT_NE(picture, std::optional(contents.Picture[i])) << k.name << " picture " << i;
      }
    }
  }
}

}  // namespace
