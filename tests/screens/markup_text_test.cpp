#include "screens/markup_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/colours.h"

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
  for (const MarkupCase& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder recorder;
    int y = DrawMarkupText(recorder.Canvas(), kLeft, kTop, c.rightLimit, kLine, c.text, White,
                           AccentOrange);
    EXPECT_EQ(recorder.drawn, c.expected);
    EXPECT_EQ(y, c.expectedY);
  }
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

}  // namespace
