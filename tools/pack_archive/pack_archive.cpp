// Packs files into a standard ZIP archive (deflate) under exact entry names, refusing any entry
// larger than the capacity the game gives it, so an oversized asset fails the build and not the
// player's start-up.
//
//   pack_archive OUTPUT [--limit BYTES] ENTRY=FILE [ENTRY=FILE ...] [--limit BYTES] ...
//
// A --limit applies to the entries after it. The archive is written beside OUTPUT first and only
// renamed over it when every entry went in, so a failed run leaves no archive behind.
#include <zip.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

struct PackEntry {
  std::string name;
  std::string path;
  std::uint64_t limit = 0;  // 0: no limit
};

// A fixed time stamp keeps the archive identical from build to build.
constexpr time_t kEntryTime = 1262304000;  // 2010-01-01 00:00 UTC

bool ParseLimit(const char* text, std::uint64_t& limit) {
  char* end = nullptr;
  errno = 0;
  unsigned long long value = std::strtoull(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0') return false;
  limit = value;
  return true;
}

bool ParseArguments(int argc, char** argv, std::string& output, std::vector<PackEntry>& entries) {
  if (argc < 3) return false;
  output = argv[1];
  std::uint64_t limit = 0;
  std::set<std::string> names;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--limit") {
      if (i + 1 >= argc || !ParseLimit(argv[i + 1], limit)) {
        std::fprintf(stderr, "pack_archive: --limit needs a byte count\n");
        return false;
      }
      ++i;
      continue;
    }
    std::size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size()) {
      std::fprintf(stderr, "pack_archive: expected ENTRY=FILE, got '%s'\n", arg.c_str());
      return false;
    }
    PackEntry entry{arg.substr(0, eq), arg.substr(eq + 1), limit};
    if (!names.insert(entry.name).second) {
      std::fprintf(stderr, "pack_archive: entry '%s' given twice\n", entry.name.c_str());
      return false;
    }
    entries.push_back(entry);
  }
  return !entries.empty();
}

// Every entry must exist, be a regular file and fit its capacity before anything is written.
bool CheckEntries(const std::vector<PackEntry>& entries) {
  bool ok = true;
  for (const PackEntry& entry : entries) {
    struct stat st {};
    if (stat(entry.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      std::fprintf(stderr, "pack_archive: %s: cannot read %s\n", entry.name.c_str(),
                   entry.path.c_str());
      ok = false;
      continue;
    }
    auto size = static_cast<std::uint64_t>(st.st_size);
    if (entry.limit != 0 && size > entry.limit) {
      std::fprintf(stderr,
                   "pack_archive: %s is %llu bytes, more than its capacity of %llu bytes (%s)\n",
                   entry.name.c_str(), static_cast<unsigned long long>(size),
                   static_cast<unsigned long long>(entry.limit), entry.path.c_str());
      ok = false;
    }
  }
  return ok;
}

bool AddEntry(zip_t* archive, const PackEntry& entry) {
  zip_source_t* source = zip_source_file(archive, entry.path.c_str(), 0, -1);
  if (source == nullptr) return false;
  zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);
    return false;
  }
  auto i = static_cast<zip_uint64_t>(index);
  return zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 9) == 0 &&
         zip_file_set_mtime(archive, i, kEntryTime, 0) == 0;
}

bool WriteArchive(const std::string& path, const std::vector<PackEntry>& entries) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    std::fprintf(stderr, "pack_archive: cannot create %s\n", path.c_str());
    return false;
  }
  for (const PackEntry& entry : entries) {
    if (!AddEntry(archive, entry)) {
      std::fprintf(stderr, "pack_archive: cannot add %s: %s\n", entry.name.c_str(),
                   zip_strerror(archive));
      zip_discard(archive);
      return false;
    }
  }
  if (zip_close(archive) != 0) {
    std::fprintf(stderr, "pack_archive: cannot write %s: %s\n", path.c_str(),
                 zip_strerror(archive));
    zip_discard(archive);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Whatever goes wrong, no archive of an earlier build survives to be shipped.
  if (argc >= 2) std::remove(argv[1]);
  std::string output;
  std::vector<PackEntry> entries;
  if (!ParseArguments(argc, argv, output, entries)) {
    std::fprintf(stderr, "usage: pack_archive OUTPUT [--limit BYTES] ENTRY=FILE ...\n");
    return 2;
  }
  if (!CheckEntries(entries)) return 1;
  std::string temporary = output + ".part";
  if (!WriteArchive(temporary, entries)) {
    std::remove(temporary.c_str());
    return 1;
  }
  if (std::rename(temporary.c_str(), output.c_str()) != 0) {
    std::fprintf(stderr, "pack_archive: cannot rename %s to %s\n", temporary.c_str(),
                 output.c_str());
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
