/*
 * Every way out named in the row, apart from the shared keys, ends in BackToBoard, which changes
 * the screen and leaves the puzzle's state alone.
 */
#include "screens/picture_preview.h"

#include "assists/assists_keys.h"
#include "flow/screen_flow.h"
#include "puzzle/board_view.h"
#include "screens/picture_preview_view.h"
#include "shell/game.h"
#include "shell/music.h"

namespace {

void BackToBoard(Game& game) { EnterScreen(game, Screen::Playing); }
// Dropping the position means the click that closes the preview cannot also pick a tile.
void BackToBoardClick(Game& game, int, int) { BackToBoard(game); }

}  // namespace

const ScreenRow kPicturePreviewRow = {.Id = Screen::PicturePreview,
                                      .Build = BuildControlsView,
                                      .Draw = DrawPicturePreview,
                                      .LeftClick = BackToBoardClick,
                                      .MiddleClick = BackToBoard,
                                      .Keys = ConfirmKeys,
                                      .Escape = BackToBoard,
                                      .Music = kGameMusic};
