/*
 * Archives are written with ArchiveCreate into a temporary folder and then opened, listed and
 * extracted again, so the writer and the reader check each other. Fixture builds the common
 * archive, and its entry list is also what a listing is compared with. The refusal and damage
 * tests take the bytes of a finished archive, cut or change them, and write them back before
 * opening. Each test makes its own folder and archive, so no state passes between them.
 */
#include "platform/archive.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using platform::ArchiveSourceEntry;

// The same size gives the same bytes, so a test can rebuild the expected content instead of
// keeping it. The shifted term breaks the 256-byte period of i * 7: byte 0 is 0, byte 256 is 0 ^ 8
// = 8.
std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = std::uint8_t((i * 7) ^ (i >> 5));
  return bytes;
}

// Members initialise in declaration order: path reads folder, and the constructor needs both path
// and entries, so the order must stay.
struct Fixture {
  test::TempFolder folder;
  std::string path = folder.path + "fixture.zip";
  std::vector<ArchiveSourceEntry> entries = {
      {"readme.txt", test::Bytes("hello")},
      {"art/", {}},
      {"art/logo.png", Pattern(3000)},
      {"Readme.TXT", test::Bytes("other case")},
      {"empty.bin", {}},
  };
  Fixture() { EXPECT_TRUE(platform::ArchiveCreate(path, entries)); }
};

TEST(Archive, ExtractsByExactNameOnly) {
  Fixture f;
  auto archive = platform::ArchiveOpen(f.path);
  ASSERT_TRUE(archive);
  struct Case {
    const char* name;
    // nullopt means no such entry; an empty vector means an entry that was found and holds no
    // bytes.
    std::optional<std::vector<std::uint8_t>> expected;
  } cases[] = {
      {"readme.txt", test::Bytes("hello")},
      {"Readme.TXT", test::Bytes("other case")},
      {"README.TXT", std::nullopt},
      {"art/logo.png", Pattern(3000)},
      {"logo.png", std::nullopt},  // the folder part belongs to the name
      {"empty.bin", std::vector<std::uint8_t>{}},
      {"", std::nullopt},
      {"missing.png", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ArchiveExtract(*archive, c.name, 1 << 20), c.expected) << c.name;
  }
}

TEST(Archive, CapacityIsALimitOnTheDecompressedSize) {
  Fixture f;
  auto archive = platform::ArchiveOpen(f.path);
  ASSERT_TRUE(archive);
  // The limit is inclusive: 3000 bytes fit a capacity of 3000 but not 2999, and an empty entry
  // fits a capacity of 0.
  EXPECT_TRUE(platform::ArchiveExtract(*archive, "art/logo.png", 3000));
  EXPECT_FALSE(platform::ArchiveExtract(*archive, "art/logo.png", 2999));
  EXPECT_TRUE(platform::ArchiveExtract(*archive, "empty.bin", 0));
}

TEST(Archive, ListsEntriesInStoredOrderWithFolders) {
  Fixture f;
  auto archive = platform::ArchiveOpen(f.path);
  ASSERT_TRUE(archive);
  auto list = platform::ArchiveList(*archive);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), f.entries.size());
  for (std::size_t i = 0; i < f.entries.size(); ++i) {
    EXPECT_EQ((*list)[i].name, f.entries[i].name);
    EXPECT_EQ((*list)[i].isFile, f.entries[i].name != "art/") << f.entries[i].name;
  }
}

TEST(Archive, OpensFromMemoryLikeFromAFile) {
  Fixture f;
  auto bytes = test::ReadBytes(f.path);
  auto archive = platform::ArchiveOpenMemory(bytes);
  ASSERT_TRUE(archive);
  EXPECT_EQ(platform::ArchiveExtract(*archive, "art/logo.png", 5000), Pattern(3000));
  auto list = platform::ArchiveList(*archive);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), f.entries.size());
}

TEST(Archive, RefusesWhatIsNotAnArchive) {
  test::TempFolder folder;
  test::WriteText(folder.path + "text.zip", "just some text, no archive at all");
  test::WriteText(folder.path + "empty.zip", "");
  Fixture f;
  auto whole = test::ReadBytes(f.path);
  // A ZIP file ends with the record that locates its directory, so the first half alone lacks it.
  test::WriteBytes(folder.path + "truncated.zip",
                   std::vector<std::uint8_t>(whole.begin(), whole.begin() + whole.size() / 2));
  for (const char* name : {"text.zip", "empty.zip", "truncated.zip", "missing.zip"}) {
    EXPECT_FALSE(platform::ArchiveOpen(folder.path + name)) << name;
  }
  EXPECT_FALSE(platform::ArchiveOpen(folder.path)) << "a folder";
  auto text = test::Bytes("PK\x03\x04 but nothing after");
  EXPECT_FALSE(platform::ArchiveOpenMemory(text));
}

TEST(Archive, DamagedEntryDataFailsExtractionOfThatEntryOnly) {
  test::TempFolder folder;
  std::string path = folder.path + "damaged.zip";
  ASSERT_TRUE(platform::ArchiveCreate(path, {{"big.bin", Pattern(20000)}, {"ok.txt", test::Bytes("fine")}}));
  auto bytes = test::ReadBytes(path);
  // The first local header is 30 bytes plus the name and extra field; its data follows.
  std::size_t nameLength = bytes[26] | (bytes[27] << 8);
  // Both lengths are little-endian 16-bit fields. "big.bin" has 7 characters, so without an extra
  // field its data would start at 37.
  std::size_t extraLength = bytes[28] | (bytes[29] << 8);
  std::size_t data = 30 + nameLength + extraLength;
  // XOR with a non-zero value changes each byte it touches. The directory at the end stays intact,
  // so the archive still opens and only the extraction fails.
  for (std::size_t i = data + 20; i < data + 60; ++i) bytes[i] ^= 0x5A;
  test::WriteBytes(path, bytes);

  auto archive = platform::ArchiveOpen(path);
  ASSERT_TRUE(archive);
  EXPECT_FALSE(platform::ArchiveExtract(*archive, "big.bin", 1 << 20));
  EXPECT_EQ(platform::ArchiveExtract(*archive, "ok.txt", 100), test::Bytes("fine"));
}

TEST(Archive, ExtractsToAFile) {
  Fixture f;
  auto archive = platform::ArchiveOpen(f.path);
  ASSERT_TRUE(archive);
  std::string out = f.folder.path + "out.txt";
  EXPECT_TRUE(platform::ArchiveExtractToFile(*archive, "readme.txt", out, 100));
  EXPECT_EQ(test::ReadText(out), "hello");
  EXPECT_FALSE(platform::ArchiveExtractToFile(*archive, "missing.txt", f.folder.path + "m", 100));
  EXPECT_FALSE(platform::ArchiveExtractToFile(*archive, "readme.txt", f.folder.path + "no/such/dir", 100));
}

}  // namespace
