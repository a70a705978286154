// Buffers sized from outside data: file lengths, image headers, archive entries. A size the
// system cannot give makes the operation fail as a damaged file does, instead of ending the
// program with an uncaught std::bad_alloc.
#pragma once

#include <cstddef>
#include <new>
#include <stdexcept>
#include <vector>

namespace platform {

// std::vector reports a failed allocation only by exception; this is the one place the game
// turns that into a result. On failure the buffer is left as it was.
template <typename T>
[[nodiscard]] bool TryResize(std::vector<T>& buffer, std::size_t size, const T& value = T()) {
  try {
    buffer.resize(size, value);
    return true;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return false;
}

}  // namespace platform
