// What the memory tests need of the address space: how much of it the process uses now, and
// whether AddressSanitizer (which needs more than any limit they set) is in the build.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define PICTARO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PICTARO_ASAN 1
#endif
#endif

#ifndef _WIN32
#include <fstream>
#include <string>

namespace test {

inline long long AddressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmSize:", 0) == 0) return std::stoll(line.substr(7)) * 1024;
  return 0;
}

}  // namespace test
#endif
