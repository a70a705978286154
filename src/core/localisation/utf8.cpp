/*
 * Walks UTF-8 strings one code point at a time with utf8proc, collecting the code points or
 * appending their capitals. CodePointsOf gives up at the first invalid sequence, while
 * UpperCaseUtf8 copies the bad byte and goes on. UpperCaseShown sends just the text outside its
 * spans through UpperCaseUtf8.
 */
#include "localisation/utf8.h"

#include <utf8proc.h>

void AppendUtf8(std::string& out, std::uint32_t c) {
  utf8proc_uint8_t bytes[4];
  const utf8proc_ssize_t length = utf8proc_encode_char(utf8proc_int32_t(c), bytes);
  // The length is 0 for a value above 0x10FFFF, so such a value appends nothing.
  out.append(reinterpret_cast<const char*>(bytes), std::size_t(length));
}

std::optional<std::vector<std::uint32_t>> CodePointsOf(const std::string& text) {
  std::vector<std::uint32_t> codePoints;
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  const utf8proc_ssize_t size = utf8proc_ssize_t(text.size());
  for (utf8proc_ssize_t i = 0; i < size;) {
    utf8proc_int32_t c = 0;
    const utf8proc_ssize_t length = utf8proc_iterate(bytes + i, size - i, &c);
    // A negative length is an error code; adding it to i would step backwards.
    if (length <= 0) return std::nullopt;
    codePoints.push_back(std::uint32_t(c));
    i += length;
  }
  return codePoints;
}

CaseRules CaseRulesOf(const std::string& languageId) {
  // Without a "_" find gives npos and substr keeps the whole identifier, so "tr" works as "tr_TR"
  // does.
  const std::string language = languageId.substr(0, languageId.find('_'));
  return language == "tr" || language == "az" ? CaseRules::Turkic : CaseRules::Neutral;
}

namespace {

constexpr utf8proc_int32_t kSharpS = 0xDF, kDottedCapitalI = 0x130;

std::uint32_t Capital(utf8proc_int32_t c, CaseRules rules) {
  // The one mapping of Turkic languages that differs from Unicode's (the dotless ı already
  // becomes I).
  if (c == 'i' && rules == CaseRules::Turkic) return kDottedCapitalI;
  // Unicode's capital ẞ is not in the font, whose ß is drawn as SS already.
  if (c == kSharpS) return kSharpS;
  return std::uint32_t(utf8proc_toupper(c));
}

}  // namespace

std::string UpperCaseUtf8(const std::string& text, CaseRules rules) {
  std::string out;
  // A first guess at the size: the result can outgrow it, as i takes one byte and İ two.
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  const utf8proc_ssize_t size = utf8proc_ssize_t(text.size());
  for (utf8proc_ssize_t i = 0; i < size;) {
    utf8proc_int32_t c = 0;
    const utf8proc_ssize_t length = utf8proc_iterate(bytes + i, size - i, &c);
    if (length <= 0) {  // a stray byte passes through as it is
      out += text[std::size_t(i++)];
      continue;
    }
    AppendUtf8(out, Capital(c, rules));
    i += length;
  }
  return out;
}

std::string UpperCaseShown(const std::string& text, CaseRules rules) {
  std::string out;
  std::size_t from = 0;
  // "run k{ab} now" has open 4 and close 8: "RUN " is added, then "ab" as typed, and the next
  // round starts at 9 with " now".
  for (;;) {
    const std::size_t open = text.find("k{", from);
    if (open == std::string::npos) return out + UpperCaseUtf8(text.substr(from), rules);
    out += UpperCaseUtf8(text.substr(from, open - from), rules);
    const std::size_t close = text.find('}', open + 2);
    if (close == std::string::npos) return out + text.substr(open + 2);
    out += text.substr(open + 2, close - open - 2);
    from = close + 1;
  }
}
