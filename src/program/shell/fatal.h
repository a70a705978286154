// Fatal failures, reported in one place: a lower layer logs its failure and returns it with its
// message (Fail, shell/failure.h); start-up and the reopen then close the screen, show one
// message box and mark the game fatal. Nothing is saved at exit; the exit code is 0.
#pragma once

#include <string>

struct Game;

// Shows the box titled "Pictaro!::" + the text of "tErrorERROR" with the failure's message,
// after the screen (and the window) closed, and marks the game fatal.
void ReportFatalFailure(Game& game);
// The title every fatal message box carries.
std::string FatalTitle(const Game& game);
// In a catch block of the main thread: the exception in flight logged and reported as above.
void ReportFatalException(Game& game);
// From now on an exception that no code catches, on any thread, shows the same box (with the
// game's title text) and ends the process with exit code 0 instead of aborting it.
void EndThroughFatalBoxOnTerminate(const Game& game);
