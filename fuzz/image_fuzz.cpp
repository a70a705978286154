// Image decoding on arbitrary bytes: the header peek, full decoding and the reduced-scale
// JPEG path, each bounded by the caps and budgets; a refusal always says why.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  auto peek = platform::PeekImageSize(bytes);
  auto full = platform::DecodeImage(bytes);
  std::string problem;
  auto scaled = platform::DecodeImageAtLeast(bytes, 64, 36, &problem);
  if (!scaled && problem.empty()) __builtin_trap();
  std::size_t total = 0;
  for (const auto* image : {&full, &scaled}) {
    if (!*image) continue;
    if ((*image)->rgba.size() != std::size_t((*image)->width) * (*image)->height * 4) __builtin_trap();
    total += (*image)->rgba.size();
  }
  return (peek && total == SIZE_MAX) ? 1 : 0;
}
