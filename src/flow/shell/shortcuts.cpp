#include "shell/shortcuts.h"

#include <iterator>
#include <memory>

#include "flow/screen_flow.h"
#include "flow/screen_row.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/logo_key.h"
#include "platform/parallel.h"
#include "platform/screen.h"
#include "shell/game.h"
#include "shell/music.h"

namespace {

using platform::Key;

void Screenshot(Game& game) { TakeScreenshot(game); }

// Unless the screen has rows of its own for them (the settings screen).
void MusicKey(Game& game) {
  const ScreenRow& row = RowOf(game.ScreenState);
  if (!row.OwnsSoundKeys) ToggleMusic(game, row.Music);
}
void SoundsKey(Game& game) {
  if (!RowOf(game.ScreenState).OwnsSoundKeys) ToggleSounds(game);
}

// H switches between the board and the preview exactly as the middle button does.
void PreviewKey(Game& game) { MiddleClick(game); }

struct ReleasedKey {
  Key key;
  void (*action)(Game&);
};
constexpr ReleasedKey kReleasedKeys[] = {
    {Key::F2, Screenshot},   {Key::M, MusicKey},   {Key::N, SoundsKey},
    {Key::G, ToggleGrid},    {Key::H, PreviewKey}, {Key::Escape, EscapeReleased},
};

struct HeldKey {
  Key key;
  void (*action)(Game&);
};
constexpr HeldKey kHeldKeys[] = {
    {Key::KeypadPlus, RaiseMusicVolume},
    {Key::KeypadMinus, LowerMusicVolume},
};
static_assert(std::size(kHeldKeys) == sizeof(FrameInput::KeypadWasDown) / sizeof(bool));

}  // namespace

void ToggleGrid(Game& game) {
  if (const auto grid = RowOf(game.ScreenState).GridKey) grid(game);
}

std::string ScreenshotPath(const std::string& saveTo, const platform::LocalDateTime& when) {
  return saveTo + "Pictaro! " + platform::FormatDateTime("%dd-%mm-%yyyy %hh-%ii-%ss", when) +
         ".bmp";
}

bool TakeScreenshot(Game& game) {
  // A buffer still held by a shot being written is not reused: the grab takes new memory.
  std::shared_ptr<platform::GrabbedFrame> frame = std::move(game.ScreenshotBuffer);
  if (!frame || frame.use_count() > 1) frame = std::make_shared<platform::GrabbedFrame>();
  if (game.SavingOff || !platform::ScreenGrabFrame(*frame)) {
    LogOk(game.Log, "Saving screenshot:", false);
    return false;
  }
  // The grab belongs to this frame; encoding and writing a large frame would hold up the next
  // ones, so they run behind the frame loop, shots in the order they were taken.
  const std::string path = ScreenshotPath(game.SaveTo, platform::LocalNow());
  platform::RunInBackground([path, frame] {
    platform::Image image;
    if (!frame->ToImage(image)) return false;
    const std::vector<std::uint8_t> bmp = platform::EncodeBmp32(image);
    image = platform::Image{};  // the encoding's memory is what the write needs now
    return !bmp.empty() && platform::WriteFileAtomic(path, bmp);
  });
  // Written, the shot's memory serves the next one: it stays touched.
  game.ScreenshotBuffer = frame;
  return true;
}

void PrepareScreenshots(Game& game) {
  // Taken here, so that it comes from the main thread's heap; touched behind the loop.
  auto frame = std::make_shared<platform::GrabbedFrame>();
  // Without the memory now, the first shot asks for it again and fails alone if it must.
  if (!frame->Reserve(game.ScreenWidth, game.ScreenHeight)) {
    game.ScreenshotBuffer = nullptr;
    return;
  }
  game.ScreenshotBuffer = frame;
  platform::RunInBackground(
      [frame] {
        frame->Touch();
        return true;
      },
      false);
}

void LogFinishedScreenshots(Game& game) {
  for (bool ok : platform::FinishedBackgroundJobs()) LogOk(game.Log, "Saving screenshot:", ok);
}

void FinishScreenshots(Game& game) {
  platform::WaitForBackgroundJobs();
  LogFinishedScreenshots(game);
}

void HandleKeyboard(Game& game) {
  LogFinishedScreenshots(game);
  platform::LogoKeyBlock(true);
  for (const ReleasedKey& entry : kReleasedKeys) {
    if (platform::KeyReleased(entry.key)) entry.action(game);
  }
  for (std::size_t i = 0; i < std::size(kHeldKeys); ++i) {
    const Key key = kHeldKeys[i].key;
    const bool down = platform::KeyDown(key);
    // A press and release between two polls still counts as one frame held; a key released
    // after being held at the last poll does not count again.
    const bool tapped = platform::KeyReleased(key) && !game.Input.KeypadWasDown[i];
    if (down || tapped) kHeldKeys[i].action(game);
    game.Input.KeypadWasDown[i] = down;
  }
}
