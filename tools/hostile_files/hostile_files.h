// Crafted files that cost a reader far more than their size or lie about it: scan bombs, zlib
// bombs, sets whose lengths promise gigabytes. The tests, the hostile-files benchmark and the
// fuzzers' seeds (make_hostile_files) all make them here, a few bytes of code each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hostile {

// Each maker below can pad its file with `padding` bytes that the decoder skips unread (comment
// segments, an unknown chunk, a gap before the pixels), so that a bomb can be as large as the
// work the decoders' budgets allow for its size.

// A progressive JPEG of width x height in one grey component whose scans carry no entropy data
// at all: the decoder fills each with zeros, walking every block of the picture once per scan.
// The first scan is the DC scan; every further one repeats the AC band 1..63. About 10 bytes a
// scan, so a few kilobytes cost a decoder without limits seconds.
std::vector<std::uint8_t> ScanBombJpeg(int width, int height, int scans,
                                       std::size_t padding = 0);
// The same as a baseline JPEG of one scan: a flat grey picture of any size from a hundred
// bytes, which a decoder accepts with a warning (the game's only as far as its blocks are
// within the budget for the file's size).
std::vector<std::uint8_t> BlankJpeg(int width, int height, std::size_t padding = 0);

// A valid 8-bit grey PNG of width x height, every pixel black, its rows deflated to about a
// thousandth of their size: a few hundred kilobytes for the largest picture the game allows.
// Interlaced (Adam7) when asked, which makes the decoder walk the rows in seven passes.
std::vector<std::uint8_t> ZlibBombPng(int width, int height, bool interlaced,
                                      std::size_t padding = 0);

// A PNG whose header claims width x height RGB pixels over a few bytes of image data.
std::vector<std::uint8_t> LyingHeaderPng(std::uint32_t width, std::uint32_t height);

// A whole 8-bit RGB PNG of width x height with a photo's grain, a text chunk before its image
// data and the image data in chunks of 4 KB: the file that damaged PNGs are made from.
std::vector<std::uint8_t> PhotoPng(int width, int height);

// An 8-bit run-length-coded BMP of width x height whose only code ends the bitmap: the reader
// still makes every pixel.
std::vector<std::uint8_t> RunLengthBombBmp(int width, int height, std::size_t padding = 0);

// A set file of sixteen pictures with the given thumbnail and picture bytes in every slot.
std::vector<std::uint8_t> SetOf(const std::vector<std::uint8_t>& thumbnail,
                                const std::vector<std::uint8_t>& picture);

// A set of small valid images whose header declares `declaredLength` bytes for picture 0 (the
// other pictures follow it, as far as the lengths say). Written as is, the file holds only
// what the images need; WriteSparse makes it as long as the header claims.
std::vector<std::uint8_t> LyingLengthSet(std::int32_t declaredLength);

// For a set file of about `bytes` bytes, the costliest set of each kind that the decoders'
// budgets still take (a thirty-second of the size for each thumbnail and picture): progressive
// scans, a deflated PNG, a run-length BMP, and a blank baseline JPEG of as many blocks as its
// size allows.
struct NamedSet {
  std::string name;
  std::vector<std::uint8_t> bytes;
};
std::vector<NamedSet> CostliestSets(std::size_t bytes);

// Writes the bytes and then extends the file to `size` bytes without writing them (a sparse
// file on every common file system). False when either step fails.
bool WriteSparse(const std::string& path, const std::vector<std::uint8_t>& bytes,
                 std::uint64_t size);

}  // namespace hostile
