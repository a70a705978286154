// UTF-8 text: a code point appended, and letters put in capitals for display names.
#pragma once

#include <cstdint>
#include <string>

void AppendUtf8(std::string& out, std::uint32_t codePoint);

// The text in capitals: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic letters; every
// other character (and any byte that is not part of a valid sequence) unchanged.
std::string UpperCaseUtf8(const std::string& text);
