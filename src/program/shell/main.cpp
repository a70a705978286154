// Entry point. Parameters after the first that begin with "--platform-" are start-up options of
// the platform layer for tests; the game itself reads only the first parameter.
#include <string>
#include <vector>

#include "platform/system.h"
#include "shell/game.h"
#include "shell/startup.h"

#ifdef _WIN32
#include <SDL_main.h>
#endif

int main(int argc, char** argv) {
  StartOptions options;
  platform::PlatformOptions platformOptions;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    const std::string recordPrefix = "--platform-record-message-boxes=";
    if (i > 1 && arg.rfind(recordPrefix, 0) == 0) {
      platformOptions.recordMessageBoxes = true;
      platformOptions.messageBoxRecordFile = arg.substr(recordPrefix.size());
      continue;
    }
    const std::string counterPrefix = "--platform-frame-counter=";
    if (i > 1 && arg.rfind(counterPrefix, 0) == 0) {
      platformOptions.frameCounterFile = arg.substr(counterPrefix.size());
      continue;
    }
    if (i > 1 && arg == "--platform-frame-cap-off") {
      platformOptions.frameCapOff = true;
      continue;
    }
    options.args.push_back(arg);
  }
  platform::SetPlatformOptions(platformOptions);
  static Game game;  // large; kept off the stack
  platform::RngSeedFromSystem(game.Rng);
  return RunGame(game, options);
}
