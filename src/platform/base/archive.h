// Archives of named, compressed entries (standard ZIP with deflate), looked up by exact name.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct Archive;
struct ArchiveDeleter {
  void operator()(Archive* archive) const;
};
using ArchiveHandle = std::unique_ptr<Archive, ArchiveDeleter>;

ArchiveHandle ArchiveOpen(const std::string& path);
// Opens an archive held in memory (the bytes must outlive the handle).
ArchiveHandle ArchiveOpenMemory(std::span<const std::uint8_t> bytes);

// The entry of exactly this name, decompressed; nothing when it is missing, damaged or larger
// than `capacity` bytes (the capacity is a limit, checked before decompressing).
std::optional<std::vector<std::uint8_t>> ArchiveExtract(Archive& archive, const std::string& name,
                                                        std::size_t capacity);
// Extracts an entry into a file; false when missing, damaged or not writable.
bool ArchiveExtractToFile(Archive& archive, const std::string& name, const std::string& path,
                          std::size_t capacity);

struct ArchiveEntry {
  std::string name;
  bool isFile = false;
};
// Entries in stored order; nothing when the listing fails.
std::optional<std::vector<ArchiveEntry>> ArchiveList(Archive& archive);

// Writes a new archive (deflate) with the entries in this order; a name ending in "/" is a
// folder entry. For the data pipeline's packers and for test fixtures. libzip writes no file
// for an empty entry list.
struct ArchiveSourceEntry {
  std::string name;
  std::vector<std::uint8_t> bytes;
};
bool ArchiveCreate(const std::string& path, const std::vector<ArchiveSourceEntry>& entries);

}  // namespace platform
