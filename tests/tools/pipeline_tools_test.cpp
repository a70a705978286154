// The data pipeline's own tools run as the build runs them, their output read back with the
// game's readers: the archive packer, the cursor maker, the art check and the loop check.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/cursor_file.h"
#include "platform/image.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Within single quotes the shell takes every character as it is except the quote itself, which has
// to close the string, stand escaped and open it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Each tool is built in a folder of its own name, in a tools folder beside the distribution
// folder.
std::string ToolPath(const std::string& name) {
  return std::string(PICTARO_DIST_DIR) + "/../tools/" + name + "/" + name;
}

// Runs a program with the arguments; returns its exit status (-1 when it did not exit).
int RunProgram(const std::string& program, const std::vector<std::string>& args) {
  std::string command = Quote(program);
  for (const std::string& a : args) command += " " + Quote(a);
  // The tools' messages are dropped: these tests judge by the exit status and by the files left
  // behind.
  command += " >/dev/null 2>&1";
  // system() returns a wait status, not an exit code. A tool killed by a signal shows up as -1
  // here or as a shell status above 128, and a program that is not found as 127, so none of these
  // passes for the 0, 1 or 2 the tests expect.
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The same size and seed give the same bytes on each call. Without the i >> 7 term they would
// repeat every 256 bytes, and a block put back in the wrong place could go unnoticed.
std::vector<std::uint8_t> Pattern(std::size_t size, unsigned seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = std::uint8_t((i * 31 + seed) ^ (i >> 7));
  return bytes;
}

// --- pack_archive ------------------------------------------------------------

TEST(PackArchive, RoundTripListsAndExtractsEveryEntryByteExact) {
  test::TempFolder folder;
  // The entries cover text with CR LF line ends, data of several hundred kilobytes, an entry of no
  // bytes and a name with a two-byte UTF-8 character.
  const struct { std::string name; std::vector<std::uint8_t> bytes; } entries[] = {
      {"readme.txt", test::Bytes("hello\r\nworld\r\n")},
      {"music/track.ogg", Pattern(300'000, 7)},
      {"EMPTY.PNG", {}},
      {"caf\xC3\xA9.language", Pattern(1000, 3)}};
  std::vector<std::string> args = {folder.path + "out.zip"};
  int n = 0;
  for (const auto& e : entries) {
    // The source files have names unlike their entries, so a right name in the listing can come
    // only from the part before the '='.
    std::string source = folder.path + "source" + std::to_string(n++);
    test::WriteBytes(source, e.bytes);
    args.push_back(e.name + "=" + source);
  }
  ASSERT_EQ(RunProgram(ToolPath("pack_archive"), args), 0);

  std::vector<std::uint8_t> zip = test::ReadBytes(folder.path + "out.zip");
  // A local file header has 30 fixed bytes, so the reads at offsets 0 to 9 below stay inside the
  // data.
  ASSERT_GE(zip.size(), 30u);
  EXPECT_EQ(std::string(zip.begin(), zip.begin() + 4), std::string("PK\3\4"));
  // The compression method is a little-endian 16-bit field at offset 8 of the local header, and 8
  // means deflate. This looks at the first entry, readme.txt.
  EXPECT_EQ(zip[8] | (zip[9] << 8), 8) << "entries are stored with deflate";

  platform::ArchiveHandle archive = platform::ArchiveOpen(folder.path + "out.zip");
  ASSERT_TRUE(archive);
  std::optional<std::vector<platform::ArchiveEntry>> listing = platform::ArchiveList(*archive);
  ASSERT_TRUE(listing);
  ASSERT_EQ(listing->size(), std::size(entries));
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    EXPECT_EQ((*listing)[i].name, entries[i].name) << "stored in the order given";
    // The last argument, 1,048,576, lies above the largest entry of 300,000 bytes.
    std::optional<std::vector<std::uint8_t>> bytes =
        platform::ArchiveExtract(*archive, entries[i].name, 1 << 20);
    ASSERT_TRUE(bytes) << entries[i].name;
    EXPECT_EQ(*bytes, entries[i].bytes) << entries[i].name;
  }
}

// The statuses tell two kinds of refusal apart: 1 when a source is missing or over its limit, 2
// when the entry arguments themselves are wrong. The limit is inclusive: 1000 bytes pass at 1000
// and fail at 999.
TEST(PackArchive, RefusesBadInputAndLeavesNoArchiveBehind) {
  const struct {
    const char* what;
    std::vector<std::string> args;  // after OUTPUT; "@" stands for the 1000-byte source
    int status;
  } cases[] = {
      {"entry at its capacity", {"--limit", "1000", "a.png=@"}, 0},
      {"entry over its capacity", {"--limit", "999", "a.png=@"}, 1},
      {"limit applies to later entries only", {"a.ogg=@", "--limit", "10", "b.png=@"}, 1},
      {"missing source", {"a.png=/nonexistent/file"}, 1},
      {"entry named twice", {"a.png=@", "a.png=@"}, 2},
      {"no entry name", {"=@"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    const std::string source = folder.path + "source.bin";
    const std::string output = folder.path + "out.data";
    test::WriteBytes(source, Pattern(1000, 1));
    // An output is already there before the run. Without it, the check for no output after a
    // failure could not tell an old archive removed from one that never existed.
    test::WriteText(output, "an archive of an earlier build");
    std::vector<std::string> args = {output};
    for (std::string a : c.args) {
      if (std::size_t at = a.find('@'); at != std::string::npos) a.replace(at, 1, source);
      args.push_back(a);
    }
    EXPECT_EQ(RunProgram(ToolPath("pack_archive"), args), c.status);
    if (c.status == 0) {
      platform::ArchiveHandle archive = platform::ArchiveOpen(output);
      EXPECT_TRUE(archive);
    } else {
      EXPECT_FALSE(fs::exists(output)) << "a failed pack must not leave the old archive";
    }
    // Checked after success as well as failure: the .part file must not outlive the run either
    // way.
    EXPECT_FALSE(fs::exists(output + ".part"));
  }
}

// --- make_cursor -------------------------------------------------------------

TEST(MakeCursor, CursorFileCarriesTheHotspotAndEveryPixel) {
  test::TempFolder folder;
  const std::string png = test::DataPath("pipeline/pointer_12x16.png");
  std::optional<platform::Image> source = platform::DecodeImage(test::ReadBytes(png));
  ASSERT_TRUE(source);
  ASSERT_EQ(RunProgram(ToolPath("make_cursor"),
                {png, "3", "4", folder.path + "p.cur", "--sprite", folder.path + "p.png"}),
            0);

  std::optional<platform::CursorImage> cursor = platform::LoadCursorFile(folder.path + "p.cur");
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->hotX, 3);
  EXPECT_EQ(cursor->hotY, 4);
  ASSERT_EQ(cursor->image.width, 12);
  ASSERT_EQ(cursor->image.height, 16);
  // Differences are counted and compared once, so a wholly wrong cursor gives one failure and not
  // one for each pixel.
  int differing = 0;
  // One index serves both pictures, which needs the sizes asserted above. Where the source is
  // fully transparent the inner loop does not run and only alpha has to match, since the colour
  // there is never seen.
  for (std::size_t i = 0; i < source->rgba.size(); i += 4) {
    bool same = cursor->image.rgba[i + 3] == source->rgba[i + 3];
    for (int c = 0; c < 3 && source->rgba[i + 3] != 0; ++c)
      same = same && cursor->image.rgba[i + c] == source->rgba[i + c];
    differing += same ? 0 : 1;
  }
  EXPECT_EQ(differing, 0);

  // The fullscreen sprite starts 2 pixels before the hotspot: (1, 2) of the source.
  std::optional<platform::Image> sprite =
      platform::DecodeImage(test::ReadBytes(folder.path + "p.png"));
  ASSERT_TRUE(sprite);
  // Starting at (3 - 2, 4 - 2) = (1, 2) leaves 12 - 1 = 11 columns and 16 - 2 = 14 rows.
  EXPECT_EQ(sprite->width, 11);
  EXPECT_EQ(sprite->height, 14);
  // The sprite's first pixel is compared with the source's pixel in row 2, column 1, at byte (2 *
  // 12 + 1) * 4 = 100. A sprite of the right size cut from the wrong place would fail here.
  for (int c = 0; c < 4; ++c)
    EXPECT_EQ(sprite->rgba[c], source->rgba[(2 * 12 + 1) * 4 + c]);
}

TEST(MakeCursor, HotspotOutsideThePictureFailsWithoutOutput) {
  test::TempFolder folder;
  const std::string png = test::DataPath("pipeline/pointer_12x16.png");
  // Coordinates count from 0, so 12 is one past the last of 12 columns and 16 one past the last of
  // 16 rows. The last run takes (11, 15), the far corner, which is still inside.
  EXPECT_EQ(RunProgram(ToolPath("make_cursor"), {png, "12", "0", folder.path + "p.cur"}), 1);
  EXPECT_EQ(RunProgram(ToolPath("make_cursor"), {png, "0", "16", folder.path + "p.cur"}), 1);
  // This has to come before the run that succeeds, as that one writes the same file.
  EXPECT_FALSE(fs::exists(folder.path + "p.cur"));
  EXPECT_EQ(RunProgram(ToolPath("make_cursor"), {png, "11", "15", folder.path + "p.cur"}), 0);
}

// --- check_art ---------------------------------------------------------------

// A small panel, 40 x 30: a one-pixel rim along the edge and around 2 x 2 corners, a white band
// (rows 1..9) over a blue body. The corners are key black, or the rim's colour for art the
// views draw opaque.
platform::Image SmallPanel(bool keyCorners = true) {
  // The neighbour test below also asks for coordinates one step outside the picture. Only pixels
  // on the edge do so, and those are key or rim already, so the answer does not change their
  // colour.
  auto key = [keyCorners](int x, int y) {
    return keyCorners && (x < 2 || x > 37) && (y < 2 || y > 27);
  };
  auto corner = [](int x, int y) { return (x < 2 || x > 37) && (y < 2 || y > 27); };
  platform::Image image{40, 30, std::vector<std::uint8_t>(40 * 30 * 4)};
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      bool edge = x == 0 || y == 0 || x == 39 || y == 29;
      // This carries the rim around the inside of a corner block: (2, 1) and (1, 2) have a key
      // pixel beside them and get the rim's colour, while (2, 2) touches the block only diagonally
      // and stays white.
      bool touchesKey = key(x - 1, y) || key(x + 1, y) || key(x, y - 1) || key(x, y + 1);
      // The order decides: key comes first, so corner pixels that also lie on the edge are black,
      // and the rim goes before the band and body. With keyCorners false the corner test fills the
      // blocks with rim colour.
      std::uint32_t rgb = key(x, y)                             ? 0x000000
                          : edge || touchesKey || corner(x, y) ? 0x8FC6EA
                          : y < 10             ? 0xFFFFFF
                                               : 0x1778B5;
      std::uint8_t* p = &image.rgba[(y * 40 + x) * 4];
      p[0] = std::uint8_t(rgb >> 16), p[1] = std::uint8_t(rgb >> 8), p[2] = std::uint8_t(rgb);
      p[3] = 255;
    }
  return image;
}

// x and y must lie inside the picture, as nothing here checks them. Alpha is opaque unless given,
// so most cases change colour only.
void SetPixel(platform::Image& image, int x, int y, std::uint32_t rgb, std::uint8_t a = 255) {
  std::uint8_t* p = &image.rgba[(y * image.width + x) * 4];
  p[0] = std::uint8_t(rgb >> 16), p[1] = std::uint8_t(rgb >> 8), p[2] = std::uint8_t(rgb), p[3] = a;
}

TEST(CheckArt, FindsEachBrokenDrawingRule) {
  // The two flat areas keep clear of the rim, the corner blocks and row 10, the first row of the
  // body. A change meant to break flatness therefore has to fall inside them, as (30, 4) and (3,
  // 26) do, one colour step away from the rule.
  const std::vector<std::string> panelRules = {"--size", "40", "30", "--key", "--rim", "8FC6EA",
                                               "--flat", "2", "2", "38", "9", "FFFFFF",
                                               "--flat", "2", "11", "38", "27", "1778B5"};
  const std::vector<std::string> opaqueRules = {"--size", "40", "30", "--opaque",
                                                "--flat", "2", "2", "38", "9", "FFFFFF",
                                                "--flat", "2", "11", "38", "27", "1778B5"};
  const struct {
    const char* what;
    std::function<void(platform::Image&)> change;
    std::vector<std::string> rules;
    int status;
  } cases[] = {
      {"clean panel", [](platform::Image&) {}, panelRules, 0},
      {"black inside the body", [](platform::Image& i) { SetPixel(i, 20, 20, 0x000000); }, panelRules, 1},
      {"black on the band", [](platform::Image& i) { SetPixel(i, 20, 5, 0x000000); }, panelRules, 1},
      {"soft edge against the key", [](platform::Image& i) { SetPixel(i, 2, 0, 0x47637A); }, panelRules, 1},
      {"translucent edge", [](platform::Image& i) { SetPixel(i, 0, 2, 0x8FC6EA, 128); }, panelRules, 1},
      {"band not flat", [](platform::Image& i) { SetPixel(i, 30, 4, 0xFEFEFE); }, panelRules, 1},
      {"body not flat", [](platform::Image& i) { SetPixel(i, 3, 26, 0x1778B6); }, panelRules, 1},
      {"wrong natural size", [](platform::Image&) {}, {"--size", "40", "31"}, 1},
      // A panel the views draw opaque shows its key black: refused; square or filled corners pass.
      {"key corners on art drawn opaque", [](platform::Image&) {}, opaqueRules, 1},
      {"filled corners on art drawn opaque",
       [](platform::Image& i) { i = SmallPanel(/*keyCorners=*/false); }, opaqueRules, 0},
      {"one black pixel in opaque art",
       [](platform::Image& i) {
         // The panel is replaced by one with filled corners first; otherwise its black key corners
         // would cause the refusal and the single black pixel would prove nothing.
         i = SmallPanel(false);
         SetPixel(i, 0, 29, 0x000000);
       },
       opaqueRules, 1},
      {"opaque art drawn with alpha", [](platform::Image&) {}, {"--alpha"}, 1},
      {"alpha really used", [](platform::Image& i) { SetPixel(i, 5, 5, 0xFFFFFF, 0); }, {"--alpha"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    // Each case changes a fresh panel with key corners, so no change carries over into the next.
    platform::Image image = SmallPanel();
    c.change(image);
    // The format has to keep alpha, because the cases with alpha 128 and 0 depend on the tool
    // seeing it.
    test::WriteBytes(folder.path + "art.bmp", platform::EncodeBmp32(image));
    std::vector<std::string> args = {folder.path + "art.bmp"};
    args.insert(args.end(), c.rules.begin(), c.rules.end());
    EXPECT_EQ(RunProgram(ToolPath("check_art"), args), c.status);
  }
}

// --- the loop check ----------------------------------------------------------

TEST(CheckLoop, SilenceAtEitherEndOfATrackFailsTheCheck) {
  // The script is taken from the source tree, two folders above the test data.
  const std::string script = std::string(PICTARO_TEST_DATA) + "/../../tools/check_loop/check_loop.cmake";
  const struct { const char* what; std::vector<std::string> effects; int status; } cases[] = {
      {"sound to both ends", {"synth", "1", "sine", "440"}, 0},
      {"0.15 s of silence at the end", {"synth", "1", "sine", "440", "pad", "0", "0.15"}, 1},
      {"0.15 s of silence at the start", {"synth", "1", "sine", "440", "pad", "0.15", "0"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    const std::string track = folder.path + "track.ogg";
    // With -n sox reads no input and the sound comes from the effects alone, which must follow the
    // output's name. In pad the first number is silence added at the start, the second at the end.
    std::vector<std::string> args = {"-n", "-r", "44100", "-c", "2", track};
    args.insert(args.end(), c.effects.begin(), c.effects.end());
    // Asserted, since without a track the check could fail for that reason and look like a correct
    // refusal of silence.
    ASSERT_EQ(RunProgram("sox", args), 0);
    // The -D definitions have to stand before -P, or the script does not see them.
    EXPECT_EQ(RunProgram("cmake", {"-DSOX=sox", "-DTRACK=" + track, "-P", script}), c.status);
  }
}

}  // namespace
