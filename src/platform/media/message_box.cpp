// Message boxes: the parts that are the same on every system.
#include "platform/message_box.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/sdl_internal.h"
#include "platform/system.h"

namespace platform {
namespace {
SDL_Window* g_frontWindow = nullptr;
std::vector<RecordedMessageBox> g_recorded;
}  // namespace

namespace detail {
SDL_Window* FrontWindow() { return g_frontWindow; }
void SetFrontWindow(SDL_Window* window) { g_frontWindow = window; }
}  // namespace detail

void ShowMessageBox(const std::string& title, const std::string& text) {
  const PlatformOptions& options = GetPlatformOptions();
  if (options.recordMessageBoxes) {
    g_recorded.push_back({title, text});
    if (!options.messageBoxRecordFile.empty()) {
      if (std::FILE* f = detail::OpenFile(options.messageBoxRecordFile, "ab")) {
        std::fprintf(f, "%s\n%s\n", title.c_str(), text.c_str());
        std::fclose(f);
      }
    }
    return;
  }
#ifdef _WIN32
  void ShowMessageBoxWin32(const std::string& title, const std::string& text);
  ShowMessageBoxWin32(title, text);
#else
  // No icon flag: SDL_MESSAGEBOX_INFORMATION is the plainest box SDL offers on X11.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                           detail::FrontWindow());
#endif
}

const std::vector<RecordedMessageBox>& RecordedMessageBoxes() { return g_recorded; }
void ClearRecordedMessageBoxes() { g_recorded.clear(); }

}  // namespace platform
