// Checks a rendered interface image against the rules the game's drawing relies on, so a slip in
// the art fails the build instead of showing on screen:
//
//   check_art IMAGE.png [--size W H] [--key] [--opaque] [--alpha]
//                       [--flat X0 Y0 X1 Y1 RRGGBB]... [--rim RRGGBB]
//
//   --size      the natural size the views' text positions assume
//   --key       the views draw it blended with its key: exact black only in the outer key area
//               (black pixels joined to the image's edge), and every pixel touching that area
//               opaque and of one colour (hard edges)
//   --rim       that one colour must be this one
//   --opaque    the views draw it opaque, in some screen at least (a panel may be blended in one
//               and opaque in another): no exact black at all, since there the key black shows
//   --alpha     the alpha channel is really used (some pixels not fully opaque)
//   --flat      every pixel of [X0, X1) x [Y0, Y1) is exactly this opaque colour (text boxes)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#include <stb_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

struct Rgba {
  std::uint8_t r, g, b, a;
};

struct FlatRule {
  int x0, y0, x1, y1;
  std::uint32_t rgb;
};

struct Rules {
  int width = -1, height = -1;
  bool key = false, opaque = false, alpha = false;
  bool rim = false;
  std::uint32_t rimRgb = 0;
  std::vector<FlatRule> flats;
};

struct Picture {
  int width = 0, height = 0;
  std::vector<Rgba> pixels;
  const Rgba& At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

std::uint32_t Rgb(const Rgba& p) { return (std::uint32_t(p.r) << 16) | (std::uint32_t(p.g) << 8) | p.b; }
bool IsBlack(const Rgba& p) { return p.r == 0 && p.g == 0 && p.b == 0; }

bool ParseInt(const char* text, int& value) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 0 || v > 100000) return false;
  value = int(v);
  return true;
}

bool ParseColour(const char* text, std::uint32_t& rgb) {
  char* end = nullptr;
  unsigned long v = std::strtoul(text, &end, 16);
  if (end == text || *end != '\0' || std::string(text).size() != 6) return false;
  rgb = std::uint32_t(v);
  return true;
}

bool ParseRules(int argc, char** argv, Rules& rules) {
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--size" && i + 2 < argc) {
      if (!ParseInt(argv[i + 1], rules.width) || !ParseInt(argv[i + 2], rules.height)) return false;
      i += 2;
    } else if (arg == "--key") {
      rules.key = true;
    } else if (arg == "--opaque") {
      rules.opaque = true;
    } else if (arg == "--alpha") {
      rules.alpha = true;
    } else if (arg == "--rim" && i + 1 < argc) {
      rules.rim = true;
      if (!ParseColour(argv[++i], rules.rimRgb)) return false;
    } else if (arg == "--flat" && i + 5 < argc) {
      FlatRule flat{};
      if (!ParseInt(argv[i + 1], flat.x0) || !ParseInt(argv[i + 2], flat.y0) ||
          !ParseInt(argv[i + 3], flat.x1) || !ParseInt(argv[i + 4], flat.y1) ||
          !ParseColour(argv[i + 5], flat.rgb))
        return false;
      rules.flats.push_back(flat);
      i += 5;
    } else {
      return false;
    }
  }
  return true;
}

// Marks the black pixels joined (4-neighbourhood) to the image's edge: what the key removes.
std::vector<bool> OuterKeyArea(const Picture& p) {
  std::vector<bool> outer(p.pixels.size(), false);
  std::vector<std::pair<int, int>> stack;
  auto push = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return;
    std::size_t i = std::size_t(y) * std::size_t(p.width) + std::size_t(x);
    if (outer[i] || !IsBlack(p.pixels[i])) return;
    outer[i] = true;
    stack.push_back({x, y});
  };
  for (int x = 0; x < p.width; ++x) push(x, 0), push(x, p.height - 1);
  for (int y = 0; y < p.height; ++y) push(0, y), push(p.width - 1, y);
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    push(x + 1, y), push(x - 1, y), push(x, y + 1), push(x, y - 1);
  }
  return outer;
}

int CheckKey(const Picture& p, const Rules& rules, const char* name) {
  int faults = 0;
  std::vector<bool> outer = OuterKeyArea(p);
  std::set<std::uint32_t> edgeColours;
  bool edgeTranslucent = false;
  int inner = 0, innerX = 0, innerY = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      std::size_t i = std::size_t(y) * std::size_t(p.width) + std::size_t(x);
      if (outer[i]) continue;
      if (IsBlack(p.pixels[i])) {
        if (inner++ == 0) innerX = x, innerY = y;
        continue;
      }
      bool touches = (x > 0 && outer[i - 1]) || (x + 1 < p.width && outer[i + 1]) ||
                     (y > 0 && outer[i - std::size_t(p.width)]) ||
                     (y + 1 < p.height && outer[i + std::size_t(p.width)]);
      if (!touches) continue;
      edgeColours.insert(Rgb(p.pixels[i]));
      if (p.pixels[i].a != 255) edgeTranslucent = true;
    }
  if (inner > 0) {
    std::fprintf(stderr, "%s: %d exact black pixels inside the art (first at %d, %d)\n", name,
                 inner, innerX, innerY);
    ++faults;
  }
  if (edgeTranslucent || edgeColours.size() > 1) {
    std::fprintf(stderr, "%s: soft edge against the key colour (%zu colours touch it)\n", name,
                 edgeColours.size());
    ++faults;
  }
  if (rules.rim && edgeColours.size() == 1 && *edgeColours.begin() != rules.rimRgb) {
    std::fprintf(stderr, "%s: the edge is %06X, expected %06X\n", name,
                 unsigned(*edgeColours.begin()), unsigned(rules.rimRgb));
    ++faults;
  }
  return faults;
}

int CheckNoBlack(const Picture& p, const char* name) {
  int black = 0, firstX = 0, firstY = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (IsBlack(p.At(x, y)) && p.At(x, y).a == 255 && black++ == 0) firstX = x, firstY = y;
  if (black == 0) return 0;
  std::fprintf(stderr,
               "%s: %d exact black pixels (first at %d, %d) in art the views draw opaque, where "
               "the key does not hide them\n",
               name, black, firstX, firstY);
  return 1;
}

int CheckFlat(const Picture& p, const FlatRule& flat, const char* name) {
  if (flat.x1 > p.width || flat.y1 > p.height || flat.x0 >= flat.x1 || flat.y0 >= flat.y1) {
    std::fprintf(stderr, "%s: flat area %d,%d..%d,%d lies outside the image\n", name, flat.x0,
                 flat.y0, flat.x1, flat.y1);
    return 1;
  }
  for (int y = flat.y0; y < flat.y1; ++y)
    for (int x = flat.x0; x < flat.x1; ++x) {
      const Rgba& px = p.At(x, y);
      if (Rgb(px) != flat.rgb || px.a != 255) {
        std::fprintf(stderr, "%s: pixel %d, %d is %06X/%d, the text area needs flat %06X\n", name,
                     x, y, unsigned(Rgb(px)), px.a, unsigned(flat.rgb));
        return 1;
      }
    }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Rules rules;
  if (argc < 2 || !ParseRules(argc, argv, rules)) {
    std::fprintf(stderr, "usage: check_art IMAGE.png [--size W H] [--key] [--rim RRGGBB] "
                 "[--opaque] [--alpha] [--flat X0 Y0 X1 Y1 RRGGBB]...\n");
    return 2;
  }
  const char* name = argv[1];
  int channels = 0;
  Picture p;
  stbi_uc* data = stbi_load(name, &p.width, &p.height, &channels, 4);
  if (data == nullptr) {
    std::fprintf(stderr, "%s: not a readable PNG\n", name);
    return 1;
  }
  const Rgba* first = reinterpret_cast<const Rgba*>(data);
  p.pixels.assign(first, first + std::size_t(p.width) * std::size_t(p.height));
  stbi_image_free(data);

  int faults = 0;
  if (rules.width >= 0 && (p.width != rules.width || p.height != rules.height)) {
    std::fprintf(stderr, "%s: %dx%d, its natural size is %dx%d\n", name, p.width, p.height,
                 rules.width, rules.height);
    ++faults;
  }
  if (rules.key) faults += CheckKey(p, rules, name);
  if (rules.opaque) faults += CheckNoBlack(p, name);
  if (rules.alpha) {
    bool used = false;
    for (const Rgba& px : p.pixels) used = used || px.a != 255;
    if (!used) {
      std::fprintf(stderr, "%s: fully opaque, but the sprite is drawn with its alpha\n", name);
      ++faults;
    }
  }
  for (const FlatRule& flat : rules.flats) faults += CheckFlat(p, flat, name);
  return faults == 0 ? 0 : 1;
}
