// Cuts a photo to a screen shape and size: the largest window of the target's aspect ratio
// around a focus point, smoothly resized, optionally shaded so white art stays readable on it,
// and written as a JPEG.
//
//   crop_photo INPUT OUTPUT.jpg WIDTH HEIGHT [--focus FX FY] [--shade FACTOR] [--quality Q]
//
// FX, FY (0..1) place the window inside the photo (0.5 0.5 centres it); FACTOR (0..1] scales
// every colour channel.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct CropOptions {
  int width = 0, height = 0;
  double focusX = 0.5, focusY = 0.5;
  double shade = 1.0;
  int quality = 90;
};

bool ParseNumber(const char* text, double low, double high, double& value) {
  char* end = nullptr;
  double v = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(v >= low && v <= high)) return false;
  value = v;
  return true;
}

bool ParseOptions(int argc, char** argv, CropOptions& options) {
  if (argc < 5) return false;
  double w = 0, h = 0;
  if (!ParseNumber(argv[3], 1, 16384, w) || !ParseNumber(argv[4], 1, 16384, h)) return false;
  options.width = int(w);
  options.height = int(h);
  for (int i = 5; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--focus" && i + 2 < argc) {
      if (!ParseNumber(argv[i + 1], 0, 1, options.focusX) ||
          !ParseNumber(argv[i + 2], 0, 1, options.focusY))
        return false;
      i += 2;
    } else if (arg == "--shade" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 0.01, 1, options.shade)) return false;
    } else if (arg == "--quality" && i + 1 < argc) {
      double q = 0;
      if (!ParseNumber(argv[++i], 1, 100, q)) return false;
      options.quality = int(q);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CropOptions options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: crop_photo INPUT OUTPUT.jpg WIDTH HEIGHT [--focus FX FY] "
                 "[--shade FACTOR] [--quality Q]\n");
    return 2;
  }
  const std::string output = argv[2];
  std::remove(output.c_str());
  int srcW = 0, srcH = 0, channels = 0;
  unsigned char* src = stbi_load(argv[1], &srcW, &srcH, &channels, 3);
  if (src == nullptr) {
    std::fprintf(stderr, "crop_photo: cannot read %s\n", argv[1]);
    return 1;
  }
  // The largest window of the target's shape that fits the photo.
  const double target = double(options.width) / options.height;
  int cropW = srcW, cropH = int(std::lround(srcW / target));
  if (cropH > srcH) {
    cropH = srcH;
    cropW = int(std::lround(srcH * target));
  }
  if (cropW < options.width || cropH < options.height)
    std::fprintf(stderr, "crop_photo: warning: %s is enlarged (%dx%d window for %dx%d)\n",
                 argv[1], cropW, cropH, options.width, options.height);
  const int left = int(std::lround((srcW - cropW) * options.focusX));
  const int top = int(std::lround((srcH - cropH) * options.focusY));

  std::vector<unsigned char> out(std::size_t(options.width) * std::size_t(options.height) * 3);
  const unsigned char* window = src + (std::size_t(top) * std::size_t(srcW) + std::size_t(left)) * 3;
  int resized = stbir_resize_uint8_srgb(window, cropW, cropH, srcW * 3, out.data(), options.width,
                                        options.height, options.width * 3, 3,
                                        STBIR_ALPHA_CHANNEL_NONE, 0);
  stbi_image_free(src);
  if (!resized) {
    std::fprintf(stderr, "crop_photo: cannot resize %s\n", argv[1]);
    return 1;
  }
  if (options.shade < 1.0)
    for (unsigned char& c : out) c = (unsigned char)std::lround(c * options.shade);

  const std::string temporary = output + ".part";
  if (!stbi_write_jpg(temporary.c_str(), options.width, options.height, 3, out.data(),
                      options.quality) ||
      std::rename(temporary.c_str(), output.c_str()) != 0) {
    std::fprintf(stderr, "crop_photo: cannot write %s\n", output.c_str());
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
