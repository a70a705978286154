// UTF-8 text: a code point appended, and text put in capitals the way its language writes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

void AppendUtf8(std::string& out, std::uint32_t codePoint);
// The code points of the text; nothing when it is not valid UTF-8.
std::optional<std::vector<std::uint32_t>> CodePointsOf(const std::string& text);

// How a language maps small letters to capitals. Unicode's own mapping serves every language
// but Turkish and Azerbaijani, whose capital of i is İ (the dotless ı has I).
enum class CaseRules { Neutral, Turkic };
// The rules of a language identifier such as "tr_TR" (its part before the first "_").
CaseRules CaseRulesOf(const std::string& languageId);

// The text in capitals, letter by letter through Unicode's simple case mapping; characters
// without a capital, ß (which the font draws as SS) and bytes that are not part of a valid
// sequence stay as they are.
std::string UpperCaseUtf8(const std::string& text, CaseRules rules = CaseRules::Neutral);
// A one-line text as the views show it: in capitals, but for its "k{...}" spans, which keep the
// letters as typed and lose their marks. A command name or a folder must read as the player types
// it: Turkish capitals would turn the i of pictaro-setmaker into İ. A "k{" without its "}" keeps
// the rest of the text.
std::string UpperCaseShown(const std::string& text, CaseRules rules = CaseRules::Neutral);
