/*
 * Connects the credits view to the shared button-screen handling through its row; the only logic
 * of its own is which hover its click reads.
 */
#include "screens/credits_screen.h"

#include "assists/assists_keys.h"
#include "flow/screen_flow.h"
#include "screens/credits_view.h"
#include "shell/game.h"
#include "shell/music.h"

namespace {

// The coordinates go unused: the stored hover decides, so it must be up to date before the click
// arrives.
void CreditsScreenClick(Game& game, int, int) {
  BackButtonClick(game, HoverOf(game.Ui, Screen::CreditsScreen));
}

}  // namespace

const ScreenRow kCreditsScreenRow = {.Id = Screen::CreditsScreen,
                                     .Build = BuildCreditsView,
                                     .Draw = DrawCreditsScreen,
                                     .ButtonHover = true,
                                     .LeftClick = CreditsScreenClick,
                                     .Keys = ButtonScreenKeys,
                                     .Escape = ReturnToMainMenu,
                                     .Music = kMenuMusic};
