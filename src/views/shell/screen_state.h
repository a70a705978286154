// The fifteen screens of the game; the current one is Game::ScreenState.
#pragma once

enum class Screen : int {
  Splash = 0,
  SplashSlide = 1,
  MainMenu = 2,
  PuzzleSetBrowser = 3,
  HelpScreen = 4,
  CreditsScreen = 5,
  SettingsScreen = 6,
  QuitDialog = 7,
  StartDialog = 8,
  BoardBuildIn = 9,
  Playing = 10,
  InGameMenu = 11,
  LeaveDialog = 12,
  Completed = 13,
  PicturePreview = 14,
};
inline constexpr int kScreenCount = 15;
