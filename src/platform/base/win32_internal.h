// Shared by the win32_*.cpp files only: text conversion between the game's UTF-8 and the
// UTF-16 of the Windows API.
#pragma once

#include <string>

namespace platform::detail {
// `flags` go to the conversion call (MB_ERR_INVALID_CHARS, WC_ERR_INVALID_CHARS: text that has
// no form in the other gives an empty result instead of replacement characters).
std::wstring WideFromUtf8(const std::string& text, unsigned long flags = 0);
std::string Utf8FromWide(const wchar_t* text, unsigned long flags = 0);
}  // namespace platform::detail
