/*
 * Runs the screens' view builders one after another on the same game. The main menu goes first
 * because its builder calls LayoutSetButtons on the shared layout, and the quit dialog precedes
 * the leave dialog, which shows its buttons.
 */
#include "screens/all_views.h"

#include "platform/screen.h"
#include "screens/browser_view.h"
#include "screens/credits_view.h"
#include "screens/help_view.h"
#include "screens/in_game_menu_view.h"
#include "screens/leave_dialog_view.h"
#include "screens/main_menu_view.h"
#include "screens/picture_preview_view.h"
#include "screens/quit_dialog_view.h"
#include "screens/settings_view.h"
#include "screens/start_dialog_view.h"

void BuildAllViews(Game& game) {
  BuildMainMenuView(game);
  BuildInGameMenuView(game);
  BuildSettingsView(game);
  BuildCreditsView(game);
  BuildHelpView(game);
  BuildQuitDialogView(game);
  BuildLeaveDialogView(game);
  BuildStartDialogView(game);
  BuildControlsView(game);
  BuildBrowserView(game);
}

void RebuildViewsForLanguage(Game& game) {
  BuildMainMenuView(game);
  BuildInGameMenuView(game);
  BuildCreditsView(game);
  BuildHelpView(game);
  BuildQuitDialogView(game);
  BuildLeaveDialogView(game);
  BuildSettingsView(game);
  BuildStartDialogView(game);
  BuildControlsView(game);
  BuildBrowserView(game);
  // Has to follow the builders, as sprites made after this call would not be covered by it.
  platform::ScreenPrepareScaledSprites();  // the new texts' art at its display size, once
}
