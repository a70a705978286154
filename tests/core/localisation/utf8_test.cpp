#include "localisation/utf8.h"

#include <gtest/gtest.h>

namespace {

// Words of the game's languages and a few beyond them, written as they are (the file is UTF-8).
TEST(UpperCaseUtf8, WordsBecomeCapitalsAsTheirLanguageWritesThem) {
  struct Case {
    const char* text;
    CaseRules rules;
    const char* capitals;
  };
  const CaseRules neutral = CaseRules::Neutral, turkic = CaseRules::Turkic;
  const Case cases[] = {
      {"english (uk)", neutral, "ENGLISH (UK)"},
      {"français, português, Ÿ ÿ", neutral, "FRANÇAIS, PORTUGUÊS, Ÿ Ÿ"},
      {"zażółć gęślą jaźń", neutral, "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},            // Polish
      {"příliš žluťoučký kůň úpěl ďábelské ódy", neutral,
       "PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY"},                     // Czech
      {"съешь же ещё этих мягких булок", neutral, "СЪЕШЬ ЖЕ ЕЩЁ ЭТИХ МЯГКИХ БУЛОК"},  // Russian
      {"ґанок, їжак, ў", neutral, "ҐАНОК, ЇЖАК, Ў"},                  // Ukrainian, Belarusian
      {"räksmörgås", neutral, "RÄKSMÖRGÅS"},                          // Swedish
      // Turkish: i has the dotted capital İ, the dotless ı has I; elsewhere i is I.
      {"işık ılık müzik", turkic, "İŞIK ILIK MÜZİK"},
      {"Ayarlar İptal", turkic, "AYARLAR İPTAL"},
      {"işık ılık müzik", neutral, "IŞIK ILIK MÜZIK"},
      // ß stays: the font draws it as SS and has no capital ẞ.
      {"straße", neutral, "STRAßE"},
      {"ẞ", neutral, "ẞ"},
      {"ελληνικός", neutral, "ΕΛΛΗΝΙΚΌΣ"},
      {"ǆ ả ա", neutral, "Ǆ Ả Ա"},  // Latin Extended-B, Vietnamese, Armenian
      {"日😀 16 × 9", neutral, "日😀 16 × 9"},  // no case at all
      // Bytes that are not UTF-8 pass through one by one, the letters after them still change.
      {"\xFF" "a", neutral, "\xFF" "A"},
      {"a\xC3", neutral, "A\xC3"},                  // cut short at the end
      {"\xC3" "a", neutral, "\xC3" "A"},            // a lead byte without its continuation
      {"\xC0\xA1" "b", neutral, "\xC0\xA1" "B"},    // overlong
      {"\xED\xA0\x80" "c", neutral, "\xED\xA0\x80" "C"},  // a surrogate
      {"", turkic, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UpperCaseUtf8(c.text, c.rules), c.capitals) << c.text;
}

// A command name or a folder in a shown text reads as the player types it, in every language.
TEST(UpperCaseShown, KeptSpansStayAsTypedAndLoseTheirMarks) {
  struct Case {
    const char* text;
    CaseRules rules;
    const char* shown;
  };
  const CaseRules neutral = CaseRules::Neutral, turkic = CaseRules::Turkic;
  const Case cases[] = {
      {"k{pictaro-setmaker} ile bir tane oluştur", turkic, "pictaro-setmaker İLE BİR TANE OLUŞTUR"},
      {"run k{pictaro-setmaker} in k{/home/ida/Sets}.", neutral,
       "RUN pictaro-setmaker IN /home/ida/Sets."},
      {"k{}kein k", neutral, "KEIN K"},  // an empty span, and a k that opens none
      {"ein k{offener Rest", neutral, "EIN offener Rest"},
      {"c{accent} stays", neutral, "C{ACCENT} STAYS"},  // the panels' markup is not this one
      {"işık", turkic, "İŞIK"},
      {"", turkic, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UpperCaseShown(c.text, c.rules), c.shown) << c.text;
}

TEST(CaseRulesOf, TurkishAndAzerbaijaniAloneHaveTheDottedCapital) {
  for (const char* id : {"tr_TR", "tr", "az_AZ", "az_Latn_AZ"})
    EXPECT_EQ(CaseRulesOf(id), CaseRules::Turkic) << id;
  for (const char* id : {"en_GB", "de_DE", "pt_BR", "ru_RU", "trk", "TR_tr", "", "_tr"})
    EXPECT_EQ(CaseRulesOf(id), CaseRules::Neutral) << id;
}

TEST(CodePointsOf, ReadsValidTextAndRefusesAnythingElse) {
  using Points = std::vector<std::uint32_t>;
  EXPECT_EQ(CodePointsOf("Aé€😀"), (Points{0x41, 0xE9, 0x20AC, 0x1F600}));
  EXPECT_EQ(CodePointsOf(""), Points{});
  for (const char* bad : {"a\xC3", "\xFF", "\xC0\xA1", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
    EXPECT_FALSE(CodePointsOf(bad)) << bad;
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
