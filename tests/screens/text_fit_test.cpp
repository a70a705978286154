// Every text of every shipped language, drawn by the real view builders with the shipped font
// and art onto the views of a real layout, measured against the box it stands in: a button's
// flat fill, a panel's title band or body, a settings row. The views are compared with the art
// they were drawn on, so what is measured is what the player sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "assets/assets.h"
#include "assists/assists.h"
#include "display/layout.h"
#include "flow/screen_flow.h"
#include "localisation/language.h"
#include "localisation/texts.h"
#include "platform/font.h"
#include "platform/sprite.h"
#include "screens/browser_view.h"
#include "screens/colours.h"
#include "screens/help_view.h"
#include "screens/picture_preview_view.h"
#include "screens/settings_view.h"
#include "screens/text_drawing.h"
#include "shell/game.h"

namespace {

// Natural pixels (the art's own) that must stay clear between the ink of a text and the edge of
// the flat area under it (a button's rim, a panel's edge, its title band's edges), to the left
// and right, and above and below, where accents stand. The rings and carons over capitals
// (Å, Ů, Č) rise furthest: four natural pixels above them keep them clear of a band's edge.
constexpr int kButtonMargin = 16;
constexpr int kPanelMargin = 24;
constexpr int kMarginAboveAndBelow = 4;
// The clear space between a settings row's label and its value.
constexpr int kRowGap = 40;

const std::string kDist = PICTARO_DIST_DIR;

// Pixel p of a and pixel q of b have the same colour.
bool SameColour(const platform::Image& a, std::size_t p, const platform::Image& b, std::size_t q) {
  return std::equal(&a.rgba[p * 4], &a.rgba[p * 4 + 3], &b.rgba[q * 4]);
}

// For every pixel of the art, how far along its row (or its column) the art keeps its colour:
// the distance to the nearest pixel of another colour or to the art's end.
std::vector<int> RunDistance(const platform::Image& art, bool alongRows) {
  const int w = art.width, h = art.height;
  const int lines = alongRows ? h : w, length = alongRows ? w : h;
  std::vector<int> d(std::size_t(w) * std::size_t(h));
  auto index = [&](int line, int i) {
    return alongRows ? std::size_t(line) * std::size_t(w) + std::size_t(i)
                     : std::size_t(i) * std::size_t(w) + std::size_t(line);
  };
  for (int line = 0; line < lines; ++line) {
    // Forward: distance to the last change before; backward: to the next one after.
    int run = 0;
    for (int i = 0; i < length; ++i) {
      run = i > 0 && SameColour(art, index(line, i), art, index(line, i - 1)) ? run + 1 : 0;
      d[index(line, i)] = run;
    }
    run = 0;
    for (int i = length - 1; i >= 0; --i) {
      run = i < length - 1 && SameColour(art, index(line, i), art, index(line, i + 1)) ? run + 1 : 0;
      d[index(line, i)] = std::min(d[index(line, i)], run);
    }
  }
  return d;
}

struct ArtEdges {
  platform::Image image;
  std::vector<int> across, down;  // RunDistance along rows and along columns
};
ArtEdges EdgesOf(platform::Image image) {
  ArtEdges art;
  art.across = RunDistance(image, true);
  art.down = RunDistance(image, false);
  art.image = std::move(image);
  return art;
}

// What a view's texts changed on their art: the pixels that differ, how close the closest of
// them comes to an edge of the flat area under it across and down, and the lowest of them.
struct Clearance {
  int distance = INT_MAX;
  int x = -1, y = -1;
  void Take(int d, int atX, int atY) {
    if (d < distance) distance = d, x = atX, y = atY;
  }
};
struct Ink {
  int changed = 0;
  Clearance across, down;
  int bottom = -1;  // the lowest changed row at or below `from`
};

Ink InkOn(const ArtEdges& art, const platform::Image& drawn, int from = 0) {
  Ink ink;
  for (int y = 0; y < drawn.height; ++y)
    for (int x = 0; x < drawn.width; ++x) {
      const std::size_t p = std::size_t(y) * std::size_t(drawn.width) + std::size_t(x);
      if (SameColour(drawn, p, art.image, p)) continue;
      ++ink.changed;
      if (y >= from) ink.bottom = y;
      ink.across.Take(art.across[p], x, y);
      ink.down.Take(art.down[p], x, y);
    }
  return ink;
}

std::string Where(const Clearance& c) {
  return std::to_string(c.distance) + " px at (" + std::to_string(c.x) + ", " +
         std::to_string(c.y) + ")";
}

// The rows [first, last] that hold a pixel of another colour than the ground.
struct InkRows {
  int first = -1, last = -1;
  int Height() const { return first < 0 ? 0 : last - first + 1; }
};
InkRows InkRowsOf(const platform::Image& image, platform::Rgb ground) {
  InkRows ink;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = &image.rgba[(std::size_t(y) * std::size_t(image.width) + x) * 4];
      if (p[0] == ground.r && p[1] == ground.g && p[2] == ground.b) continue;
      if (ink.first < 0) ink.first = y;
      ink.last = y;
      break;
    }
  return ink;
}
// The rows a text's glyphs take when nothing cuts them: drawn with room above and below.
InkRows FreeInkRows(const platform::Font& font, const std::string& text) {
  const platform::Rgb ground{23, 120, 181};
  const int width = std::max(1, platform::MeasureText(font, text).width);
  platform::SpriteHandle sprite = platform::SpriteCreate(width, 300);
  platform::SpriteFillRect(*sprite, 0, 0, width, 300, ground);
  platform::SpriteDrawText(*sprite, font, text, 0, 100, White, ground);
  return InkRowsOf(platform::SpriteToImage(*sprite), ground);
}

// A language of the same texts as English with every letter an accented capital the font has
// (the rings, carons and cedillas that rise and fall furthest among them) and every word a third
// longer: what a translation may hold, on every screen. The markup, the kept spans and the
// folder's place are left as they are. The help and controls bodies fill their panels to a line
// already: they are accented and keep their length.
constexpr std::uint32_t kAccentedLetters[26] = {
    0xC5,   0x1E02, 0xC7,  0x10E, 0xC9,  0x1E1E, 0x120, 0x124, 0xCE,  0x134, 0x136, 0x139, 0x1E40,
    0xD1,   0xD5,   0x1E56, 0x150, 0x154, 0x160, 0x164, 0xDC,  0x16E, 0x174, 0x17D, 0x178, 0x179};

std::string PseudoWord(const std::string& word, bool longer) {
  if (word.rfind("n{", 0) == 0) return word;
  std::string out, letters;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    if ((c == 'c' || c == 'k') && i + 1 < word.size() && word[i + 1] == '{') {
      const std::size_t end = c == 'k' ? word.find('}', i) : i + 1;
      out += word.substr(i, end == std::string::npos ? std::string::npos : end - i + 1);
      if (end == std::string::npos) break;
      i = end;
      continue;
    }
    if (word.compare(i, 8, "%FOLDER%") == 0) {
      out += "%FOLDER%";
      i += 7;
      continue;
    }
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter) {
      out += c;
      continue;
    }
    std::string accented;
    AppendUtf8(accented, kAccentedLetters[(c | 0x20) - 'a']);
    out += accented;
    letters += accented;
  }
  // A third more letters, from the word's own.
  const std::size_t count = CodePointsOf(letters).value_or(std::vector<std::uint32_t>{}).size();
  const std::vector<std::uint32_t> points = CodePointsOf(letters).value_or(std::vector<std::uint32_t>{});
  std::string more;
  for (std::size_t i = 0; longer && i < (count + 2) / 3; ++i) AppendUtf8(more, points[i]);
  const std::size_t close = out.find('}');
  if (close != std::string::npos && out.rfind("k{", close) == std::string::npos)
    out.insert(close, more);  // inside an accent stretch, so that the stretch grows with it
  else
    out += more;
  return out;
}

std::string PseudoText(const std::string& text, bool longer) {
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = text.find(' ', start);
    out += PseudoWord(
        text.substr(start, blank == std::string::npos ? std::string::npos : blank - start), longer);
    if (blank == std::string::npos) return out;
    out += ' ';
    start = blank + 1;
  }
}

// The settings rows of fixed texts, by their normal sprite.
struct FixedRowText {
  int sprite;
  const char *label, *value;
};
const FixedRowText kRowTexts[] = {
    {MusicOnRow, "tSettingsMUSIC", "tSettingsON"},
    {SoundsOffRow, "tSettingsSOUNDFX", "tSettingsOFF"},
    {WindowedRow, "tSettingsSCREENMODE", "tSettingsWINDOWED"},
    {FullscreenRow, "tSettingsSCREENMODE", "tSettingsFULLSCREEN"},
    {BorderlessRow, "tSettingsSCREENMODE", "tSettingsBORDERLESS"},
};

struct PanelView {
  int sprite, templateNumber;
  const char* title;
};
const PanelView kPanels[] = {
    {8, 9, "tMenuTITLE"},      {10, 11, "tSettingsTITLE"}, {12, 13, "tCreditsTITLE"},
    {14, 13, "tHelpTITLE"},    {15, 16, "tQuitTITLE"},     {17, 18, "tInGameTITLE"},
    {19, 18, "tStartTITLE"},   {20, 21, "tControlsTITLE"},
};

// A game laid out for one screen size and display scaling, its assets from the shipped
// program folder and every shipped language available.
struct ScreenSize {
  int width, height;
  float scale;
};

class TextFit : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::FontSystemInit());
    const ScreenSize screen = GetParam();
    game = std::make_unique<Game>();
    game->GameDir = kDist + "/";
    game->ScreenWidth = screen.width;
    game->ScreenHeight = screen.height;
    game->Desktop.scaleY = screen.scale;
    game->Layout = ComputeLayout(screen.width, screen.height);
    StartUpEnumerateLanguages(*game);
    ASSERT_GE(game->Languages.LanguageList.size(), 12u);
    ASSERT_TRUE(LoadFontPass(*game));
    ASSERT_TRUE(LoadImagePass(*game));
  }
  void TearDown() override {
    if (game) ReleaseAssets(*game);
  }

  platform::Image Pixels(int number) {
    const platform::Sprite* sprite = AssetSprite(*game, number);
    return sprite ? platform::SpriteToImage(*sprite) : platform::Image{};
  }
  // The art and its edges, found once per template.
  const ArtEdges& Art(int templateNumber) {
    auto it = art.find(templateNumber);
    if (it == art.end()) it = art.emplace(templateNumber, EdgesOf(Pixels(templateNumber))).first;
    return it->second;
  }
  Ink InkOfSprite(int number, int templateNumber) { return InkOn(Art(templateNumber), Pixels(number)); }
  // The ink within `across` of the flat area's sides and `down` of its top and bottom.
  static void ExpectClear(const Ink& ink, int across, const std::string& what) {
    EXPECT_GT(ink.changed, 0) << what << " draws nothing";
    EXPECT_GE(ink.across.distance, across) << what << ": to the side " << Where(ink.across);
    EXPECT_GE(ink.down.distance, kMarginAboveAndBelow) << what << ": above or below "
                                                       << Where(ink.down);
  }

  // Every button of every table, normal and highlighted.
  void CheckButtons(const std::string& language) {
    const struct {
      const char* screen;
      const ButtonTable& table;
      int first;
    } tables[] = {{"main menu", ButtonsOf(game->Views, Screen::MainMenu), 1},
                  {"in-game menu", ButtonsOf(game->Views, Screen::InGameMenu), 1},
                  {"start dialog", ButtonsOf(game->Views, Screen::StartDialog), 1},
                  {"quit dialog", ButtonsOf(game->Views, Screen::QuitDialog), 1},
                  {"help", ButtonsOf(game->Views, Screen::HelpScreen), 1},
                  {"credits", ButtonsOf(game->Views, Screen::CreditsScreen), 1}};
    for (const auto& t : tables)
      for (int n = t.first; n < int(t.table.Entries.size()); ++n)
        CheckButtonPair(t.table.Entries[n].Normal, language + " " + t.screen + " button " +
                                                       std::to_string(n));
    CheckButtonPair(SettingsOkButton, language + " settings OK");
    CheckButtonPair(SettingsCancelButton, language + " settings Cancel");
  }
  void CheckButtonPair(int normal, const std::string& what) {
    ExpectClear(InkOfSprite(normal, 6), kButtonMargin, what);
    ExpectClear(InkOfSprite(normal + 1, 7), kButtonMargin, what + " highlighted");
  }

  void CheckPanels(const std::string& language) {
    for (const PanelView& panel : kPanels)
      ExpectClear(InkOfSprite(panel.sprite, panel.templateNumber), kPanelMargin,
                  language + " " + panel.title + " panel (\"" + ShownText(*game, panel.title) +
                      "\")");
    // The controls panel as it reads at the keys and at a controller, on the same art: the
    // mouse's text with its sentence on how to begin in their words.
    const std::string byMouse = ControlsText(*game, InputSource::Mouse);
    for (const auto& [name, variant, source, key] :
         {std::tuple{"keys", &game->Views.ControlsKeysPanel, InputSource::Keys,
                     "tControlsKEYSTOBEGIN"},
          std::tuple{"controller", &game->Views.ControlsPadPanel, InputSource::Pad,
                     "tControlsPADTOBEGIN"}}) {
      const std::string text = ControlsText(*game, source);
      EXPECT_NE(text, byMouse) << language << " " << name;
      EXPECT_NE(text.find(LookUpText(*game, key)), std::string::npos) << language << " " << text;
      ASSERT_NE(variant->get(), nullptr) << name;
      ExpectClear(InkOn(Art(21), platform::SpriteToImage(**variant)), kPanelMargin,
                  language + " tControlsTEXT panel for the " + name);
    }
    // The quit dialog over the game: its own panel, made from the quit panel's template.
    const platform::Sprite* leave = game->Views.LeavePanelSprite.get();
    ASSERT_NE(leave, nullptr);
    ExpectClear(InkOn(Art(16), platform::SpriteToImage(*leave)), kPanelMargin,
                language + " tLeaveTITLE panel (\"" + ShownText(*game, "tLeaveTITLE") + "\")");
  }

  // The label at the left of the strip, the value at its right: between them a stretch of
  // at least kRowGap clear columns.
  void CheckRow(const platform::Sprite* row, const std::string& what) {
    ASSERT_NE(row, nullptr) << what;
    const platform::Image image = platform::SpriteToImage(*row);
    // The strip's ground (the panel's blue, or the highlight's band) shows in its top row.
    std::vector<bool> inked(std::size_t(image.width), false);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (!SameColour(image, std::size_t(y) * std::size_t(image.width) + std::size_t(x), image, 0))
          inked[std::size_t(x)] = true;
    int first = -1, last = -1, widestGap = 0, gap = 0;
    for (int x = 0; x < image.width; ++x) {
      if (!inked[std::size_t(x)]) {
        ++gap;
        continue;
      }
      if (first >= 0) widestGap = std::max(widestGap, gap);
      if (first < 0) first = x;
      last = x;
      gap = 0;
    }
    EXPECT_GE(first, 0) << what << ": an empty row";
    EXPECT_GE(widestGap, kRowGap) << what << ": label and value " << widestGap
                                  << " px apart (ink from x " << first << " to " << last << ")";
  }

  void CheckRows(const std::string& language) {
    for (int number = MusicOnRow; number <= BorderlessRow + 1; ++number)
      CheckRow(AssetSprite(*game, number), language + " settings row sprite " + std::to_string(number));
    const SettingsRowSprites& rows = game->Views.SettingsRows;
    for (std::size_t i = 0; i < rows.Languages.size(); ++i) {
      const std::string name = game->Languages.LanguageList[i].Name;
      CheckRow(rows.Languages[i].Normal.get(), language + " language row " + name);
      CheckRow(rows.Languages[i].Highlighted.get(), language + " language row " + name);
    }
    for (int i = 0; i < kResolutionCount; ++i) {
      CheckRow(rows.Resolution[std::size_t(i)].Normal.get(),
               language + " window size row " + ResolutionTable[i]);
      CheckRow(rows.Resolution[std::size_t(i)].Highlighted.get(),
               language + " window size row " + ResolutionTable[i]);
    }
  }

  // The help and controls texts are not clipped by the builder, only by their panel: built once
  // more on art with flat rows added below, so that a text running past the bottom still
  // lands on pixels. Help ends above its Back button, controls above the panel's lower edge
  // (its distance from the edge is checked with the panel).
  void CheckBodiesEndInsideTheirPanels(const std::string& language) {
    const int helpBackTop = NaturalY(14, PanelOf(game->Views, Screen::HelpScreen).Y,
                                     ButtonsOf(game->Views, Screen::HelpScreen).Entries[1].Y);
    // The controls panel in the mouse's words, at the keys, at a controller.
    auto controls = [&](platform::SpriteHandle Views::*variant) {
      return [this, variant]() -> const platform::Sprite* {
        return variant ? (game->Views.*variant).get() : AssetSprite(*game, 20);
      };
    };
    const struct {
      const char* key;
      int templateNumber, limit;
      void (*build)(Game&);
      std::function<const platform::Sprite*()> drawn;
    } bodies[] = {
        {"tHelpTEXT", 13, helpBackTop - kPanelMargin, BuildHelpView,
         [this] { return AssetSprite(*game, 14); }},
        {"tControlsTEXT", 21, INT_MAX, BuildControlsView, controls(nullptr)},
        {"tControlsTEXT at the keys", 21, INT_MAX, BuildControlsView,
         controls(&Views::ControlsKeysPanel)},
        {"tControlsTEXT at a controller", 21, INT_MAX, BuildControlsView,
         controls(&Views::ControlsPadPanel)},
    };
    for (const auto& body : bodies) {
      const platform::Image real = Art(body.templateNumber).image;
      platform::SpriteHandle longer = platform::SpriteCreate(real.width, 2 * real.height);
      ASSERT_TRUE(longer);
      platform::SpriteFillRect(*longer, 0, 0, real.width, 2 * real.height, PanelBlue);
      platform::SpriteDrawImage(*longer, real, 0, 0);
      platform::SpriteHandle kept = platform::SpriteCopy(*AssetSprite(*game, body.templateNumber));
      const platform::Image longerArt = platform::SpriteToImage(*longer);
      SetAssetSprite(*game, body.templateNumber, std::move(longer));
      body.build(*game);
      const platform::Sprite* sprite = body.drawn();
      ASSERT_NE(sprite, nullptr) << language << " " << body.key;
      const platform::Image drawn = platform::SpriteToImage(*sprite);
      SetAssetSprite(*game, body.templateNumber, std::move(kept));
      body.build(*game);

      // Below the title band: the body alone.
      const Ink ink = InkOn(EdgesOf(longerArt), drawn, 160);
      const int limit = std::min(body.limit, real.height);
      EXPECT_LT(ink.bottom, limit) << language << " " << body.key << " runs down to y "
                                   << ink.bottom << " of a panel " << real.height
                                   << " high; it must end above " << limit;
    }
  }

  // The sprites that hold one line of text show the whole of its glyphs: as many rows of ink
  // as the text drawn with room around it, none cut at the sprite's top or bottom.
  void CheckTextSpritesKeepTheirInk(const std::string& language) {
    const platform::Font* titleFont = AssetFont(*game, SetTitleFont);
    const platform::Sprite* noSets = game->Views.NoSetsLine.get();
    ASSERT_NE(noSets, nullptr) << language;
    const std::string noSetsText = NoSetsText(*game);
    EXPECT_EQ(InkRowsOf(platform::SpriteToImage(*noSets), PanelBlue).Height(),
              FreeInkRows(*titleFont, noSetsText).Height())
        << language << " no-sets line \"" << noSetsText << "\"";

    const std::string info = WidestInfoLine();
    platform::SpriteHandle line = MakeInfoSprite(*game, info);
    ASSERT_TRUE(line) << language;
    EXPECT_EQ(InkRowsOf(platform::SpriteToImage(*line), ButtonNavy).Height(),
              FreeInkRows(*AssetFont(*game, BodyFont), info).Height())
        << language << " info line \"" << info << "\"";

    const platform::Font* rowFont = AssetFont(*game, RowFont);
    for (const FixedRowText& row : kRowTexts) {
      const InkRows label = FreeInkRows(*rowFont, ShownText(*game, row.label));
      const InkRows value = FreeInkRows(*rowFont, ShownText(*game, row.value));
      const int free = std::max(label.last, value.last) - std::min(label.first, value.first) + 1;
      EXPECT_EQ(InkRowsOf(Pixels(row.sprite), PanelBlue).Height(), free)
          << language << " settings row " << row.label << " " << row.value;
    }
  }

  // The info line with numbers wider than a player reaches, and a new best.
  std::string WidestInfoLine() {
    const PictureCounters now{99999, 35999000, 999};
    PictureResults results;
    results.BestTimeMs = 35999000;
    results.FewestMoves = 99999;
    const NewBests bests{true, true};
    return InfoLineOf(*game, now, results, &bests);
  }
  // That line: one line within its band and at most half the screen wide (it is shown at half
  // its natural size).
  void CheckInfoLine(const std::string& language) {
    const std::string text = WidestInfoLine();
    const platform::TextSize size = TextSizeOf(AssetFont(*game, BodyFont), text);
    EXPECT_LE(size.width + 2 * kInfoPadding, 3840 / 2) << language << " info line: " << text;
    EXPECT_LE(size.height, kInfoHeight) << language << " info line: " << text;
  }

  // A display position below a panel's top as the panel's natural y.
  int NaturalY(int panelSprite, int panelTop, int y) {
    const platform::Sprite* panel = AssetSprite(*game, panelSprite);
    return int(std::int64_t(y - panelTop) * platform::SpriteHeight(*panel) /
               platform::SpriteDisplayHeight(*panel));
  }

  std::unique_ptr<Game> game;
  std::map<int, ArtEdges> art;
};

TEST_P(TextFit, EveryTextOfEveryLanguageFitsItsButtonRowAndPanel) {
  const std::vector<LanguageInfo> languages = game->Languages.LanguageList;
  for (const LanguageInfo& language : languages) {
    ASSERT_TRUE(ApplyLanguage(*game, language.Id)) << language.Id;
    BuildAllViews(*game);
    CheckButtons(language.Id);
    CheckPanels(language.Id);
    CheckRows(language.Id);
    CheckBodiesEndInsideTheirPanels(language.Id);
    CheckInfoLine(language.Id);
    CheckTextSpritesKeepTheirInk(language.Id);
  }
}

TEST_P(TextFit, AccentedAndLongerTextsFitAndKeepTheirInk) {
  for (std::uint32_t letter : kAccentedLetters)
    ASSERT_TRUE(platform::FontHasGlyph(*AssetFont(*game, BodyFont), letter)) << std::hex << letter;
  ASSERT_TRUE(ApplyLanguage(*game, "en_GB"));
  // The full panels' texts are not made longer, nor the controls text's sentence on how to
  // begin and the sentences that take its place, which must stay the words it holds.
  for (auto& [key, text] : game->TextTable)
    if (key.rfind("tLangFile", 0) != 0)
      text = PseudoText(text, key != "tHelpTEXT" && (key == "tControlsTITLE" ||
                                                      key.rfind("tControls", 0) != 0));
  BuildAllViews(*game);
  const std::string pseudo = "pseudo (" + ShownText(*game, "tMenuSTART") + ")";
  CheckButtons(pseudo);
  CheckPanels(pseudo);
  CheckRows(pseudo);
  CheckBodiesEndInsideTheirPanels(pseudo);
  CheckInfoLine(pseudo);
  CheckTextSpritesKeepTheirInk(pseudo);
}

// The smallest window size and the most common one, and a display scaled to 125 %, which opens
// the fonts at a rounded point size.
INSTANTIATE_TEST_SUITE_P(Screens, TextFit,
                         ::testing::Values(ScreenSize{1920, 1080, 1.0f},
                                           ScreenSize{1024, 576, 1.0f},
                                           ScreenSize{1920, 1080, 1.25f}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height) + "_at_" +
                                  std::to_string(int(info.param.scale * 100));
                         });

}  // namespace
