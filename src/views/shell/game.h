// The whole game state: one record made of one record per subsystem. It is passed explicitly
// (Game&), so a test can make as many games as it likes. A field named as its record is
// declared with the record qualified (::Settings Settings), which C++ needs for that.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "assists/assists.h"
#include "display/layout.h"
#include "localisation/language.h"
#include "platform/image.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "platform/system.h"
#include "puzzle/board.h"
#include "puzzle/board_view.h"
#include "puzzle/completion.h"
#include "puzzle/puzzle_set.h"
#include "screens/draw_state.h"
#include "screens/views.h"
#include "shell/diagnostic_log.h"
#include "shell/screen_state.h"
#include "shell/settings.h"

// The interface besides the screen itself: the intro's progress and the button under the pointer
// of each button screen (0: none).
struct InterfaceState {
  int IntroFrames = 0;
  int SplashOffset = 0;
  int SplashStep = 0;
  // By Screen: the entry of the screen's button table that is highlighted (the settings
  // screen's row); 0 on a screen without buttons.
  int Hover[kScreenCount] = {};
  int ClickedSlot = -1;  // the browser cell of the last click, -1 for none
};

inline int& HoverOf(InterfaceState& ui, Screen screen) { return ui.Hover[int(screen)]; }
inline int HoverOf(const InterfaceState& ui, Screen screen) { return ui.Hover[int(screen)]; }

// The frame loop's latches between frames.
struct FrameInput {
  bool FrameWasActive = false;  // the previous frame's activity
  bool MouseTaken = false;      // the fullscreen mouse
  // Fullscreen: a mouse button clicks once per press (left, middle, right).
  bool PressLatch[3] = {true, true, true};
  // Keypad plus and minus as they were at the last keyboard phase.
  bool KeypadWasDown[2] = {false, false};
};

// What a start replaced, kept until the step of the frame that shows the new picture: freeing
// a picture's textures is no part of the wait after the click.
struct ReplacedPicture {
  std::vector<TileSprite> Tiles;
  platform::SpriteHandle Preview;
};

// The running puzzle; a start replaces the board, the picture and the preview.
struct RunningPuzzle {
  ::Board Board;
  BoardView View;
  int CurrentPicture = 0;
  int GridShown = 1;
  platform::Image PictureImage;  // as cut for the board; a start takes its memory
  platform::SpriteHandle PreviewSprite;
  ReplacedPicture Replaced;
};

struct Game {
  // Command-line parameters after the program name.
  std::vector<std::string> Args;
  std::string StartStamp;  // local time of the start, taken when there is a parameter

  // Folders, each ending in the platform's separator.
  std::string GameDir;
  std::string UserDir;
  std::string SaveTo;
  // The settings file in SaveTo is there but could not be read: it is kept, never written over.
  bool SettingsFileUnreadable = false;
  // Nothing of this run is written (settings, progress, results, screenshots, stale
  // temporaries): there is no folder of the player's to write to, or another running copy of
  // the game holds SaveTo.
  bool SavingOff = false;

  ::Settings Settings;
  ::Settings EditedSettings;  // the settings screen's working copy
  DiagnosticLog Log;

  ::TextTable TextTable;  // filled by language loads, never emptied
  ::Languages Languages;

  Screen ScreenState = Screen::Splash;
  bool QuitRequested = false;
  bool ScreenReopened = false;
  bool ReopenRequested = false;  // by the settings screen, for the frame loop

  // The opened screen: its size in pixels, the desktop it was measured on, every metric.
  int ScreenWidth = 0;
  int ScreenHeight = 0;
  platform::Desktop Desktop;
  ::Layout Layout;

  // The menus' and dialogs' button tables and panels; the intro and the hovers.
  ::Views Views;
  // What drawing fills (thumbnails, the assists' marks, the info line), apart from the game's
  // and the interface's state. Held here because it lives as long as the screen and a rescan or
  // the exit clears it with the rest; drawing writes it only through the DrawState& the frame
  // loop hands over beside the read-only Game, never through the Game.
  ::DrawState DrawState;
  InterfaceState Ui;
  FrameInput Input;
  // The memory the next screenshot is grabbed into, taken (and touched) behind the frame
  // loop when the screen opens and after each shot, so that F2's frame only copies the pixels.
  std::shared_ptr<platform::GrabbedFrame> ScreenshotBuffer;

  RunningPuzzle Puzzle;
  ::Confetti Confetti;  // lives for the whole run, scattered when the layout is computed
  ::PuzzleSetList PuzzleSetList;

  // The five sounds by number (the tracks of shell/music.h, the effects of
  // shell/sound_effects.h) and the music instance started last (0: none).
  std::array<platform::SoundHandle, 5> Sounds;
  platform::SoundInstance MusicChannel = 0;
  // Sprites 1..87, the font slots and the font's bytes, for the whole run.
  ::Assets Assets;

  // A fatal failure ended start-up or the loop; nothing is saved at exit. The message of a
  // failure returned from below the program, for its box.
  bool Fatal = false;
  std::string FailureMessage;

  // Undo, the keyboard's cursor, hints, marks, moves, time and best results.
  ::Assists Assists;

  platform::Rng Rng;
  platform::SystemDetails System;
};
