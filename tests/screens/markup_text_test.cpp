#include "screens/markup_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/sprite.h"
#include "screens/colours.h"
#include "screens/text_drawing.h"
#include "test_support.h"

namespace {

// Every character is 10 pixels wide; the drawn pieces are recorded.
struct Drawn {
  std::string text;
  int x = 0, y = 0;
  bool accent = false;
  bool operator==(const Drawn&) const = default;
};

void PrintTo(const Drawn& d, std::ostream* os) {
  *os << "\"" << d.text << "\" at (" << d.x << ", " << d.y << ")" << (d.accent ? " accent" : "");
}

struct Recorder {
  std::vector<Drawn> drawn;
  MarkupCanvas Canvas() {
    MarkupCanvas canvas;
    canvas.Width = [](const std::string& text) { return static_cast<int>(text.size()) * 10; };
    canvas.Draw = [this](const std::string& text, int x, int y, platform::Rgb front) {
      bool accent = front.r == AccentOrange.r && front.g == AccentOrange.g;
      drawn.push_back({text, x, y, accent});
      return x + static_cast<int>(text.size()) * 10;
    };
    return canvas;
  }
};

struct MarkupCase {
  const char* name;
  std::string text;
  int rightLimit;
  std::vector<Drawn> expected;
  int expectedY;
};

constexpr int kLeft = 40, kTop = 160, kLine = 60;

// Each case's text drawn from (kLeft, kTop) with lines of kLine: the pieces and the last y.
void ExpectDrawn(const std::vector<MarkupCase>& cases) {
  for (const MarkupCase& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder recorder;
    int y = DrawMarkupText(recorder.Canvas(), kLeft, kTop, c.rightLimit, kLine, c.text, White,
                           AccentOrange);
    EXPECT_EQ(recorder.drawn, c.expected);
    EXPECT_EQ(y, c.expectedY);
  }
}

TEST(DrawMarkupText, WordsColoursAndLines) {
  const std::vector<MarkupCase> cases = {
      {"accent stretch over two words",
       "one c{two three} four",
       1200,
       {{"one ", 40, 160, false},
        {"two ", 80, 160, true},
        {"three ", 120, 160, true},
        {"four ", 180, 160, false}},
       160},
      {"a word wider than the line gets a line of its own",
       "ab abcdefghijklmno cd",
       140,
       {{"ab ", 40, 160, false}, {"abcdefghijklmno ", 40, 220, false}, {"cd ", 40, 280, false}},
       280},
      {"n{3} first moves the first line down",
       "n{3} hi",
       1200,
       {{"hi ", 40, 340, false}},
       340},
      {"accent starting inside a word, measured as the plain word",
       // "ab " ends at 70; "ending" (60) fits exactly up to 130, "endc{ing}" (90) would not.
       "ab endc{ing} x",
       130,
       {{"ab ", 40, 160, false},
        {"end", 70, 160, false},
        {"ing ", 100, 160, true},
        {"x ", 40, 220, false}},
       220},
      {"accent ending inside a word",
       "c{ab}cd e",
       1200,
       {{"ab", 40, 160, true}, {"cd ", 60, 160, false}, {"e ", 90, 160, false}},
       160},
      {"two blanks make an empty word drawn as one blank",
       "a  b",
       1200,
       {{"a ", 40, 160, false}, {" ", 60, 160, false}, {"b ", 70, 160, false}},
       160},
      {"n{0} and a line command that is not a number only return to the margin",
       "abc n{0} d n{x} e n{2} f",
       1200,
       {{"abc ", 40, 160, false},
        {"d ", 40, 160, false},
        {"e ", 40, 160, false},
        {"f ", 40, 280, false}},
       280},
      {"a closing brace without an opening one is dropped",
       "ab}cd",
       1200,
       {{"ab", 40, 160, false}, {"cd ", 60, 160, false}},
       160},
      {"only the first c{ of a word acts",
       "c{ac{b} z",
       1200,
       {{"ac{b ", 40, 160, true}, {"z ", 90, 160, false}},
       160},
      {"a non-breaking space joins its words: they move to the next line together",
       // "+ und -" is 90 wide with its two-byte spaces and does not fit after "ab " (70).
       "ab c{+\u00A0und\u00A0-} x",
       150,
       {{"ab ", 40, 160, false}, {"+\u00A0und\u00A0- ", 40, 220, true}, {"x ", 140, 220, false}},
       220},
      {"an empty text draws nothing", "", 1200, {}, 160},
  };
  ExpectDrawn(cases);
}

TEST(DrawMarkupText, HugeLineCountDoesNotOverflow) {
  Recorder recorder;
  int y = DrawMarkupText(recorder.Canvas(), kLeft, kTop, 1200, kLine,
                         "n{99999999999999999999} a n{-99999999999999999999} b", White,
                         AccentOrange);
  ASSERT_EQ(recorder.drawn.size(), 2u);
  EXPECT_GT(recorder.drawn[0].y, 1'000'000);
  EXPECT_EQ(y, recorder.drawn[1].y);
  EXPECT_LT(y, 1'000'000);
}

TEST(DrawMarkupText, LongTextWrapsWithinTheLimit) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "word ";  // 5,000 characters
  Recorder recorder;
  int y = DrawMarkupText(recorder.Canvas(), kLeft, kTop, 1200, kLine, text, White, AccentOrange);
  ASSERT_FALSE(recorder.drawn.empty());
  for (const Drawn& d : recorder.drawn) {
    // The trailing blank may run past the limit; the word itself never does.
    EXPECT_LE(d.x + 40, 1200);
  }
  EXPECT_EQ(y, recorder.drawn.back().y);
  EXPECT_GT(y, kTop);
}

// n{-999999} or n{999999} forty times over: far past the int's range either way. Every position
// stops at the limit, where nothing the drawing adds (a rise, a width, a line) can overflow, and
// the words after it go on from there.
std::string Repeated(const std::string& word, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += word + " ";
  return text;
}

TEST(DrawMarkupText, LineCommandsPastTheIntsRangeStopAtTheLimit) {
  constexpr int kLimit = kMarkupPositionLimit;
  const std::string up = Repeated("n{-999999}", 40), down = Repeated("n{999999}", 40);
  const std::vector<MarkupCase> cases = {
      {"far up", up + "a n{1} b", 1200, {{"a ", 40, -kLimit}, {"b ", 40, -kLimit + 60}},
       -kLimit + 60},
      {"far down", down + "a n{1} b", 1200, {{"a ", 40, kLimit}, {"b ", 40, kLimit}}, kLimit},
      {"far up, then as far down", up + down + "a", 1200, {{"a ", 40, kLimit}}, kLimit},
      {"wrapping at the limit", down + "ab abcdefghijklmno cd", 140,
       {{"ab ", 40, kLimit}, {"abcdefghijklmno ", 40, kLimit}, {"cd ", 40, kLimit}}, kLimit},
  };
  ExpectDrawn(cases);
  // A margin, a top and a line height at the int's edges.
  Recorder recorder;
  const int y = DrawMarkupText(recorder.Canvas(), -2147483647 - 1, 2147483647, 1200, 2147483647,
                               "a n{1} b", White, AccentOrange);
  EXPECT_EQ(recorder.drawn, (std::vector<Drawn>{{"a ", -kLimit, kLimit}, {"b ", -kLimit, kLimit}}));
  EXPECT_EQ(y, kLimit);
}

// The same texts on a panel with the shipped font, in capitals with accents that rise above the
// font's ascent: every line lies far off the panel, so nothing is drawn on it (and the sanitizer
// build finds no overflow on the way).
TEST(DrawMarkupText, LinesFarOffThePanelLeaveItAsItWas) {
  platform::FontHandle font = platform::FontOpen(test::kFontPath, 40, 1.0f);
  ASSERT_TRUE(font);
  platform::SpriteHandle panel = platform::SpriteCreateOpaque(1280, 720, PanelBlue);
  const platform::Image before = platform::SpriteToImage(*panel);
  for (const std::string& lines : {Repeated("n{-999999}", 40), Repeated("n{999999}", 40)}) {
    SCOPED_TRACE(lines.substr(0, 10));
    const int y = DrawMarkupTextOnSprite(*panel, font.get(), PanelBlue, 40, 160, 1200, 60,
                                         lines + "Ångström c{Éclair} Ølen", White, AccentOrange,
                                         CaseRules::Neutral);
    EXPECT_EQ(std::abs(y), kMarkupPositionLimit);
    EXPECT_EQ(platform::SpriteToImage(*panel).rgba, before.rgba);
  }
}

}  // namespace
