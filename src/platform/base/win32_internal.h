// Shared by the win32_*.cpp files only: text conversion between the game's UTF-8 and the
// UTF-16 of the Windows API.
#pragma once

#include <string>

namespace platform::detail {
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const wchar_t* text);
}  // namespace platform::detail
