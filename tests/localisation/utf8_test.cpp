#include "localisation/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(UpperCaseUtf8, LettersOfTheCommonScriptsBecomeCapitalsAndEverythingElseStays) {
  struct Case {
    const char* text;
    const char* capitals;
  };
  const Case cases[] = {
      {"english (uk)", "ENGLISH (UK)"},
      {"Fran\xC3\xA7" "ais", "FRAN\xC3\x87" "AIS"},                  // ç
      {"\xC3\xA0\xC3\xB6\xC3\xBE\xC3\xB7", "\xC3\x80\xC3\x96\xC3\x9E\xC3\xB7"},  // àöþ ÷ stays
      {"\xC3\xBF", "\xC5\xB8"},                                       // ÿ -> Ÿ
      {"stra\xC3\x9F" "e", "STRA\xC3\x9F" "E"},                       // ß has no capital here
      {"\xC4\x8D" "e\xC5\xA1tina", "\xC4\x8C" "E\xC5\xA0TINA"},       // čeština
      {"\xC5\x82\xC5\xBC", "\xC5\x81\xC5\xBB"},                       // łż (odd capitals)
      {"\xCE\xB5\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCF\x82",  // ελληνικς
       "\xCE\x95\xCE\x9B\xCE\x9B\xCE\x97\xCE\x9D\xCE\x99\xCE\x9A\xCE\xA3"},
      {"\xD1\x80\xD1\x83\xD1\x81\xD1\x91", "\xD0\xA0\xD0\xA3\xD0\xA1\xD0\x81"},  // русё
      {"\xE6\x97\xA5\xF0\x9F\x98\x80", "\xE6\x97\xA5\xF0\x9F\x98\x80"},  // no case at all
      // Bytes that are not UTF-8 pass through one by one, the letters after them still change.
      {"\xFF" "a", "\xFF" "A"},
      {"a\xC3", "A\xC3"},                  // cut short at the end
      {"\xC3" "a", "\xC3" "A"},            // a lead byte without its continuation
      {"\xC0\xA1" "b", "\xC0\xA1" "B"},    // overlong
      {"\xED\xA0\x80" "c", "\xED\xA0\x80" "C"},  // a surrogate
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UpperCaseUtf8(c.text), c.capitals) << c.text;
}

TEST(AppendUtf8, EncodesEachLengthAtItsBoundaries) {
  struct Case {
    std::uint32_t codePoint;
    const char* bytes;
  };
  const Case cases[] = {{0x7F, "\x7F"},
                        {0x80, "\xC2\x80"},
                        {0x7FF, "\xDF\xBF"},
                        {0x800, "\xE0\xA0\x80"},
                        {0xFFFF, "\xEF\xBF\xBF"},
                        {0x10000, "\xF0\x90\x80\x80"},
                        {0x10FFFF, "\xF4\x8F\xBF\xBF"}};
  for (const Case& c : cases) {
    std::string out = "x";
    AppendUtf8(out, c.codePoint);
    EXPECT_EQ(out, std::string("x") + c.bytes) << std::hex << c.codePoint;
  }
}

}  // namespace
