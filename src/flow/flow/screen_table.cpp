// The table of screens: each screen's row, defined in its file of screens/, in Screen order.
#include <iterator>

#include "flow/screen_row.h"
#include "screens/board_build_in.h"
#include "screens/browser.h"
#include "screens/completed.h"
#include "screens/credits_screen.h"
#include "screens/help_screen.h"
#include "screens/in_game_menu.h"
#include "screens/leave_dialog.h"
#include "screens/main_menu.h"
#include "screens/picture_preview.h"
#include "screens/playing.h"
#include "screens/quit_dialog.h"
#include "screens/settings_screen.h"
#include "screens/splash.h"
#include "screens/start_dialog.h"

namespace {

// Addresses, so that the table is made before any code runs, whatever the files' order.
const ScreenRow* const kScreens[] = {
    &kSplashRow,          &kSplashSlideRow,    &kMainMenuRow,   &kPuzzleSetBrowserRow,
    &kHelpScreenRow,      &kCreditsScreenRow,  &kSettingsScreenRow, &kQuitDialogRow,
    &kStartDialogRow,     &kBoardBuildInRow,   &kPlayingRow,    &kInGameMenuRow,
    &kLeaveDialogRow,     &kCompletedRow,      &kPicturePreviewRow,
};
static_assert(std::size(kScreens) == kScreenCount);

}  // namespace

const ScreenRow& RowOf(Screen screen) { return *kScreens[int(screen)]; }
