// Every view of the menus and dialogs built from the current texts, each by its screen's own
// view (screens/*_view.h), in the order their sizes need.
#pragma once

struct Game;

// Start-up and after a change that reopened the screen: main menu, in-game menu, settings,
// credits, help, quit dialog, leave dialog, start dialog, controls, browser.
void BuildAllViews(Game& game);
// After a language change alone: main menu, in-game menu, credits, help, quit dialog, leave
// dialog, settings, start dialog, controls, browser.
void RebuildViewsForLanguage(Game& game);
