/*
 * Tests the font, sound and image passes against small archives written to a temporary folder.
 * AssetSource holds the entries of a complete archive, which a test may alter before writing it;
 * AssetGame holds a game whose folder, layout and texts are ready for the passes. A test writes
 * the archive, runs the passes, and then compares sprites, layout metrics, recorded message boxes
 * and log lines. The log is read last, because reading it closes it.
 */
#include "assets/assets.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/archive.h"
#include "platform/image.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "shell/fatal.h"
#include "shell/game.h"
#include "test_support.h"

namespace {

using platform::Image;

// Kept in the order the image pass loads them, since the first test builds its expected log lines
// from this list.
const char* kInterfaceImages[] = {
    "shadow.png", "pointer.png", "logo.png", "credits.png", "controls.png", "quit.png",
    "mainmenu.png", "ingame_menu.png", "settings.png", "button.png", "button_active.png",
    "titlebar.png", "select_button_home.png", "select_button_home_active.png",
    "select_button_left.png", "select_button_left_active.png", "select_button_right.png",
    "select_button_right_active.png", "trophy.png", "return.png", "grid.png", "selected.png",
    "confetti_1.png", "confetti_2.png", "confetti_3.png", "confetti_4.png", "confetti_5.png",
    "confetti_6.png"};
const char* kSoundsInLoadOrder[] = {"music_menu.ogg", "music_ingame.ogg", "music_complete.ogg",
                                    "chimes_magic_bell_ding_1.ogg", "ui_menu_popup_02.ogg"};

// A picture whose pixels differ everywhere, so any filtering shows.
Image Pattern(int w, int h) {
  // Four bytes per pixel, rows without padding; the cast makes the size computed in std::size_t
  // rather than int.
  Image image{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = image.rgba.data() + (std::size_t(y) * w + x) * 4;
      // The conversions wrap at 256. At x = 10, y = 2 red is 372 - 256 = 116, green is 106 + 30 =
      // 136 and blue is 8 * 11 = 88.
      p[0] = std::uint8_t(x * 37 + y);
      p[1] = std::uint8_t(y * 53 + x * 3);
      p[2] = std::uint8_t((x ^ y) * 11);
      p[3] = 255;
    }
  return image;
}

// BMP data goes into entries named .png too, so these tests need a loader that goes by content,
// not by extension. Being uncompressed, the size is easy to steer: about width * height * 4 bytes.
std::vector<std::uint8_t> Bmp(int w, int h) { return platform::EncodeBmp32(Pattern(w, h)); }

// The asset archive's entries by name (written in name order; lookups are by exact name).
struct AssetSource {
  std::map<std::string, std::vector<std::uint8_t>> entries;
  // The default set loads without a failure on a 16:9 screen; tests for failures erase or replace
  // single entries.
  AssetSource() {
    entries["BebasNeue-Regular.ttf"] =
        test::ReadBytes(test::kFontPath);
    // One short tone stands in for all the sounds, as the tests check loading and not what is
    // heard.
    auto tone = test::ReadBytes(test::DataPath("sounds/tone_quarter_second.ogg"));
    for (const char* sound : kSoundsInLoadOrder) entries[sound] = tone;
    for (const char* splash : {"kel_16x9.png", "kel_16x10.png", "kel_17x9.png"})
      entries[splash] = Bmp(320, 180);
    // The only background in the set. A 16:10 screen finds its splash but no background, which one
    // of the failure cases relies on.
    entries["menuback_16x9.jpg"] = platform::EncodeJpeg(Pattern(320, 200), 90);
    for (const char* name : kInterfaceImages) entries[name] = Bmp(8, 4);
    // These two replace the 8 x 4 pictures the loop above has just stored, so they must come after
    // it. Their own shapes let the size checks tell them from the rest.
    entries["logo.png"] = Bmp(40, 10);
    entries["credits.png"] = Bmp(12, 20);
  }
  void Write(const std::string& path) const {
    std::vector<platform::ArchiveSourceEntry> list;
    for (const auto& [name, bytes] : entries) list.push_back({name, bytes});
    // ASSERT_TRUE needs a function returning void and leaves only this function: the test is
    // marked failed but its body runs on.
    ASSERT_TRUE(platform::ArchiveCreate(path, list));
  }
};

struct AssetGame {
  test::TempFolder dir;
  Game game;
  AssetGame(int width, int height) {
    // The sound system must be up before LoadSoundPass. EXPECT is used because ASSERT cannot
    // return from a constructor.
    EXPECT_TRUE(platform::SoundSystemInit());
    platform::PlatformOptions options;
    options.recordMessageBoxes = true;
    platform::SetPlatformOptions(options);
    // The recorded boxes outlive a single game, and the failure test creates one game per case and
    // expects exactly one box each time.
    platform::ClearRecordedMessageBoxes();
    game.GameDir = dir.path;
    game.ScreenWidth = width;
    game.ScreenHeight = height;
    game.Layout = ComputeLayout(width, height);
    // Texts are set directly instead of loading a language, so the expected box title and message
    // are fixed by the test.
    game.TextTable["tErrorERROR"] = "Oops";
    game.TextTable["tErrorASSET"] = "An asset is missing";
    EXPECT_TRUE(LogOpen(game.Log, dir.path + "log.txt"));
  }
  // The members are destroyed only after this body, so sprites, fonts and sounds are released here
  // by hand; otherwise the sounds would outlive the sound system they belong to.
  ~AssetGame() {
    game.Assets = Assets{};
    for (auto& sound : game.Sounds) sound.reset();
    platform::SoundSystemQuit();
  }
  std::string Archive() const { return dir.path + "Pictaro.data"; }
  // The passes as start-up runs them, a failure reported as start-up reports it.
  bool RunPasses() {
    // The chain stops at the first pass that fails, which is why the FAILED line is the last one
    // in the log.
    const bool loaded = LoadFontPass(game) && LoadSoundPass(game) && LoadImagePass(game);
    if (!loaded) ReportFatalFailure(game);
    return loaded;
  }
  // Closes the log so that the file is complete, so call it once and after everything that should
  // be logged. The split relies on each line ending in "\r\n"; the final one adds no empty line.
  std::vector<std::string> LogLines() {
    LogClose(game.Log);
    std::string text = test::ReadText(dir.path + "log.txt");
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
  // The size the sprite is shown at, while NaturalSize gives its own pixels. A missing sprite
  // yields -1 x -1, which fails the comparison instead of dereferencing null.
  std::pair<int, int> DisplaySize(int n) {
    platform::Sprite* s = AssetSprite(game, n);
    if (!s) return {-1, -1};
    return {platform::SpriteDisplayWidth(*s), platform::SpriteDisplayHeight(*s)};
  }
  std::pair<int, int> NaturalSize(int n) {
    platform::Sprite* s = AssetSprite(game, n);
    if (!s) return {-1, -1};
    return {platform::SpriteWidth(*s), platform::SpriteHeight(*s)};
  }
};

std::string Ok(const std::string& name) { return "Load asset (" + name + "):\t\tOK"; }

TEST(AssetPasses, LoadEverythingWithTheLogLinesInOrder) {
  AssetGame t(320, 180);  // 16:9
  AssetSource().Write(t.Archive());
  ASSERT_TRUE(t.RunPasses());
  EXPECT_FALSE(t.game.Fatal);
  EXPECT_TRUE(platform::RecordedMessageBoxes().empty());

  // Font, then sounds, then splash and background, each of these two preceded by its aspect ratio
  // line, then the interface images.
  std::vector<std::string> expected = {Ok("BebasNeue-Regular.ttf")};
  for (const char* sound : kSoundsInLoadOrder) expected.push_back(Ok(sound));
  expected.insert(expected.end(),
                  {"AspectRatio:  16:9", Ok("kel"), "AspectRatio:  16:9", Ok("menuback")});
  for (const char* name : kInterfaceImages) expected.push_back(Ok(name));
  EXPECT_EQ(t.LogLines(), expected);

  for (auto& sound : t.game.Sounds) EXPECT_TRUE(sound);
  for (int slot = 0; slot < kFontSlots; ++slot) EXPECT_TRUE(AssetFont(t.game, slot)) << slot;

  // A reference, so the checks below see the metrics the image pass filled in after ComputeLayout.
  const Layout& l = t.game.Layout;
  using Size = std::pair<int, int>;
  // Expected display sizes. The 40 x 10 logo is shown at half the screen width in its own 4:1
  // shape, 160 x 40; the pointer, button and panel templates keep their natural size; icons, grid,
  // selection and confetti take theirs from the layout.
  struct Case {
    int number;
    Size display;
  } cases[] = {
      {ShadowSprite, {320, 180}},
      {SplashSprite, {320, 180}},
      {LogoSprite, {160, 40}},
      {BackgroundSprite, {320, 200}},  // already screen-wide: kept 200 high
      {PointerSprite, {8, 4}},
      {ButtonImage, {8, 4}},
      {9, {8, 4}},
      {13, {12, 20}},
      {77, {l.TitleBarWidth, l.TitleBarHeight}},
      {71, {l.IconSize, l.IconSize}},
      {76, {l.IconSize, l.IconSize}},
      {TrophySprite, {l.IconSize, l.IconSize}},
      {GridSprite, {l.TileSize, l.TileSize}},
      {SelectedSprite, {l.TileSize, l.TileSize}},
      {87, {l.TileSize / 8, l.TileSize / 8}},
      {RowStrip, {kRowStripWidth, kRowStripHeight}},
  };
  for (const Case& c : cases) EXPECT_EQ(t.DisplaySize(c.number), c.display) << c.number;
  // The panels the builders draw on start as copies of their templates.
  std::pair<int, int> copies[] = {{8, 9}, {10, 11}, {12, 13}, {14, 13}, {15, 16},
                                  {17, 18}, {19, 18}, {20, 21}};
  // Each pair is a copy and its template. Sizes must agree while the sprites differ, so that
  // drawing a text on the copy leaves the template clean; one template may serve two copies, as 13
  // does for 12 and 14.
  for (auto [copy, from] : copies) {
    EXPECT_EQ(t.NaturalSize(copy), t.NaturalSize(from)) << copy;
    EXPECT_NE(AssetSprite(t.game, copy), AssetSprite(t.game, from));
  }

  // The splash was already screen-wide: its pixels are the picture's, unfiltered.
  EXPECT_EQ(platform::SpriteToImage(*AssetSprite(t.game, SplashSprite)).rgba,
            Pattern(320, 180).rgba);
  // Only the strip's first pixel is compared, as red, green, blue and alpha.
  Image strip = platform::SpriteToImage(*AssetSprite(t.game, RowStrip));
  EXPECT_EQ((std::array<int, 4>{strip.rgba[0], strip.rgba[1], strip.rgba[2], strip.rgba[3]}),
            (std::array<int, 4>{23, 120, 181, 255}));

  // The layout's hooks ran: title bar, icons and logo metrics.
  EXPECT_EQ(l.TitleBarX, l.CenterX - l.TitleBarWidth / 2);
  // The title bar ends at the bottom edge of the 180 pixel high screen.
  EXPECT_EQ(l.TitleBarY, 180 - l.TitleBarHeight);
  EXPECT_EQ(l.BrowserHitTable[16].Right, l.IconSize);
  EXPECT_EQ(l.BrowserHitTable[17].Top, l.TitleBarY);
  EXPECT_EQ(l.BrowserHitTable[18].Left, l.TitleBarX + l.TitleBarWidth + l.IconSize / 4);
  // The 160 pixel logo is centred on 320, so it starts at (320 - 160) / 2 = 80. The menu's centre
  // is the middle of the space below the 40 pixel logo: 70 + 40 = 110.
  EXPECT_EQ(l.LogoX, 80);
  EXPECT_EQ(l.MenuCenterY, (180 - 40) / 2 + 40);
}

// Splash and background are brought to the screen's width whether they start wider or narrower,
// and the height follows the picture's own ratio, rounded: 1000 x 333 at width 320 gives 106.56,
// so 107, and 320 x 180 at width 340 gives 191.25, so 191.
TEST(AssetPasses, WidePicturesAreResizedToTheScreenWidth) {
  struct Case {
    int screenW, screenH;
    const char* splashEntry;
    int splashW, splashH;
    int bgW, bgH;
    std::pair<int, int> splash, background;
    const char* splashLog;
    const char* backgroundLog;
  } cases[] = {
      {320, 180, "kel_16x9.png", 640, 360, 400, 250, {320, 180}, {320, 200}, "16:9", "16:9"},
      {320, 180, "kel_16x9.png", 160, 90, 1000, 333, {320, 180}, {320, 107}, "16:9", "16:9"},
      // 17:9 has a splash of its own and shares the 16:9 background.
      {340, 180, "kel_17x9.png", 340, 180, 320, 180, {340, 180}, {340, 191}, "17:9", "custom"},
  };
  for (const Case& c : cases) {
    AssetGame t(c.screenW, c.screenH);
    AssetSource source;
    source.entries[c.splashEntry] = Bmp(c.splashW, c.splashH);
    source.entries["menuback_16x9.jpg"] = platform::EncodeJpeg(Pattern(c.bgW, c.bgH), 85);
    source.Write(t.Archive());
    ASSERT_TRUE(t.RunPasses()) << c.splashEntry;
    // Natural and display size agree, which shows the splash's pixels were resampled and not just
    // stretched when drawn.
    EXPECT_EQ(t.NaturalSize(SplashSprite), c.splash) << c.splashW;
    EXPECT_EQ(t.DisplaySize(SplashSprite), c.splash) << c.splashW;
    EXPECT_EQ(t.NaturalSize(BackgroundSprite), c.background) << c.bgW;
    auto lines = t.LogLines();
    EXPECT_EQ(lines[6], std::string("AspectRatio:  ") + c.splashLog);
    EXPECT_EQ(lines[8], std::string("AspectRatio:  ") + c.backgroundLog);
  }
}

struct FailCase {
  const char* what;
  int screenW, screenH;
  // Alters the default entries before they are written; null leaves them as they are.
  void (*change)(AssetSource&);
  // The name in the log's FAILED line. It can differ from the entry: a splash that is found but
  // does not decode is logged as "image - kel".
  const char* failingName;
  const char* entry;  // named in the message after the archive's path; "" when it did not open
  bool archiveBytes = false;  // `change` is ignored; the archive file gets these bytes instead
  const char* bytes = "";
};

TEST(AssetPasses, EveryFailureNamesItsAssetAndEndsWithTheMessage) {
  // Static so that the lambdas below can use it without a capture; a lambda with a capture would
  // not convert to the plain function pointer in FailCase.
  static const std::vector<std::uint8_t> kGarbage = test::Bytes("not a sound, not a picture");
  // The oversized pictures just pass their limits: 1100 * 1000 * 4 is 4,400,000 bytes against 4 MB
  // (4,194,304), and 230 * 230 * 4 is 211,600 against 200 KB (204,800).
  FailCase cases[] = {
      {"no archive", 320, 180, nullptr, "font", ""},
      {"archive not a ZIP", 320, 180, nullptr, "font", "", true, "plain text, no archive"},
      {"archive without font", 320, 180, [](AssetSource& s) { s.entries.erase("BebasNeue-Regular.ttf"); }, "font", "BebasNeue-Regular.ttf"},
      {"music missing", 320, 180, [](AssetSource& s) { s.entries.erase("music_ingame.ogg"); }, "music_ingame.ogg", "music_ingame.ogg"},
      {"effect no Ogg", 320, 180, [](AssetSource& s) { s.entries["chimes_magic_bell_ding_1.ogg"] = kGarbage; }, "chimes_magic_bell_ding_1.ogg", "chimes_magic_bell_ding_1.ogg"},
      {"splash missing", 320, 180, [](AssetSource& s) { s.entries.erase("kel_16x9.png"); }, "kel_16x9.png", "kel_16x9.png"},
      {"splash over 4 MB", 320, 180, [](AssetSource& s) { s.entries["kel_16x9.png"] = Bmp(1100, 1000); }, "kel_16x9.png", "kel_16x9.png"},
      {"splash no picture", 320, 180, [](AssetSource& s) { s.entries["kel_16x9.png"] = kGarbage; }, "image - kel", "kel_16x9.png"},
      {"background no picture", 320, 180, [](AssetSource& s) { s.entries["menuback_16x9.jpg"] = kGarbage; }, "image - menuback", "menuback_16x9.jpg"},
      {"16:10 without its background", 320, 200, nullptr, "menuback_16x10.jpg", "menuback_16x10.jpg"},
      {"settings panel missing", 320, 180, [](AssetSource& s) { s.entries.erase("settings.png"); }, "settings.png", "settings.png"},
      {"logo over 200 KB", 320, 180, [](AssetSource& s) { s.entries["logo.png"] = Bmp(230, 230); }, "logo.png", "logo.png"},
  };
  for (const FailCase& c : cases) {
    AssetGame t(c.screenW, c.screenH);
    AssetSource source;
    if (c.change) c.change(source);
    // Raw bytes take the archive's place if the case asks for them. The "no archive" case is
    // recognised by its label and writes no file, so changing that label changes what is tested.
    if (c.archiveBytes) test::WriteText(t.Archive(), c.bytes);
    else if (std::string(c.what) != "no archive") source.Write(t.Archive());
    EXPECT_FALSE(t.RunPasses()) << c.what;
    EXPECT_TRUE(t.game.Fatal) << c.what;
    auto lines = t.LogLines();
    // ASSERT here and on the box count below, because back() and boxes[0] are undefined on an
    // empty vector.
    ASSERT_FALSE(lines.empty()) << c.what;
    EXPECT_EQ(lines.back(), std::string("Load asset (") + c.failingName + "):\t\tFAILED") << c.what;
    const auto& boxes = platform::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    EXPECT_EQ(boxes[0].title, "Pictaro!::Oops");
    // The player is told where the game looked, and for what.
    const std::string where = *c.entry ? t.Archive() + ": " + c.entry : t.Archive();
    EXPECT_EQ(boxes[0].text, "An asset is missing\n\n" + where) << c.what;
  }
}

// The passes are called one by one so that the archive can vanish between them. The image pass
// fails on opening it, before any asset has been chosen, hence the empty name in the log.
TEST(AssetPasses, ArchiveGoneBeforeTheImagesFailsWithAnEmptyName) {
  AssetGame t(320, 180);
  AssetSource().Write(t.Archive());
  ASSERT_TRUE(LoadFontPass(t.game));
  ASSERT_TRUE(LoadSoundPass(t.game));
  ASSERT_TRUE(platform::RemoveFile(t.Archive()));
  EXPECT_FALSE(LoadImagePass(t.game));
  EXPECT_EQ(t.LogLines().back(), "Load asset ():\t\tFAILED");
}

// An interface image that is present but unreadable or empty leaves its sprite null and start-up
// goes on, unlike an absent entry, which the failure cases show to be fatal.
TEST(AssetPasses, AnInterfaceImageThatDoesNotDecodeIsOnlyMissing) {
  AssetGame t(320, 180);
  AssetSource source;
  source.entries["select_button_home.png"] = test::Bytes("no picture here");
  source.entries["trophy.png"] = {};
  source.Write(t.Archive());
  ASSERT_TRUE(t.RunPasses());
  EXPECT_FALSE(t.game.Fatal);
  EXPECT_TRUE(platform::RecordedMessageBoxes().empty());
  EXPECT_EQ(AssetSprite(t.game, 71), nullptr);
  EXPECT_EQ(AssetSprite(t.game, TrophySprite), nullptr);
  // The next icon did load, so the pass carried on after the bad one.
  EXPECT_NE(AssetSprite(t.game, 72), nullptr);
  // The home icon's hit entry comes from the layout, not from the picture.
  EXPECT_EQ(t.game.Layout.BrowserHitTable[16].Bottom, t.game.Layout.IconSize);
  auto lines = t.LogLines();
  // The broken image gets no OK line, while its active twin is logged exactly once.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), Ok("select_button_home.png")), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), Ok("select_button_home_active.png")), 1);
}

// Running the image pass again must give sprites and metrics for the new screen size and leave the
// fonts of the first run in place.
TEST(AssetPasses, RerunningTheImagePassReplacesTheSprites) {
  AssetGame t(320, 180);
  AssetSource().Write(t.Archive());
  ASSERT_TRUE(t.RunPasses());
  // The screen reopens at another size: pass I alone runs again.
  t.game.ScreenWidth = 640;
  t.game.ScreenHeight = 360;
  // The layout is computed anew before the pass, which takes sizes from it and adds the logo and
  // title bar metrics.
  t.game.Layout = ComputeLayout(640, 360);
  ASSERT_TRUE(LoadImagePass(t.game));
  EXPECT_EQ(t.DisplaySize(ShadowSprite), (std::pair<int, int>{640, 360}));
  EXPECT_EQ(t.DisplaySize(SplashSprite), (std::pair<int, int>{640, 360}));
  EXPECT_EQ(t.DisplaySize(LogoSprite), (std::pair<int, int>{320, 80}));
  // The logo is now 320 wide on a 640 wide screen: (640 - 320) / 2 = 160.
  EXPECT_EQ(t.game.Layout.LogoX, 160);
  for (int slot = 0; slot < kFontSlots; ++slot) EXPECT_TRUE(AssetFont(t.game, slot));
}

}  // namespace
