// Whether two paths name one file, however they spell it.
#pragma once

#include <string>

namespace platform {

// True when both paths lead to the same file: its device and file number (inode, file
// index), through any spelling, symbolic or hard link. False when either is missing.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace platform
