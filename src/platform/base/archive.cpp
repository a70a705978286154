#include "platform/archive.h"

#include <zip.h>

#include "platform/allocation.h"
#include "platform/files.h"

namespace platform {

struct Archive {
  zip_t* zip = nullptr;
};

void ArchiveDeleter::operator()(Archive* archive) const {
  if (!archive) return;
  if (archive->zip) zip_discard(archive->zip);  // read-only: nothing to write back
  delete archive;
}

namespace {

ArchiveHandle Wrap(zip_t* zip) {
  if (!zip) return nullptr;
  ArchiveHandle handle(new Archive);
  handle->zip = zip;
  return handle;
}

}  // namespace

ArchiveHandle ArchiveOpen(const std::string& path) {
  // libzip would treat a folder or a device as an error anyway; refusing early keeps the
  // failure the same on every platform.
  if (GetPathKind(path) != PathKind::File) return nullptr;
  int error = 0;
  return Wrap(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
}

ArchiveHandle ArchiveOpenMemory(std::span<const std::uint8_t> bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_error_fini(&error);
  if (!source) return nullptr;
  zip_error_init(&error);
  zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  zip_error_fini(&error);
  if (!zip) {
    zip_source_free(source);
    return nullptr;
  }
  return Wrap(zip);
}

std::optional<std::vector<std::uint8_t>> ArchiveExtract(Archive& archive, const std::string& name,
                                                        std::size_t capacity) {
  // Flags 0: the name must match exactly, letter case included.
  zip_int64_t index = zip_name_locate(archive.zip, name.c_str(), 0);
  if (index < 0) return std::nullopt;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive.zip, zip_uint64_t(index), 0, &st) != 0) return std::nullopt;
  if (!(st.valid & ZIP_STAT_SIZE) || st.size > capacity) return std::nullopt;

  std::vector<std::uint8_t> bytes;
  if (!TryResize(bytes, static_cast<std::size_t>(st.size))) return std::nullopt;
  zip_file_t* file = zip_fopen_index(archive.zip, zip_uint64_t(index), 0);
  if (!file) return std::nullopt;
  zip_int64_t got = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
  // One more read must report the end: a stream longer than its recorded size is damaged, and
  // libzip checks the CRC only once the end has been reached.
  std::uint8_t extra = 0;
  zip_int64_t more = zip_fread(file, &extra, 1);
  int closed = zip_fclose(file);
  if (got != zip_int64_t(bytes.size()) || more != 0 || closed != 0) return std::nullopt;
  return bytes;
}

bool ArchiveExtractToFile(Archive& archive, const std::string& name, const std::string& path,
                          std::size_t capacity) {
  auto bytes = ArchiveExtract(archive, name, capacity);
  return bytes && WriteWholeFile(path, *bytes);
}

std::optional<std::vector<ArchiveEntry>> ArchiveList(Archive& archive) {
  zip_int64_t count = zip_get_num_entries(archive.zip, 0);
  if (count < 0) return std::nullopt;
  std::vector<ArchiveEntry> entries;
  entries.reserve(static_cast<std::size_t>(count));
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive.zip, zip_uint64_t(i), 0);
    if (!name) return std::nullopt;
    ArchiveEntry entry;
    entry.name = name;
    // ZIP marks folders by a trailing slash.
    entry.isFile = !entry.name.empty() && entry.name.back() != '/';
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool ArchiveCreate(const std::string& path, const std::vector<ArchiveSourceEntry>& entries) {
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) return false;
  for (const ArchiveSourceEntry& entry : entries) {
    bool folder = !entry.name.empty() && entry.name.back() == '/';
    zip_int64_t index = -1;
    if (folder) {
      std::string bare = entry.name.substr(0, entry.name.size() - 1);
      index = zip_dir_add(zip, bare.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      // libzip reads the bytes only when the archive is closed; they outlive that call.
      zip_source_t* source =
          zip_source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0);
      if (!source) {
        zip_discard(zip);
        return false;
      }
      index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
      if (index < 0) zip_source_free(source);
      else zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    }
    if (index < 0) {
      zip_discard(zip);
      return false;
    }
  }
  if (zip_close(zip) == 0) return true;
  zip_discard(zip);  // a failed close leaves the handle open
  return false;
}

}  // namespace platform
