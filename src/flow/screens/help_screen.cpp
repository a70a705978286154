/*
 * Connects the help view to the shared button-screen handling through its row, with Escape going
 * directly to the main menu and the click going through the Back button.
 */
#include "screens/help_screen.h"

#include "assists/assists_keys.h"
#include "flow/screen_flow.h"
#include "screens/help_view.h"
#include "shell/game.h"
#include "shell/music.h"

namespace {

// Passes on this screen's hover, not the position, so a stale hover would decide the click.
void HelpScreenClick(Game& game, int, int) {
  BackButtonClick(game, HoverOf(game.Ui, Screen::HelpScreen));
}

}  // namespace

const ScreenRow kHelpScreenRow = {.Id = Screen::HelpScreen,
                                  .Build = BuildHelpView,
                                  .Draw = DrawHelpScreen,
                                  .ButtonHover = true,
                                  .LeftClick = HelpScreenClick,
                                  .Keys = ButtonScreenKeys,
                                  .Escape = ReturnToMainMenu,
                                  .Music = kMenuMusic};
