// What a path is and what a folder lists (kinds, links, names beyond ASCII), and the atomic write
// where players keep their files: through symbolic links (the link stays, its target is
// replaced), hard links (every name sees the new bytes), a folder that refuses new files, and a
// full disk, which never costs the old bytes.
#include "platform/files.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "robustness/small_disk.h"
#include "test_support.h"

namespace {
namespace fs = std::filesystem;

std::optional<std::vector<std::uint8_t>> Contents(const std::string& path) {
  if (platform::GetPathKind(path) != platform::PathKind::File) return std::nullopt;
  return test::ReadBytes(path);
}

std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = std::uint8_t(seed + i * 7 + i / 251);
  return bytes;
}

// What the target held when the temporary file was about to be renamed over it, and where
// that temporary file lay.
std::string g_watched;
std::string g_temp;
std::optional<std::vector<std::uint8_t>> g_atRename;
bool NoteRename(const std::string& temp) {
  g_temp = temp;
  g_atRename = Contents(g_watched);
  return true;
}

bool NoTempFilesIn(const std::string& folder) {
  return platform::ListFolder(folder, platform::kTempSuffix).empty();
}

#ifdef _WIN32
constexpr bool kCaseCounts = false;
#else
constexpr bool kCaseCounts = true;
#endif

// One folder holding each kind of entry; a link row is left out where the system makes none.
TEST(Folders, KindsSizesAndListingByTheirEntries) {
  test::TempFolder root;
  struct Entry {
    const char* name;
    enum { File, Folder, LinkToFile, LinkToFolder, BrokenLink } make;
    platform::PathKind kind;  // links followed
    bool listed;              // by ".ptro"
    bool listedAsFile;
  };
  using K = platform::PathKind;
  const Entry entries[] = {
      {"Nature.ptro", Entry::File, K::File, true, true},
      {"Blüten 花.ptro", Entry::File, K::File, true, true},
      {"Vögel.ptro", Entry::Folder, K::Folder, true, false},
      {"Nature.save", Entry::File, K::File, false, false},
      {"Cities.PTRO", Entry::File, K::File, !kCaseCounts, !kCaseCounts},
      {"Linked.ptro", Entry::LinkToFile, K::File, true, true},
      {"Shelf.ptro", Entry::LinkToFolder, K::Folder, true, false},
      {"Gone.ptro", Entry::BrokenLink, K::Missing, true, false},
  };
  const std::vector<std::uint8_t> bytes = Pattern(1234, 3);
  const auto native = [&](const std::string& name) {
    const std::string path = root.path + name;
    return fs::path(std::u8string(path.begin(), path.end()));
  };
  std::vector<const Entry*> made;
  for (const Entry& e : entries) {
    const std::string path = root.path + e.name;
    std::error_code ec;
    switch (e.make) {
      case Entry::File: ASSERT_TRUE(platform::WriteWholeFile(path, bytes)) << e.name; break;
      case Entry::Folder: ASSERT_TRUE(platform::CreateFolder(path)) << e.name; break;
      case Entry::LinkToFile: fs::create_symlink(native("Nature.ptro"), native(e.name), ec); break;
      case Entry::LinkToFolder:
        fs::create_directory_symlink(native("Vögel.ptro"), native(e.name), ec);
        break;
      case Entry::BrokenLink: fs::create_symlink(native("missing.ptro"), native(e.name), ec); break;
    }
    if (!ec) made.push_back(&e);
  }
  std::vector<platform::FolderEntry> listed = platform::ListFolder(root.path, ".ptro");
  for (const Entry* e : made) {
    SCOPED_TRACE(e->name);
    const std::string path = root.path + e->name;
    EXPECT_EQ(platform::GetPathKind(path), e->kind);
    EXPECT_EQ(platform::GetFileSize(path),
              e->kind == K::File ? std::optional<std::uint64_t>(bytes.size()) : std::nullopt);
    const auto at = std::find_if(listed.begin(), listed.end(),
                                 [&](const platform::FolderEntry& f) { return f.name == e->name; });
    EXPECT_EQ(at != listed.end(), e->listed);
    if (at != listed.end()) {
      EXPECT_EQ(at->isFile, e->listedAsFile);
      listed.erase(at);
    }
  }
  EXPECT_TRUE(listed.empty()) << "listed without being made: " << listed.front().name;
  // A folder string ends in its separator; with or without it the folder is one.
  EXPECT_EQ(platform::GetPathKind(root.path + "Vögel.ptro" + platform::kSeparator), K::Folder);
  EXPECT_EQ(platform::GetPathKind(root.path + "none"), K::Missing);
  EXPECT_TRUE(platform::ListFolder(root.path + "none", "").empty());
  EXPECT_TRUE(platform::ListFolder(root.path + "Nature.ptro", "").empty());
}

TEST(Folders, MadeLevelByLevelAndRemoved) {
  test::TempFolder root;
  const std::string top = root.path + "Süß";
  const std::string deep = top + platform::kSeparator + "ß 2" + platform::kSeparator + "三";
  EXPECT_TRUE(platform::CreateFolderTree(deep + platform::kSeparator));
  EXPECT_EQ(platform::GetPathKind(deep), platform::PathKind::Folder);
  EXPECT_TRUE(platform::CreateFolderTree(deep)) << "one that is there already";
  EXPECT_TRUE(platform::CreateFolder(deep)) << "one that is there already";
  ASSERT_TRUE(platform::WriteWholeFile(top + "/file", Pattern(10, 1)));
  EXPECT_FALSE(platform::CreateFolder(top + "/file")) << "a file of that name";
  EXPECT_FALSE(platform::CreateFolderTree(top + "/file/below"));
  EXPECT_FALSE(platform::CreateFolder(root.path + "none/below")) << "one level only";
  EXPECT_FALSE(platform::RemoveFile(top)) << "a folder that holds files stays";
  EXPECT_TRUE(platform::RemoveFile(top + "/file"));
  EXPECT_TRUE(platform::RemoveFile(deep)) << "an empty folder goes";
  EXPECT_EQ(platform::GetPathKind(deep), platform::PathKind::Missing);
  EXPECT_FALSE(platform::RemoveFile(deep)) << "nothing left to remove";
  const std::string temp = platform::TempFolder();
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.back(), platform::kSeparator);
  EXPECT_EQ(platform::GetPathKind(temp), platform::PathKind::Folder);
}

// Links in `saves/` lead to the file in `synced/` as a player's do; a link target starting
// with "/" is taken from the test's root folder.
TEST(AtomicWrite, ThroughSymbolicLinksReplacesTheTargetAndKeepsTheLinks) {
  struct Link {
    const char* at;
    const char* to;
  };
  struct Case {
    const char* what;
    std::vector<Link> links;
    const char* written;  // the path the game writes
    const char* target;   // the file that gets the bytes
    bool targetThere;
  };
  const Case cases[] = {
      {"a link to a file in another folder",
       {{"saves/Pictaro.prefs", "/synced/Pictaro.prefs"}},
       "saves/Pictaro.prefs", "synced/Pictaro.prefs", true},
      {"a relative link", {{"saves/Animals.save", "../synced/Animals.save"}},
       "saves/Animals.save", "synced/Animals.save", true},
      {"a dangling link", {{"saves/Animals.results", "../synced/Animals.results"}},
       "saves/Animals.results", "synced/Animals.results", false},
      {"a chain of links",
       {{"saves/Cities.save", "../hop/Cities.save"}, {"hop/Cities.save", "/synced/Cities.save"}},
       "saves/Cities.save", "synced/Cities.save", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder root;
    for (const char* folder : {"saves", "synced", "hop"}) fs::create_directory(root.path + folder);
    std::error_code ec;
    for (const Link& link : c.links) {
      const std::string to = link.to[0] == '/' ? root.path + (link.to + 1) : link.to;
      fs::create_symlink(to, root.path + link.at, ec);
      if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
    }
    const std::string target = root.path + c.target;
    const std::vector<std::uint8_t> old = Pattern(3000, 1), fresh = Pattern(1800, 2);
    if (c.targetThere) test::WriteBytes(target, old);

    g_watched = target;
    ASSERT_TRUE(platform::WriteFileAtomic(root.path + c.written, fresh, NoteRename));
    EXPECT_EQ(Contents(target), fresh);
    for (const Link& link : c.links) {
      EXPECT_TRUE(fs::is_symlink(root.path + link.at)) << link.at << " is no longer a link";
      EXPECT_EQ(Contents(root.path + link.at), fresh) << link.at;
    }
    // Replaced by a rename from beside the target: until then the old bytes were there whole.
    EXPECT_TRUE(fs::equivalent(fs::path(g_temp).parent_path(), fs::path(target).parent_path()))
        << g_temp;
    EXPECT_EQ(g_atRename, c.targetThere ? std::optional(old) : std::nullopt);
    for (const char* folder : {"saves/", "synced/", "hop/"})
      EXPECT_TRUE(NoTempFilesIn(root.path + folder)) << folder;
  }
}

bool CrashAtRename(const std::string& temp) {
  g_temp = temp;
  return false;
}

// A crash before the rename leaves the temporary file beside the link's target; start-up's
// clean-up of the save folder finds it there, and leaves every other file.
TEST(AtomicWrite, AStaleTemporaryFileBesideALinksTargetIsRemoved) {
  test::TempFolder saves, synced;
  std::error_code ec;
  fs::create_symlink(synced.path + "Pictaro.prefs", saves.path + "Pictaro.prefs", ec);
  if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
  test::WriteText(synced.path + "Pictaro.prefs", "old");
  test::WriteText(synced.path + "notes.txt", "the player's");
  EXPECT_FALSE(
      platform::WriteFileAtomic(saves.path + "Pictaro.prefs", Pattern(50, 12), CrashAtRename));
  ASSERT_EQ(platform::GetPathKind(g_temp), platform::PathKind::File);
  EXPECT_TRUE(fs::equivalent(fs::path(g_temp).parent_path(), synced.path));
  platform::RemoveStaleTempFiles(saves.path);
  EXPECT_EQ(platform::GetPathKind(g_temp), platform::PathKind::Missing);
  EXPECT_EQ(test::ReadText(saves.path + "Pictaro.prefs"), "old");
  EXPECT_EQ(test::ReadText(synced.path + "notes.txt"), "the player's");
  EXPECT_TRUE(fs::is_symlink(saves.path + "Pictaro.prefs"));
}

TEST(AtomicWrite, LinksThatLoopAreLeftAsTheyAre) {
  test::TempFolder root;
  std::error_code ec;
  fs::create_symlink("B.save", root.path + "A.save", ec);
  if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
  fs::create_symlink("A.save", root.path + "B.save");
  EXPECT_FALSE(platform::WriteFileAtomic(root.path + "A.save", Pattern(100, 3)));
  EXPECT_TRUE(fs::is_symlink(root.path + "A.save"));
  EXPECT_EQ(fs::read_symlink(root.path + "A.save"), "B.save");
  EXPECT_TRUE(NoTempFilesIn(root.path));
}

// A file with a second name in another folder: both names see the new bytes, of any length,
// and stay one file.
TEST(AtomicWrite, AHardLinkedFileIsWrittenInPlaceForEveryName) {
  const struct {
    const char* what;
    std::size_t oldSize, newSize;
  } cases[] = {{"longer", 100, 9000}, {"shorter", 9000, 100}, {"as long", 2336, 2336},
               {"emptied", 500, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder saves, synced;
    const std::string name = saves.path + "Animals.save", other = synced.path + "Animals.save";
    test::WriteBytes(other, Pattern(c.oldSize, 4));
    std::error_code ec;
    fs::create_hard_link(other, name, ec);
    if (ec) GTEST_SKIP() << "no hard links here: " << ec.message();
    const std::vector<std::uint8_t> fresh = Pattern(c.newSize, 5);
    ASSERT_TRUE(platform::WriteFileAtomic(name, fresh));
    EXPECT_EQ(Contents(name), fresh);
    EXPECT_EQ(Contents(other), fresh);
    EXPECT_TRUE(fs::equivalent(name, other));
#ifndef _WIN32
    // MinGW's count comes from _wstat, which says 1 for every file.
    EXPECT_EQ(fs::hard_link_count(other), 2u);
#endif
    EXPECT_TRUE(NoTempFilesIn(saves.path));
  }
}

#ifndef _WIN32
constexpr int kNobody = 65534;

// Runs `write` in a child process as the user nobody (the tests run as root, whom no folder's
// mode keeps out); its exit code tells whether the write succeeded.
template <typename Write>
int AsNobody(Write write) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
      ::_exit(126);
    ::_exit(write() ? 0 : 1);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A folder the player may not add files to, holding a file of theirs: the file is written in
// place, to exactly the new bytes. On a disk too full for them the old file stays whole.
TEST(AtomicWrite, AFolderThatRefusesNewFilesIsWrittenInPlaceAndNeverCut) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  test::TempFolder mountPoint;
  test::SmallDisk disk(mountPoint.path, 512 * 1024);
  if (!disk.mounted) GTEST_SKIP() << disk.why;
  const std::string folder = disk.path + "portable/";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);  // root's: nobody adds no file there
  const struct {
    const char* what;
    std::size_t oldSize, newSize;
    bool full;
    bool written;
  } cases[] = {
      {"shorter", 6000, 200, false, true},
      {"longer", 200, 6000, false, true},
      {"longer, on a full disk", 200, 60000, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder + "Pictaro.prefs";
    const std::vector<std::uint8_t> old = Pattern(c.oldSize, 6), fresh = Pattern(c.newSize, 7);
    test::WriteBytes(path, old);
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    if (c.full) {
      ASSERT_TRUE(disk.Fill());
    }
    EXPECT_EQ(AsNobody([&] { return platform::WriteFileAtomic(path, fresh); }), c.written ? 0 : 1);
    EXPECT_EQ(Contents(path), c.written ? fresh : old);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file itself, not a new one";
    EXPECT_TRUE(NoTempFilesIn(folder));
  }
}

// On a full disk no write of any length gets through, and none costs the old bytes: the
// settings file of a plain folder, a hard-linked one, one reached through a link.
TEST(AtomicWrite, AFullDiskKeepsTheOldFileWhole) {
  test::TempFolder mountPoint;
  test::SmallDisk disk(mountPoint.path, 256 * 1024);
  if (!disk.mounted) GTEST_SKIP() << disk.why;
  const std::string plain = disk.path + "plain.save", linked = disk.path + "linked.save",
                    twin = disk.path + "twin.save", symlink = disk.path + "symlink.save";
  test::WriteBytes(plain, Pattern(2336, 8));
  test::WriteBytes(linked, Pattern(100, 9));
  fs::create_hard_link(linked, twin);
  fs::create_symlink("plain.save", symlink);
  const std::vector<std::uint8_t> plainOld = test::ReadBytes(plain),
                                  linkedOld = test::ReadBytes(linked);
  ASSERT_TRUE(disk.Fill());
  const struct {
    const char* written;
    std::size_t newSize;
  } cases[] = {{"plain.save", 2336}, {"plain.save", 20000}, {"plain.save", 10},
               {"symlink.save", 5000}, {"linked.save", 40000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.written) + ", " + std::to_string(c.newSize) + " bytes");
    EXPECT_FALSE(platform::WriteFileAtomic(disk.path + c.written, Pattern(c.newSize, 10)));
    EXPECT_EQ(Contents(plain), plainOld);
    EXPECT_EQ(Contents(linked), linkedOld);
    EXPECT_EQ(Contents(twin), linkedOld);
    EXPECT_TRUE(fs::is_symlink(symlink));
    EXPECT_TRUE(NoTempFilesIn(disk.path));
  }
  // What fits in the room the file already has is written over it in place.
  const std::vector<std::uint8_t> shorter = Pattern(60, 11);
  EXPECT_TRUE(platform::WriteFileAtomic(twin, shorter));
  EXPECT_EQ(Contents(linked), shorter);
}
#endif

}  // namespace
