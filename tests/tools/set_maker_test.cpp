// The set maker as a player runs it: the real program, its output and the set it writes, read
// back with the game's reader.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "hostile_files.h"
#include "platform/image.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/set_discovery.h"
#include "test_support.h"

namespace {

// A status of -1 means that the program could not be started through the pipe or did not exit by
// itself, so it never equals an exit code a test asks for.
struct RunResult {
  int status = -1;
  std::string output;  // stdout and stderr
};

// The picture names hold spaces, and some tests add accents, so each argument is wrapped in single
// quotes. A quote inside one closes the string, stands escaped and opens it again: a'b becomes
// 'a'\''b'.
std::string Quote(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// `env` is given to env(1) first: assignments, or "-u NAME" to remove a variable.
RunResult RunSetMaker(const std::vector<std::string>& args,
                      const std::vector<std::string>& env = {}) {
  // env(1) takes its options before the assignments, so a caller that removes a variable has to
  // put "-u NAME" first in the list.
  std::string command = "env";
  for (const std::string& e : env) command += " " + Quote(e);
  command += " " + Quote(std::string(PICTARO_DIST_DIR) + "/pictaro-setmaker");
  for (const std::string& a : args) command += " " + Quote(a);
  // Errors join the normal output in one stream, so a test can look for a message without knowing
  // which of the two carried it.
  command += " 2>&1";
  RunResult result;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  // The output is read to its end before pclose waits for the program. Waiting first could hang,
  // with the program blocked on a full pipe that nobody empties.
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
  int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

platform::Image Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  platform::Image image{width, height, {}};
  for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, 255});
  return image;
}

// The row is widened before multiplying, so the index does not overflow in a large picture. x and
// y must lie inside it, and alpha is left out.
std::array<int, 3> PixelAt(const platform::Image& image, int x, int y) {
  const std::uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
  return {p[0], p[1], p[2]};
}

// Each channel may be off by up to 12, because JPEG does not give back exact colours: 230, 30, 30
// matches 222, 35, 28 but not 230, 43, 30.
bool Near(std::array<int, 3> a, std::array<int, 3> b) {
  for (int k = 0; k < 3; ++k)
    if (std::abs(a[k] - b[k]) > 12) return false;
  return true;
}

// Sixteen small pictures: picture 0 square with a red band at the top that the 16:9 cut
// removes, picture 1 twice as wide as high, the others 64 x 36 in BMP and JPEG by turns.
struct Pictures {
  // The files live as long as this object. Tests may put other paths in the list or overwrite a
  // file, but the object has to outlast the runs that read them.
  test::TempFolder folder;
  std::vector<std::string> paths;
  Pictures() {
    for (int i = 0; i < kSetPictureCount; ++i) {
      platform::Image image;
      if (i == 0) {
        image = Solid(90, 90, 0, 0, 255);
        // Pixels run row by row, so the first 90 * 20 are the top 20 rows. A 16:9 cut keeps 90 * 9
        // / 16 = 50 of the 90 rows, and cut from the middle it starts at row 20, just below the
        // band.
        for (int p = 0; p < 90 * 20; ++p) {
          image.rgba[p * 4] = 255;
          image.rgba[p * 4 + 2] = 0;
        }
      } else if (i == 1) {
        image = Solid(200, 100, 0, 200, 0);
      } else {
        // Red steps by 15 from one picture to the next, 30 for picture 2 up to 225 for picture 15.
        // That is more than Near forgives, so two pictures stored in each other's place are
        // noticed. At 64 x 36 they are 16:9 already and need no cut.
        image = Solid(64, 36, std::uint8_t(15 * i), 100, 50);
      }
      bool jpeg = i % 2 == 1;
      std::string path = folder.path + "photo " + std::to_string(i) + (jpeg ? ".jpg" : ".bmp");
      test::WriteBytes(path, jpeg ? platform::EncodeJpeg(image, 95) : platform::EncodeBmp32(image));
      paths.push_back(path);
    }
  }
  // The tests rely on these positions: "create" is 0, the output 1, "--title" 2, the title 3, and
  // picture i stands at 4 + i. A new argument in front of the pictures would shift every args[4 +
  // i] in this file.
  std::vector<std::string> CreateArgs(const std::string& out, const std::string& title) const {
    std::vector<std::string> args = {"create", out, "--title", title};
    args.insert(args.end(), paths.begin(), paths.end());
    return args;
  }
};

// The set made of `pictures` with the further options, as the game reads it; nothing when the
// set maker fails.
std::optional<PuzzleSet> MakeSet(const Pictures& pictures, const std::string& folder,
                                 const std::string& name, const std::vector<std::string>& options) {
  std::vector<std::string> args = pictures.CreateArgs(folder + name, name);
  args.insert(args.end(), options.begin(), options.end());
  const RunResult made = RunSetMaker(args);
  // ASSERT cannot be used in a function that returns a value, so a failed run is noted here and
  // the caller has to check the optional.
  EXPECT_EQ(made.status, 0) << made.output;
  return ReadSetFile(folder, name);
}

// The code points of `line` before `text` in it: where a column starts on a terminal.
std::size_t ColumnOf(const std::string& line, const std::string& text) {
  std::size_t at = line.find(text), column = 0;
  if (at == std::string::npos) return std::string::npos;
  // UTF-8 bytes of the form 10xxxxxx continue a character and are not counted: "Ü" is two bytes
  // but one column. This holds for characters that are one column wide.
  for (std::size_t i = 0; i < at; ++i) column += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
  return column;
}

std::vector<std::string> LinesWith(const std::string& output, const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    // A last line without a newline ends at the end of the output, so it is searched too.
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    if (line.find(text) != std::string::npos) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

TEST(SetMaker, MakesASetTheGameReadsAndInfoListsIt) {
  Pictures pictures;
  test::TempFolder game;
  std::vector<std::string> args = pictures.CreateArgs(game.path + "Mine.ptro", "My Holiday");
  args.insert(args.end(), {"--info1", "by me", "--date", "2024-05-06"});
  RunResult made = RunSetMaker(args);
  ASSERT_EQ(made.status, 0) << made.output;
  // One line for each picture as it is done (in no set order): its size in and as stored.
  EXPECT_EQ(LinesWith(made.output, " -> stored ").size(), std::size_t(kSetPictureCount))
      << made.output;
  const std::vector<std::string> squareLine = LinesWith(made.output, "photo 0 ");
  ASSERT_EQ(squareLine.size(), 1u) << made.output;
  // The size in bytes must be that of the file as it lies on disk. The stored height is 90 * 9 /
  // 16 = 50.6, rounded down.
  EXPECT_NE(squareLine[0].find(" 90x90, " + std::to_string(test::ReadBytes(pictures.paths[0]).size()) +
                           " bytes -> stored 90x50, "),
            std::string::npos)
      << squareLine[0];

  PuzzleSetList list;
  // The same folder is given twice, and the set must still be listed once.
  Discover(list, game.path, game.path);
  ASSERT_EQ(list.Sets.size(), 1u);
  const PuzzleSet& set = list.Sets[0];
  EXPECT_EQ(set.Title, "My Holiday");
  EXPECT_EQ(set.InfoText1, "by me");
  // The date goes in as 2024-05-06 and is stored without the leading zeros.
  EXPECT_EQ(set.DateText, "2024-5-6");
  for (int i = 0; i < kSetPictureCount; ++i) {
    // A picture is named after its file, without the folder and the suffix.
    EXPECT_EQ(set.PictureName[i], "photo " + std::to_string(i));
    auto thumb = ReadSetImageBytes(game.path + set.FileName, set.ThumbnailOffset[i],
                                   set.ThumbnailLength[i]);
    ASSERT_TRUE(thumb) << i;
    EXPECT_TRUE(platform::DecodeImage(*thumb)) << i;
    std::optional<platform::Image> picture = ReadPicture(set, game.path, i);
    ASSERT_TRUE(picture) << i;
    // Pictures 0 and 1 change size in the cut and are checked after the loop. The others keep
    // theirs, and the middle pixel shows by its red value that each is in its own place.
    if (i >= 2) {
      EXPECT_EQ(picture->width, 64) << i;
      EXPECT_EQ(picture->height, 36) << i;
      EXPECT_TRUE(Near(PixelAt(*picture, 32, 18), {15 * i, 100, 50})) << i;
    }
  }
  std::optional<platform::Image> square = ReadPicture(set, game.path, 0);
  EXPECT_EQ(square->width, 90);
  EXPECT_EQ(square->height, 50);
  // The stored corner is the source's row 20, the first row under the band. A cut taken from the
  // top would show red here.
  EXPECT_TRUE(Near(PixelAt(*square, 0, 0), {0, 0, 255})) << "the red band is cut away";
  std::optional<platform::Image> wide = ReadPicture(set, game.path, 1);
  // A picture that is too wide keeps its height and loses columns: 100 * 16 / 9 = 177.7, rounded
  // down.
  EXPECT_EQ(wide->width, 177);
  EXPECT_EQ(wide->height, 100);

  RunResult info = RunSetMaker({"info", game.path + "Mine.ptro"});
  EXPECT_EQ(info.status, 0) << info.output;
  for (const char* text : {"title: My Holiday", "date: 2024-5-6", "photo 15", "90x50",
                           "177x100", "every image decodes"})
    EXPECT_NE(info.output.find(text), std::string::npos) << text << "\n" << info.output;
}

// A folder stands for its images in name order; other files and folders in it do not count.
// The title, the folder and the set's name are outside ASCII.
TEST(SetMaker, TakesAFolderOfSixteenImagesInNameOrder) {
  Pictures pictures;
  test::TempFolder work;
  const std::string photos = work.path + "photos é";
  std::filesystem::create_directory(photos);
  // This folder has an image's suffix. Counted by name alone it would make seventeen images, and
  // the run would be refused.
  std::filesystem::create_directory(photos + "/more.jpg");
  test::WriteText(photos + "/notes.txt", "not a picture");
  std::vector<std::string> names;
  for (int i = 0; i < kSetPictureCount; ++i) {
    // The first byte of "Ü" is 0xC3, above every ASCII letter, so in byte order this picture moves
    // from fifth place to last.
    std::string name = i == 4 ? "Ü straße 4" : "photo " + std::to_string(i);
    std::string suffix = pictures.paths[i].substr(pictures.paths[i].rfind('.'));
    // A longer suffix in capitals must count as an image too. Picture 7 is one of the JPEGs, so
    // the name still fits the content.
    if (i == 7) suffix = ".JPEG";
    std::filesystem::copy_file(pictures.paths[i], photos + "/" + name + suffix);
    names.push_back(name);
  }
  // The order is that of the bytes, not of the numbers: "photo 1", "photo 10" to "photo 15", then
  // "photo 2". Leaving the suffixes out changes nothing, as '.' sorts before the digits.
  std::sort(names.begin(), names.end());
  const std::string title = "Sommer Ü 2025", name = "Ferien é.ptro";
  RunResult made = RunSetMaker(
      {"create", work.path + name, "--title", title, "--date", "2024-02-29", photos});
  ASSERT_EQ(made.status, 0) << made.output;
  std::optional<PuzzleSet> set = ReadSetFile(work.path, name);
  ASSERT_TRUE(set);
  EXPECT_EQ(set->Title, title);
  EXPECT_EQ(set->DateText, "2024-2-29");
  for (int i = 0; i < kSetPictureCount; ++i) EXPECT_EQ(set->PictureName[i], names[i]) << i;

  // Names outside ASCII keep info's columns in line.
  RunResult info = RunSetMaker({"info", work.path + name});
  ASSERT_EQ(info.status, 0) << info.output;
  EXPECT_NE(info.output.find("title: " + title), std::string::npos) << info.output;
  std::vector<std::string> lines = LinesWith(info.output, " thumbnail ");
  ASSERT_EQ(lines.size(), std::size_t(kSetPictureCount)) << info.output;
  for (const std::string& line : lines)
    EXPECT_EQ(ColumnOf(line, " thumbnail "), ColumnOf(lines[0], " thumbnail ")) << info.output;

  // One picture fewer leaves fifteen, while the subfolder and the text file are still there. The
  // message must count images, not entries.
  std::filesystem::remove(photos + "/photo 2.bmp");
  RunResult fifteen = RunSetMaker({"create", work.path + "g.ptro", "--title", "Few", photos});
  EXPECT_EQ(fifteen.status, 2);
  EXPECT_NE(fifteen.output.find("exactly 16 images; the folder " + photos + " holds 15"),
            std::string::npos)
      << fifteen.output;
  EXPECT_FALSE(std::filesystem::exists(work.path + "g.ptro"));
}

// One 64 x 36 photo with a colour in each quarter, as a camera held at each of the eight
// orientations stores it: its first row and first column are, by Exif's definition,
//   1 top, left   2 top, right   3 bottom, right   4 bottom, left
//   5 left, top   6 right, top   7 right, bottom   8 left, bottom
// of the upright picture. Stored in the set, each stands upright; kept as it is, it is not
// turned.
TEST(SetMaker, StoresPhotosUprightByTheirOrientationTag) {
  constexpr int kWidth = 64, kHeight = 36;
  // Indexed by row, then column, of the upright picture. The four colours lie far apart, so any of
  // the seven wrong turns or flips puts a wrong colour in at least one quarter.
  const std::array<int, 3> quarters[2][2] = {{{{230, 30, 30}}, {{30, 200, 30}}},
                                             {{{30, 30, 230}}, {{230, 230, 230}}}};
  Pictures pictures;
  test::TempFolder work;
  for (int orientation = 1; orientation <= 8; ++orientation) {
    // Orientations 5 to 8 swap rows and columns, so those are stored 36 wide and 64 high.
    const bool turned = orientation >= 5;
    platform::Image stored{turned ? kHeight : kWidth, turned ? kWidth : kHeight, {}};
    for (int y = 0; y < stored.height; ++y) {
      for (int x = 0; x < stored.width; ++x) {
        int ux = x, uy = y;  // where this stored pixel stands upright
        // Orientation 1 needs no case. For 6 the first stored pixel (0, 0) gives ux = 63 and uy =
        // 0, the upright picture's top right corner, which agrees with "right, top" in the table.
        switch (orientation) {
          case 2: ux = kWidth - 1 - x; break;
          case 3: ux = kWidth - 1 - x; uy = kHeight - 1 - y; break;
          case 4: uy = kHeight - 1 - y; break;
          case 5: ux = y; uy = x; break;
          case 6: ux = kWidth - 1 - y; uy = x; break;
          case 7: ux = kWidth - 1 - y; uy = kHeight - 1 - x; break;
          case 8: ux = y; uy = kHeight - 1 - x; break;
        }
        // Doubling before dividing gives 0 for the first half and 1 for the second: column 31
        // gives 62 / 64 = 0, column 32 gives 64 / 64 = 1.
        const std::array<int, 3>& c = quarters[uy * 2 / kHeight][ux * 2 / kWidth];
        stored.rgba.insert(stored.rgba.end(),
                           {std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2]), 255});
      }
    }
    const std::string path = work.path + "turned " + std::to_string(orientation) + ".jpg";
    // Even orientations are written big-endian and odd ones little-endian, so the eight photos try
    // both byte orders.
    test::WriteBytes(path, test::WithExifOrientation(platform::EncodeJpeg(stored, 95),
                                                     orientation, orientation % 2 == 0));
    // The photos take places 0 to 7. The eight plain pictures after them stay, so the count of
    // sixteen still holds.
    pictures.paths[orientation - 1] = path;
  }
  // The same files go into both sets. The second shows that the first got its upright pictures by
  // turning them and not from photos that stood upright already.
  std::optional<PuzzleSet> set = MakeSet(pictures, work.path, "up.ptro", {});
  std::optional<PuzzleSet> keptSet = MakeSet(pictures, work.path, "kept.ptro", {"--keep-pictures"});
  ASSERT_TRUE(set && keptSet);
  for (int orientation = 1; orientation <= 8; ++orientation) {
    std::optional<platform::Image> picture = ReadPicture(*set, work.path, orientation - 1);
    ASSERT_TRUE(picture) << orientation;
    ASSERT_EQ(picture->width, kWidth) << orientation;
    ASSERT_EQ(picture->height, kHeight) << orientation;
    // The samples are the middles of the quarters, x 16 or 48 and y 9 or 27, away from the borders
    // where JPEG blends neighbouring colours.
    for (int qy = 0; qy < 2; ++qy)
      for (int qx = 0; qx < 2; ++qx)
        EXPECT_TRUE(Near(PixelAt(*picture, kWidth / 4 + qx * kWidth / 2,
                                 kHeight / 4 + qy * kHeight / 2),
                         quarters[qy][qx]))
            << "orientation " << orientation << ", quarter " << qx << "," << qy;
    std::optional<platform::Image> asStored = ReadPicture(*keptSet, work.path, orientation - 1);
    ASSERT_TRUE(asStored) << orientation;
    EXPECT_EQ(asStored->width, orientation >= 5 ? kHeight : kWidth) << orientation;
  }
}

TEST(SetMaker, ScalesDownWidePicturesOrKeepsTheFilesAsTheyAre) {
  Pictures pictures;
  test::TempFolder out;
  // All sixteen sources are wider than 48, the narrowest being 64, so each is scaled down. The
  // height follows as 48 * 9 / 16 = 27.
  std::optional<PuzzleSet> small = MakeSet(pictures, out.path, "narrow.ptro", {"--max-width", "48"});
  std::optional<PuzzleSet> same = MakeSet(pictures, out.path, "kept.ptro", {"--keep-pictures"});
  ASSERT_TRUE(small && same);
  for (int i = 0; i < kSetPictureCount; ++i) {
    std::optional<platform::Image> picture = ReadPicture(*small, out.path, i);
    ASSERT_TRUE(picture) << i;
    EXPECT_EQ(picture->width, 48) << i;
    EXPECT_EQ(picture->height, 27) << i;
    // Compared byte for byte with the file: a picture that was decoded and encoded again would
    // fail, and so would a cut of pictures 0 and 1, which are not 16:9.
    EXPECT_EQ(ReadPictureBytes(*same, out.path, i), std::optional(test::ReadBytes(pictures.paths[i])))
        << i;
  }
}

// Pixels of a fixed pseudo-random noise: no two of its tiles look alike.
platform::Image Noise(int width, int height) {
  platform::Image image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
  // The start value is fixed, so runs are repeatable, and two calls with the same size give the
  // same picture. The tiles differ within a picture, not between pictures.
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < image.rgba.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    // The top byte is used because the low bits of such a generator repeat after a few steps.
    // Alpha is forced to 255, though the state moves on for it as well.
    image.rgba[i] = i % 4 == 3 ? 255 : std::uint8_t(state >> 24);
  }
  return image;
}

TEST(SetMaker, WarnsOfAPictureWithManyTilesThatLookAlikeAndStillMakesTheSet) {
  Pictures pictures;
  // The odd ones keep their .jpg names but now hold BMP data, so the run also needs the set maker
  // to go by a file's content and not by its suffix.
  for (int i = 3; i < kSetPictureCount; ++i)  // 2 stays one flat colour
    test::WriteBytes(pictures.paths[i], platform::EncodeBmp32(Noise(320, 180)));
  test::TempFolder out;
  const RunResult run = RunSetMaker(pictures.CreateArgs(out.path + "flat.ptro", "Flat"));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("warning: photo 2: 144 of its 144 tiles look the same"),
            std::string::npos)
      << run.output;
  // The first and the last of the noise pictures stand for the rest. Pictures 0 and 1 are of flat
  // colour as well, and this test makes no claim about them.
  EXPECT_EQ(run.output.find("warning: photo 3"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("warning: photo 15"), std::string::npos) << run.output;
  EXPECT_TRUE(ReadSetFile(out.path, "flat.ptro"));
}

TEST(SetMaker, RefusesBadInputWithAClearMessageAndWritesNothing) {
  Pictures pictures;
  test::TempFolder work;
  test::WriteText(work.path + "notes.png", "this is text");
  test::WriteBytes(work.path + "bomb.jpg", hostile::ScanBombJpeg(4096, 4096, 3000));
  test::WriteBytes(work.path + "lying.png", hostile::LyingHeaderPng(65535, 65535));
  // 65 letters before the suffix, one more than a picture name may have. The title case does the
  // same with 33 letters against 32.
  const std::string longName = work.path + std::string(65, 'n') + ".bmp";
  std::filesystem::copy_file(pictures.paths[2], longName);
  const std::string out = work.path + "out.ptro";

  // Puts a path in place of picture i and keeps the count at sixteen, so the refusal is about that
  // file and not about the number of images.
  auto replaced = [&](int i, const std::string& path) {
    std::vector<std::string> args = pictures.CreateArgs(out, "Title");
    args[4 + i] = path;
    return args;
  };
  std::vector<std::string> fifteen = pictures.CreateArgs(out, "Title");
  fifteen.pop_back();
  std::vector<std::string> seventeen = pictures.CreateArgs(out, "Title");
  seventeen.push_back(pictures.paths[0]);
  std::vector<std::string> noTitle = pictures.CreateArgs(out, "Title");
  // Takes out the option together with its value. The value left behind would be read as one more
  // argument.
  noTitle.erase(noTitle.begin() + 2, noTitle.begin() + 4);
  auto dated = [&](const char* date) {
    std::vector<std::string> args = pictures.CreateArgs(out, "Title");
    args.insert(args.end(), {"--date", date});
    return args;
  };
  // These two miss 16 x 9 by one pixel each, the first at 15 wide and the second at 8 high. The
  // long side cannot make up for it, since a cut only takes pixels away.
  test::WriteBytes(work.path + "thin.bmp", platform::EncodeBmp32(Solid(15, 100, 1, 2, 3)));
  test::WriteBytes(work.path + "flat.jpg", platform::EncodeJpeg(Solid(200, 8, 1, 2, 3), 90));

  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {"fifteen images", fifteen, "exactly 16 images, 15 given"},
      {"seventeen images", seventeen, "exactly 16 images, 17 given"},
      {"a text file", replaced(7, work.path + "notes.png"), "notes.png: not a PNG, JPEG or BMP"},
      {"a scan bomb", replaced(5, work.path + "bomb.jpg"),
       "bomb.jpg: a JPEG whose scans cost far more to decode than any photo of its"},
      {"a lying header", replaced(6, work.path + "lying.png"),
       "lying.png: its header claims 65535 x 65535 pixels, far more than a PNG of 69 bytes"},
      {"a missing file", replaced(3, work.path + "gone.jpg"), "cannot read"},
      {"a title too long", pictures.CreateArgs(out, std::string(33, 'T')), "longer than 32"},
      {"a picture name too long", replaced(9, longName), "longer than 64"},
      {"no title", noTitle, "needs --title"},
      {"a month 13", dated("2024-13-01"), "YYYY-MM-DD"},
      {"February 30", dated("2025-02-30"), "a day that exists"},
      {"February 29 of a common year", dated("2023-02-29"), "a day that exists"},
      {"February 29 of a century", dated("1900-02-29"), "a day that exists"},
      {"April 31", dated("2024-04-31"), "a day that exists"},
      {"a picture too narrow", replaced(2, work.path + "thin.bmp"),
       "thin.bmp is too small to cut to 16:9: it is 15x100 pixels"},
      {"a picture too flat", replaced(3, work.path + "flat.jpg"),
       "flat.jpg is too small to cut to 16:9: it is 200x8 pixels"},
  };
  // The exit code only has to differ from 0, as the cases are refused for different kinds of
  // reasons. The message proves that a refusal was the intended one, and a crash would not print
  // it.
  for (const Case& k : cases) {
    RunResult r = RunSetMaker(k.args);
    EXPECT_NE(r.status, 0) << k.name;
    EXPECT_NE(r.output.find(k.message), std::string::npos) << k.name << ": " << r.output;
    // The cases share one output path, so a set written by mistake also fails the cases after it.
    EXPECT_FALSE(std::filesystem::exists(out)) << k.name;
  }
}

// --install writes the set where the game in per-user use lists it, by the game's own rules
// for that folder.
TEST(SetMaker, InstallPutsTheSetInThePerUserFolder) {
  Pictures pictures;
  test::TempFolder home, data, work;
  const std::string game = "orvanel game studio/Pictaro!/";
  // Without an absolute XDG_DATA_HOME the folder falls back to .local/share under HOME. The
  // temporary paths end in '/', and the reported path must match with no doubled slash.
  const struct Case {
    const char* name;
    std::vector<std::string> env;
    std::string folder;
  } cases[] = {
      {"XDG_DATA_HOME set", {"HOME=" + home.path, "XDG_DATA_HOME=" + data.path}, data.path + game},
      {"XDG_DATA_HOME unset", {"-u", "XDG_DATA_HOME", "HOME=" + home.path},
       home.path + ".local/share/" + game},
      {"XDG_DATA_HOME not absolute", {"HOME=" + home.path, "XDG_DATA_HOME=relative"},
       home.path + ".local/share/" + game},
  };
  for (const Case& k : cases) {
    std::vector<std::string> args = pictures.CreateArgs("Holiday.ptro", "Holiday");
    // Here the option stands right after "create", while the refusals below have it at the end.
    // Both places must work.
    args.insert(args.begin() + 1, "--install");
    RunResult made = RunSetMaker(args, k.env);
    ASSERT_EQ(made.status, 0) << k.name << ": " << made.output;
    EXPECT_NE(made.output.find(k.folder + "Holiday.ptro"), std::string::npos) << made.output;
    std::optional<PuzzleSet> set = ReadSetFile(k.folder, "Holiday.ptro");
    ASSERT_TRUE(set) << k.name;
    EXPECT_EQ(set->Title, "Holiday");
    // The second and third case install to the same place. A set left there would make the next
    // run refuse, because it replaces a set only with --force.
    std::filesystem::remove_all(home.path + ".local");
    std::filesystem::remove_all(data.path + "orvanel game studio");
  }

  // The refusals run with XDG_DATA_HOME set, so a set installed by mistake would appear in the
  // data folder checked at the end.
  const std::vector<std::string> env = {"HOME=" + home.path, "XDG_DATA_HOME=" + data.path};
  const struct Refusal {
    const char* name;
    std::string out;
    const char* message;
  } refusals[] = {
      {"a folder", work.path + "Holiday.ptro", "only the set file's name"},
      {"no .ptro", "Holiday.set", "end in .ptro"},
      {"only the suffix", ".ptro", "end in .ptro"},
  };
  for (const Refusal& k : refusals) {
    std::vector<std::string> args = pictures.CreateArgs(k.out, "Holiday");
    args.push_back("--install");
    RunResult r = RunSetMaker(args, env);
    EXPECT_EQ(r.status, 2) << k.name;
    EXPECT_NE(r.output.find(k.message), std::string::npos) << k.name << ": " << r.output;
  }
  // This relies on the loop above having removed what the first case installed in the same folder.
  EXPECT_FALSE(std::filesystem::exists(data.path + "orvanel game studio")) << "nothing written";
  EXPECT_FALSE(std::filesystem::exists(work.path + "Holiday.ptro"));
}

// A 108-megapixel phone photo (too large to decode whole) is taken at the scale the stored
// picture needs, and a 20000 x 1000 panorama whole, its 16:9 window cut from the middle; info
// then finds both decode as the game decodes them.
TEST(SetMaker, TakesAPhoneSBigPhotoAndAPanorama) {
  Pictures pictures;
  test::TempFolder work;
  // 12000 x 9000 is 108 million pixels. PhotoJpeg makes them a row at a time, so the test itself
  // does not hold them either.
  test::WriteBytes(work.path + "phone.jpg", test::PhotoJpeg(12000, 9000));
  test::WriteBytes(work.path + "panorama.jpg", test::PhotoJpeg(20000, 1000));
  std::vector<std::string> args = pictures.CreateArgs(work.path + "big.ptro", "Big");
  args[4 + 3] = work.path + "phone.jpg";
  args[4 + 4] = work.path + "panorama.jpg";
  RunResult made = RunSetMaker(args);
  ASSERT_EQ(made.status, 0) << made.output;
  EXPECT_NE(made.output.find("12000x9000"), std::string::npos) << made.output;
  EXPECT_NE(made.output.find("20000x1000"), std::string::npos) << made.output;
  std::optional<PuzzleSet> set = ReadSetFile(work.path, "big.ptro");
  ASSERT_TRUE(set);
  // The phone photo is cut to 12000 x 6750 and scaled down to 3840 x 2160. The panorama is cut to
  // 1000 * 16 / 9 = 1777 columns, which is below 3840, so it keeps its scale.
  const struct Stored {
    int picture, width, height;
  } stored[] = {{3, 3840, 2160}, {4, 1777, 1000}};
  for (const Stored& k : stored) {
    std::optional<platform::Image> picture = ReadPicture(*set, work.path, k.picture);
    ASSERT_TRUE(picture) << k.picture;
    EXPECT_EQ(picture->width, k.width);
    EXPECT_EQ(picture->height, k.height);
  }
  RunResult info = RunSetMaker({"info", work.path + "big.ptro"});
  EXPECT_EQ(info.status, 0) << info.output;
  EXPECT_NE(info.output.find("3840x2160"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("1777x1000"), std::string::npos) << info.output;
}

TEST(SetMaker, InfoReportsWhatDoesNotDecode) {
  test::TempFolder work;
  // The set is encoded directly, because the set maker refuses such pictures and could not produce
  // this file.
  SetFileContents c;
  c.Title = "Half broken";
  platform::Image image = Solid(32, 18, 10, 20, 30);
  for (int i = 0; i < kSetPictureCount; ++i) {
    c.Thumbnail[i] = platform::EncodeBmp32(image);
    c.Picture[i] = platform::EncodeBmp32(image);
  }
  // These are 15 bytes of text, which is the 15 in the message expected below.
  c.Picture[6] = test::Bytes("no picture here");
  EncodedSetFile file = EncodeSetFile(c);
  ASSERT_TRUE(file.ok);
  test::WriteBytes(work.path + "broken.ptro", file.bytes);
  test::WriteText(work.path + "junk.ptro", "JUNK");

  RunResult broken = RunSetMaker({"info", work.path + "broken.ptro"});
  EXPECT_EQ(broken.status, 1) << broken.output;
  EXPECT_NE(broken.output.find("picture 15 bytes does not decode: not a PNG, JPEG or BMP image"),
            std::string::npos)
      << broken.output;
  EXPECT_NE(broken.output.find("some images do not decode"), std::string::npos);

  // A bomb in a set is reported as the game would take it: not decoding.
  c.Picture[6] = platform::EncodeBmp32(image);
  // Picture 6 is whole again, so the failure reported for this set can come only from the
  // thumbnail.
  c.Thumbnail[2] = hostile::ZlibBombPng(4096, 4096, true);
  test::WriteBytes(work.path + "bombed.ptro", EncodeSetFile(c).bytes);
  RunResult bombed = RunSetMaker({"info", work.path + "bombed.ptro"});
  EXPECT_EQ(bombed.status, 1) << bombed.output;
  EXPECT_NE(bombed.output.find("bytes does not decode: its header claims 4096 x 4096 pixels, "
                               "far more than a PNG of"),
            std::string::npos)
      << bombed.output;

  // Lengths of no bytes and fewer are reported as such.
  c.Thumbnail[2] = platform::EncodeBmp32(image);
  // The lengths are changed in the finished file, since the encoder writes those of the data it is
  // given.
  std::vector<std::uint8_t> lying = EncodeSetFile(c).bytes;
  auto putInt32 = [&](std::size_t at, std::int32_t value) {
    // Lowest byte first. The cast to unsigned makes the shifts well defined for negative values:
    // -40 is written as D8 FF FF FF.
    for (int b = 0; b < 4; ++b) lying[at + b] = std::uint8_t(std::uint32_t(value) >> (8 * b));
  };
  // Thumbnail lengths start at 2249 with four bytes each. Sixteen of them end at 2249 + 64 = 2313,
  // where the picture lengths start, so these writes go to 2265 and 2373.
  putInt32(2249 + 4 * 4, 0);      // thumbnail 5
  putInt32(2313 + 4 * 15, -40);  // picture 16
  test::WriteBytes(work.path + "lying.ptro", lying);
  RunResult lied = RunSetMaker({"info", work.path + "lying.ptro"});
  EXPECT_EQ(lied.status, 1) << lied.output;
  EXPECT_NE(lied.output.find("thumbnail 0 bytes (none stored), picture"), std::string::npos)
      << lied.output;
  // The newline is part of the check: the line has to end after the length, with no word about
  // decoding.
  EXPECT_NE(lied.output.find("picture a negative length, -40\n"), std::string::npos)
      << lied.output;

  RunResult junk = RunSetMaker({"info", work.path + "junk.ptro"});
  EXPECT_EQ(junk.status, 1);
  EXPECT_NE(junk.output.find("not a puzzle-set file"), std::string::npos) << junk.output;
}

}  // namespace

namespace {

// Where chunk `type` of a PNG starts (its length field).
std::size_t ChunkAt(const std::vector<std::uint8_t>& png, const char* type) {
  // Chunks follow the 8-byte signature. Each has a 4-byte length, a 4-byte type, its data and a
  // 4-byte checksum, so the next one is 12 + length further on.
  std::size_t at = 8;
  // The bound keeps both reads inside the data. When no chunk has this type the result lies near
  // or past the end, so callers ask only for types the picture has.
  while (at + 8 <= png.size() && std::memcmp(&png[at + 4], type, 4) != 0) {
    const std::size_t length = std::size_t(png[at]) << 24 | std::size_t(png[at + 1]) << 16 |
                               std::size_t(png[at + 2]) << 8 | png[at + 3];
    at += 12 + length;
  }
  return at;
}

// keep must not exceed the size, as the range would then run past the end.
std::vector<std::uint8_t> Cut(const std::vector<std::uint8_t>& bytes, std::size_t keep) {
  return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(keep));
}

// Photos damaged as files are on their way (a copy cut short, a changed byte), each with the
// words that name its damage. The decoders make up for most of them (grey rows, a chunk left
// out); the set maker takes none.
struct DamagedPhoto {
  const char* name;  // also the file's
  std::vector<std::uint8_t> bytes;
  std::string cause;
  bool madeUp = true;  // the decoders would give a picture
};

// The order and the number of entries matter to the tests. The nine photos fill pictures 0 to 8 of
// a set, which leaves picture 12 whole, and entry 1, the JPEG cut in half, also serves as a
// thumbnail.
std::vector<DamagedPhoto> DamagedPhotos() {
  const std::vector<std::uint8_t> jpeg = test::PhotoJpeg(320, 180);
  const std::vector<std::uint8_t> png = hostile::PhotoPng(320, 180);
  std::vector<std::uint8_t> marker = jpeg;  // a restart marker inside the scan's data
  // Two bytes are overwritten and none added, so the file keeps its length and its end marker. The
  // only damage is a marker where the scan's data should go on.
  marker[jpeg.size() / 2] = 0xFF;
  marker[jpeg.size() / 2 + 1] = 0xD3;
  std::vector<std::uint8_t> textSum = png, dataSum = png;
  // One bit of the checksum's last byte is flipped. The text and the image data stay as they were,
  // so a decoder can still give the whole picture. This needs the text chunk to stand directly
  // before IDAT.
  textSum[ChunkAt(png, "IDAT") - 1] ^= 0x01;  // the text chunk's checksum, just before
  // The 8 skips the chunk's length and type, and the change falls on byte 100 of its data, so the
  // chunk must be longer than that.
  dataSum[ChunkAt(png, "IDAT") + 8 + 100] ^= 0x40;  // a byte of the first image data
  // The four cut JPEGs share this cause, even the one that lost only its last two bytes, the
  // end-of-image marker.
  const std::string premature = "a JPEG that is damaged (Premature end of JPEG file)";
  return {
      {"cut at a quarter.jpg", Cut(jpeg, jpeg.size() / 4), premature},
      {"cut in half.jpg", Cut(jpeg, jpeg.size() / 2), premature},
      {"cut at three quarters.jpg", Cut(jpeg, jpeg.size() * 3 / 4), premature},
      {"without its end.jpg", Cut(jpeg, jpeg.size() - 2), premature},
      {"a marker inside.jpg", marker, "a JPEG that is damaged (Corrupt JPEG data"},
      {"text checksum.png", textSum,
       "a PNG that is damaged (its tEXt chunk fails its checksum)"},
      {"data checksum.png", dataSum,
       "a PNG that is damaged (its IDAT chunk fails its checksum)", false},
      {"cut in its data.png", Cut(png, png.size() / 2),
       "a PNG that is damaged (the file is cut short inside its IDAT chunk)", false},
      {"without its end.png", Cut(png, ChunkAt(png, "IEND")),
       "a PNG that is damaged (the file is cut short before its IEND chunk)"},
  };
}

TEST(SetMaker, RefusesADamagedPhotoByNameAndCauseAndWritesNothing) {
  Pictures pictures;
  test::TempFolder work;
  const std::string out = work.path + "out.ptro";
  for (const DamagedPhoto& k : DamagedPhotos()) {
    SCOPED_TRACE(k.name);
    const std::string path = work.path + k.name;
    test::WriteBytes(path, k.bytes);
    std::vector<std::string> args = pictures.CreateArgs(out, "Damaged");
    // The damaged file replaces picture 5 and the other fifteen are whole, so one bad photo must
    // be enough to refuse the set.
    args[4 + 5] = path;
    const RunResult r = RunSetMaker(args);
    EXPECT_EQ(r.status, 1) << r.output;
    // The full path stands directly before the cause, so the player can tell which of the sixteen
    // files to copy again.
    EXPECT_NE(r.output.find(path + ": " + k.cause), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("nothing written"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  // The photos they were made from are taken, and stored whole.
  const std::string photos[] = {"whole.jpg", "whole.png"};
  // The same two generators with the same sizes as in DamagedPhotos. If these were refused, the
  // refusals above would not show that the damage was the reason.
  test::WriteBytes(work.path + photos[0], test::PhotoJpeg(320, 180));
  test::WriteBytes(work.path + photos[1], hostile::PhotoPng(320, 180));
  std::vector<std::string> args = pictures.CreateArgs(out, "Whole");
  args[4 + 5] = work.path + photos[0];
  args[4 + 6] = work.path + photos[1];
  const RunResult made = RunSetMaker(args);
  ASSERT_EQ(made.status, 0) << made.output;
  std::optional<PuzzleSet> set = ReadSetFile(work.path, "out.ptro");
  ASSERT_TRUE(set);
  // In PhotoJpeg green at row 175 is 175 * 200 / 180 = 194 before grain. The limit of 170 leaves
  // room for JPEG losses and still lies well above the middle grey, 128, that fills missing rows.
  for (int i : {5, 6}) {
    std::optional<platform::Image> picture = ReadPicture(*set, work.path, i);
    ASSERT_TRUE(picture) << i;
    // The photo's green grows downwards to its last row: no grey made up below a cut.
    EXPECT_GT(PixelAt(*picture, 160, 175)[1], 170) << i;
  }
}

// A set holding damaged images, as one written by another tool or cut short in a copy, is
// reported picture by picture with the cause (damaged when the decoders would make up for it,
// as not decoding when they would not), and fails the check.
TEST(SetMaker, InfoReportsDamagedImagesWithTheirCause) {
  test::TempFolder work;
  const std::vector<DamagedPhoto> damaged = DamagedPhotos();
  SetFileContents c;
  c.Title = "Damaged";
  // The set starts out whole. Damage then replaces single images, so whatever info complains about
  // must be one of those.
  for (int i = 0; i < kSetPictureCount; ++i) {
    c.Thumbnail[i] = platform::EncodeJpeg(Solid(64, 36, 10, 20, 30), 90);
    c.Picture[i] = test::PhotoJpeg(320, 180);
  }
  for (std::size_t i = 0; i < damaged.size(); ++i) c.Picture[i] = damaged[i].bytes;
  // Picture 15 stays whole, so the complaint in the last line can only be about its thumbnail.
  c.Thumbnail[15] = damaged[1].bytes;
  EncodedSetFile file = EncodeSetFile(c);
  ASSERT_TRUE(file.ok);
  test::WriteBytes(work.path + "damaged.ptro", file.bytes);

  const RunResult info = RunSetMaker({"info", work.path + "damaged.ptro"});
  EXPECT_EQ(info.status, 1) << info.output;
  const std::vector<std::string> lines = LinesWith(info.output, " thumbnail ");
  ASSERT_EQ(lines.size(), std::size_t(kSetPictureCount)) << info.output;
  // Line i must belong to picture i. The comma before "picture" and the exact byte count tie the
  // words to the picture and not to the thumbnail on the same line.
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    const std::string expected =
        (damaged[i].madeUp ? " bytes damaged: " : " bytes does not decode: ") + damaged[i].cause;
    EXPECT_NE(lines[i].find(", picture " + std::to_string(damaged[i].bytes.size()) + expected),
              std::string::npos)
        << damaged[i].name << "\n" << lines[i];
  }
  EXPECT_NE(lines[15].find("thumbnail " + std::to_string(damaged[1].bytes.size()) +
                           " bytes damaged: " + damaged[1].cause),
            std::string::npos)
      << lines[15];
  // A whole picture between damaged ones still gets its normal entry with its size.
  EXPECT_NE(lines[12].find("picture " + std::to_string(c.Picture[12].size()) + " bytes 320x180"),
            std::string::npos)
      << lines[12];
  EXPECT_NE(info.output.find("some images are damaged"), std::string::npos) << info.output;
  EXPECT_EQ(info.output.find("every image decodes"), std::string::npos) << info.output;
}

}  // namespace

namespace {

// What is in a folder: each entry's name and kind, a file's bytes, a link's target.
std::map<std::string, std::string> FolderState(const std::string& folder) {
  // A folder is listed in no fixed order. The map sorts by name, so two states can be compared
  // directly.
  std::map<std::string, std::string> state;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // symlink_status does not follow links, so a link to a device is recorded as a link. Only
    // regular files are read: opening the FIFO would wait for a writer that never comes.
    const auto status = std::filesystem::symlink_status(entry.path());
    if (std::filesystem::is_symlink(status))
      state[name] = "link to " + std::filesystem::read_symlink(entry.path()).string();
    else if (std::filesystem::is_regular_file(status))
      state[name] = "file " + test::ReadText(entry.path().string());
    else
      state[name] = std::filesystem::is_directory(status) ? "folder" : "other";
  }
  return state;
}

// Command lines as a hurried player types them. Refused, each says why and leaves every file
// as it was: the photos, a set already there, whatever else has the name (a device, a FIFO,
// a folder). A set is replaced only when asked, and any letter case of .ptro is a set's name.
TEST(SetMaker, NeverWritesOverAnImageOrWhatIsNotASetFile) {
  Pictures pictures;
  test::TempFolder work;
  const std::string& photos = pictures.folder.path;
  const std::string photo = pictures.paths[5];
  // An image that happens to be named like a set, and links to a photo.
  const std::string named = photos + "odd.ptro";
  std::filesystem::copy_file(pictures.paths[3], named);
  std::filesystem::create_symlink(photo, work.path + "link.ptro");
  // A hard link is a second name for the same file with no target to follow, so comparing paths,
  // even resolved ones, cannot find it. It needs both folders on one file system, and both are
  // under the temporary folder.
  std::filesystem::create_hard_link(photo, work.path + "hard.ptro");
  // The names need the .ptro ending to get past the check of the name, so the devices are reached
  // through links. Writing to /dev/full fails with "no space left", while /dev/null takes
  // everything and would look like success.
  std::filesystem::create_symlink("/dev/full", work.path + "full.ptro");
  std::filesystem::create_symlink("/dev/null", work.path + "null.ptro");
  // Opening a FIFO for writing blocks until somebody reads it, so a set maker that opened its
  // output before looking at its kind would hang this test.
  ASSERT_EQ(mkfifo((work.path + "fifo.ptro").c_str(), 0600), 0);
  std::filesystem::create_directory(work.path + "folder.ptro");
  std::filesystem::copy_file(pictures.paths[0], work.path + "kept.ptro");  // stands for a set

  auto withImage = [&](const std::string& out, int i, const std::string& image) {
    std::vector<std::string> args = pictures.CreateArgs(out, "Careless");
    args[4 + i] = image;
    return args;
  };
  // The output left out: the seventeen photos of a folder's p*.png, the first taken for it.
  std::vector<std::string> forgotten = {"create", "--title", "Careless"};
  // Seventeen photos and no output: the first is taken for the output and sixteen remain. The
  // count is then right, and only the missing .ptro ending gives the mistake away.
  forgotten.insert(forgotten.end(), pictures.paths.begin(), pictures.paths.end());
  forgotten.push_back(named);
  std::vector<std::string> forced = pictures.CreateArgs(work.path + "kept.ptro", "Careless");
  forced.push_back("--force");
  // --force allows replacing a set but must not open the way to a photo behind a link.
  std::vector<std::string> forcedOverImage = pictures.CreateArgs(work.path + "link.ptro", "C");
  forcedOverImage.push_back("--force");
  const struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string message;  // empty: made
    std::string made;     // the file made, in `work`
  } cases[] = {
      {"the output forgotten", forgotten, 2, pictures.paths[0] + " does not (was it left out", ""},
      {"a device named", pictures.CreateArgs("/dev/full", "Careless"), 2,
       "/dev/full does not (was it left out", ""},
      {"the output one of the images", withImage(named, 7, named), 2,
       named + " is one of the images (" + named + ")", ""},
      {"another spelling of an image", withImage(photos + "./odd.ptro", 7, named), 2,
       photos + "./odd.ptro is one of the images (" + named + ")", ""},
      {"a link to an image", pictures.CreateArgs(work.path + "link.ptro", "Careless"), 2,
       "link.ptro is one of the images (" + photo + ")", ""},
      {"a link to an image, forced", forcedOverImage, 2, "link.ptro is one of the images", ""},
      {"a hard link to an image", pictures.CreateArgs(work.path + "hard.ptro", "Careless"), 2,
       "hard.ptro is one of the images (" + photo + ")", ""},
      {"a link to /dev/full", pictures.CreateArgs(work.path + "full.ptro", "Careless"), 2,
       "full.ptro is not a file (a device or a FIFO)", ""},
      {"a link to /dev/null", pictures.CreateArgs(work.path + "null.ptro", "Careless"), 2,
       "null.ptro is not a file (a device or a FIFO)", ""},
      {"a FIFO", pictures.CreateArgs(work.path + "fifo.ptro", "Careless"), 2,
       "fifo.ptro is not a file (a device or a FIFO)", ""},
      {"a folder", pictures.CreateArgs(work.path + "folder.ptro", "Careless"), 2,
       "folder.ptro is a folder", ""},
      {"a set there already", pictures.CreateArgs(work.path + "kept.ptro", "Careless"), 2,
       "kept.ptro exists: give --force to replace it", ""},
      {"a set there already, forced", forced, 0, "", "kept.ptro"},
      {"capitals", pictures.CreateArgs(work.path + "LOUD.PTRO", "Careless"), 0, "", "LOUD.PTRO"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Taken anew for each case, because the cases that succeed leave a file in the folder for
    // those after them.
    std::map<std::string, std::string> photosBefore = FolderState(photos);
    std::map<std::string, std::string> workBefore = FolderState(work.path);
    const RunResult r = RunSetMaker(k.args);
    EXPECT_EQ(r.status, k.status) << r.output;
    if (!k.message.empty()) {
      EXPECT_NE(r.output.find(k.message), std::string::npos) << r.output;
    }
    EXPECT_EQ(FolderState(photos), photosBefore);
    std::map<std::string, std::string> workAfter = FolderState(work.path);
    // The new file is checked by reading it back and then dropped from both states. kept.ptro was
    // there before with other bytes, LOUD.PTRO was not, and erasing a name that is missing does
    // nothing. What remains must be unchanged.
    if (!k.made.empty()) {
      std::optional<PuzzleSet> set = ReadSetFile(work.path, k.made);
      ASSERT_TRUE(set);
      EXPECT_EQ(set->Title, "Careless");
      workAfter.erase(k.made);
      workBefore.erase(k.made);
    }
    EXPECT_EQ(workAfter, workBefore);
  }
  // With enough rights, replacing the output by a rename would put a plain file where the device
  // was. The folder states cannot show that, as they record only the links' targets.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

}  // namespace
