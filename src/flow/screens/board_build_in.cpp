/*
 * The row names a step and a draw function but no click, key or Escape handler, so the screen ends
 * only when AdvanceBuildIn finds the last cell revealed.
 */
#include "screens/board_build_in.h"

#include "flow/screen_flow.h"
#include "puzzle/board.h"
#include "puzzle/board_view.h"
#include "screens/build_in_view.h"
#include "shell/game.h"
#include "shell/music.h"

void AdvanceBuildIn(Game& game) {
  if (!RevealNextCell(game.Puzzle.Board)) return;
  game.Puzzle.GridShown = 1;
  EnterScreen(game, Screen::PicturePreview);
}

const ScreenRow kBoardBuildInRow = {.Id = Screen::BoardBuildIn,
                                    .Draw = DrawBoardBuildIn,
                                    .Step = AdvanceBuildIn,
                                    .Music = kGameMusic};
