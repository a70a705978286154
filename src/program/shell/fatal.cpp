#include "shell/fatal.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <system_error>
#include <thread>

#include "display/screen_opening.h"
#include "localisation/texts.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "shell/game.h"

std::string FatalTitle(const Game& game) {
  return "Pictaro!::" + MessageText(game, "tErrorERROR");
}

void ReportFatalFailure(Game& game) {
  CloseGameScreen(game);
  platform::ShowMessageBox(FatalTitle(game), game.FailureMessage);
  game.Fatal = true;
}

namespace {

const Game* g_shownGame = nullptr;  // whose texts the box of an uncaught exception takes

// What an exception in flight says of itself, for the box and the log.
std::string ExceptionMessage() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "Out of memory.";
  } catch (const std::system_error& e) {
    return std::string("The system refused: ") + e.what();
  } catch (const std::exception& e) {
    return std::string("Unexpected error: ") + e.what();
  } catch (...) {
  }
  return "Unexpected error.";
}

// An exception that left another thread (or a function that may not throw) ends here. Nothing
// is saved: what the game holds may be half changed.
[[noreturn]] void EndThroughFatalBox() {
  static std::atomic_flag ending = ATOMIC_FLAG_INIT;
  if (ending.test_and_set()) {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));  // the first one ends the process
  }
  // The box's own strings may find no memory left either: then it says so in words short
  // enough to need none, and a box that cannot be shown at all still ends the process here.
  try {
    std::string message = "Unexpected error.";
    if (std::current_exception()) message = ExceptionMessage();
    std::fprintf(stderr, "%s\n", message.c_str());
    platform::ShowMessageBox(g_shownGame ? FatalTitle(*g_shownGame) : "Pictaro!::", message);
  } catch (...) {
    std::fputs("Out of memory.\n", stderr);
    try {
      platform::ShowMessageBox("Pictaro!::Error", "Out of memory.");
    } catch (...) {
    }
  }
  std::_Exit(0);
}

}  // namespace

void EndThroughFatalBoxOnTerminate(const Game& game) {
  g_shownGame = &game;
  std::set_terminate(EndThroughFatalBox);
}

void ReportFatalException(Game& game) {
  game.FailureMessage = ExceptionMessage();
  LogEntry(game.Log, "Unexpected failure:", "FAILED (" + game.FailureMessage + ")");
  ReportFatalFailure(game);
}
