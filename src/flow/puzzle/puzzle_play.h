// The running puzzle in play: its start (the picture prepared, the saved board or a shuffle,
// the build-in), what follows a swap, the finished picture and its confetti; the board's clicks
// and keys are the playing screen's (screens/playing.h). The rules answer what happened
// (puzzle/board.h); these decide the next screen, which brings its music (flow/screen_flow.h).
#pragma once

struct Game;

enum class StartMode {
  Play,     // from the browser or the start dialog: music switch, build-in, preview
  Restart,  // from the in-game menu: music untouched, straight to Playing
};

// Starts picture i of the current set (CurrentPicture is the caller's). False, with nothing
// changed, when the picture cannot be read or cut: the caller stays where it is.
bool StartPicture(Game& game, int picture, StartMode mode);
// What follows every exchange of the player's, undone and redone ones too: SwapSound, and
// completion at 144 tiles home.
void FinishSwap(Game& game);

// When the layout is computed: the confetti over the new screen's width.
void ScatterConfetti(Game& game);
// The finished picture: the progress marked solved, Completed (with its track).
void CompletePicture(Game& game);
