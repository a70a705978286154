// A results file of arbitrary bytes: refused or read, and what is read writes back to the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "assists/results_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<SetResults> results = ParseResults(std::span(data, size));
  if (!results) return 0;
  const std::vector<std::uint8_t> written = EncodeResults(*results);
  if (written.size() != size || !std::equal(written.begin(), written.end(), data))
    __builtin_trap();
  for (const PictureResults& picture : *results) {
    if (picture.FewestMoves == 0 && picture.BestTimeMs != 0) __builtin_trap();
  }
  return 0;
}
