// Lays pictures side by side at their natural size (or one common scale) on a checkered ground,
// so the interface art can be judged together in one image.
//
//   contact_sheet OUTPUT.png [--width W] [--scale S] PICTURE...
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
};

bool Load(const char* path, double scale, Picture& picture) {
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(path, &w, &h, &n, 4);
  if (pixels == nullptr) return false;
  picture.width = std::max(1, int(w * scale));
  picture.height = std::max(1, int(h * scale));
  picture.rgba.resize(std::size_t(picture.width) * std::size_t(picture.height) * 4);
  if (picture.width == w && picture.height == h)
    std::copy(pixels, pixels + picture.rgba.size(), picture.rgba.begin());
  else
    stbir_resize_uint8(pixels, w, h, 0, picture.rgba.data(), picture.width, picture.height, 0, 4);
  stbi_image_free(pixels);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: contact_sheet OUTPUT.png [--width W] [--scale S] PICTURE...\n");
    return 2;
  }
  int sheetWidth = 2600;
  double scale = 1.0;
  std::vector<Picture> pictures;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--width" && i + 1 < argc) {
      sheetWidth = std::max(64, std::atoi(argv[++i]));
    } else if (arg == "--scale" && i + 1 < argc) {
      scale = std::clamp(std::atof(argv[++i]), 0.01, 4.0);
    } else {
      Picture picture;
      if (!Load(argv[i], scale, picture)) {
        std::fprintf(stderr, "contact_sheet: cannot read %s\n", argv[i]);
        return 1;
      }
      pictures.push_back(std::move(picture));
    }
  }
  // Shelf packing: left to right, a new row when the next picture would not fit.
  const int gap = 16;
  struct Place { int x, y; };
  std::vector<Place> places;
  int x = gap, y = gap, rowHeight = 0, usedWidth = 0;
  for (const Picture& p : pictures) {
    if (x > gap && x + p.width + gap > sheetWidth) {
      x = gap;
      y += rowHeight + gap;
      rowHeight = 0;
    }
    places.push_back({x, y});
    x += p.width + gap;
    usedWidth = std::max(usedWidth, x);
    rowHeight = std::max(rowHeight, p.height);
  }
  const int width = std::max(usedWidth, 64), height = y + rowHeight + gap;
  std::vector<unsigned char> sheet(std::size_t(width) * std::size_t(height) * 3);
  for (int sy = 0; sy < height; ++sy)
    for (int sx = 0; sx < width; ++sx) {
      unsigned char c = ((sx / 16 + sy / 16) % 2) ? 150 : 110;
      unsigned char* d = &sheet[(std::size_t(sy) * std::size_t(width) + std::size_t(sx)) * 3];
      d[0] = d[1] = d[2] = c;
    }
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Picture& p = pictures[i];
    for (int py = 0; py < p.height; ++py)
      for (int px = 0; px < p.width; ++px) {
        const unsigned char* s = &p.rgba[(std::size_t(py) * std::size_t(p.width) + std::size_t(px)) * 4];
        unsigned char* d = &sheet[(std::size_t(places[i].y + py) * std::size_t(width) +
                                   std::size_t(places[i].x + px)) * 3];
        for (int c = 0; c < 3; ++c) d[c] = (unsigned char)((s[c] * s[3] + d[c] * (255 - s[3])) / 255);
      }
  }
  if (!stbi_write_png(argv[1], width, height, 3, sheet.data(), width * 3)) {
    std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
