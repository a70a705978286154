// The Windows set maker with a title, a folder and a set name outside ASCII, as a player types
// them: the program started through cmd, its arguments in UTF-16.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/image.h"
#include "puzzle/puzzle_set.h"
#include "test_support.h"

namespace {

std::wstring Wide(const std::string& utf8) {
  int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring wide(std::size_t(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), n);
  return wide;
}

// The set maker's exit code; its output goes to `log`.
int RunSetMaker(const std::vector<std::string>& args, const std::string& log) {
  std::string command = "\"\"" + std::string(PICTARO_DIST_DIR) + "/pictaro-setmaker.exe\"";
  for (const std::string& a : args) command += " \"" + a + "\"";
  command += " > \"" + log + "\" 2>&1\"";
  return ::_wsystem(Wide(command).c_str());
}

std::string LogText(const std::string& log) {
  std::optional<std::vector<std::uint8_t>> bytes = platform::ReadWholeFile(log, 1 << 20);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

TEST(SetMakerOnWindows, TakesATitleAFolderAndASetNameOutsideAscii) {
  test::TempFolder work;
  const std::string folder = work.path + "Fotos \xC3\xA9";  // é
  ASSERT_TRUE(platform::CreateFolder(folder));
  platform::Image image{64, 36, std::vector<std::uint8_t>(64 * 36 * 4, 200)};
  for (int i = 0; i < kSetPictureCount; ++i) {
    const std::string name = (i == 3 ? "Bild \xC3\x9C " : "Bild ") + std::to_string(10 + i);
    ASSERT_TRUE(platform::WriteWholeFile(folder + "/" + name + ".bmp", platform::EncodeBmp32(image)));
  }
  const std::string set = "Ferien \xC3\xA9.ptro", log = work.path + "log.txt";
  const std::string title = "Sommer \xC3\x9C 2025";
  const int made = RunSetMaker({"create", work.path + set, "--title", title, folder}, log);
  ASSERT_EQ(made, 0) << LogText(log);
  std::optional<PuzzleSet> read = ReadSetFile(work.path, set);
  ASSERT_TRUE(read) << LogText(log);
  EXPECT_EQ(read->Title, title);
  EXPECT_EQ(read->PictureName[15], "Bild \xC3\x9C 13");  // after the digits, by name

  EXPECT_EQ(RunSetMaker({"info", work.path + set}, log), 0) << LogText(log);
  EXPECT_NE(LogText(log).find("title: " + title), std::string::npos) << LogText(log);
}

}  // namespace
#endif
