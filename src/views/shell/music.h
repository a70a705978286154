// The music tracks: one instance tracked at a time (MusicChannel, the one started last); every
// stop, pause, resume and status question names a track and acts only when MusicChannel is an
// instance of that track.
#pragma once

struct Game;

inline constexpr int kMenuMusic = 0;
inline constexpr int kGameMusic = 1;
inline constexpr int kCompleteMusic = 2;

// An instance of the track at MusicVolume, looping except CompleteMusic; it becomes
// MusicChannel. The caller decides whether the Music setting allows it.
void StartMusic(Game& game, int track);
// The volume stepped from the one heard (MusicVolume within 0 to 100) down to 0, then the
// instance stopped.
void StopMusic(Game& game, int track);
bool MusicPlaying(const Game& game, int track);
void PauseMusic(Game& game, int track);
void ResumeMusic(Game& game, int track);

// The track that belongs to each screen is the table of screens' (flow/screen_row.h): the
// menu track up to StartDialog, the completion track in Completed, the game track on every
// other puzzle screen. The functions below are given the current screen's track.

// The M key outside the settings screen: Music on stops the screen's track and turns Music
// off; Music off starts that track and turns it on. Nothing with the completion track.
void ToggleMusic(Game& game, int track);
// The N key outside the settings screen: sound effects off when on, on when off.
void ToggleSounds(Game& game);
// Applying the settings screen: Music takes the edited value (on to off stops the menu and
// game tracks where playing, off to on starts the menu track; each change logged), then
// Sounds takes its edited value, logged whether it changed or not.
void ApplyMusicAndSounds(Game& game, int music, int sounds);

// The keypad volume keys: MusicVolume one step up while below 100 or one step down while
// above 0, then applied to every sound at once. A stored value above 100 only goes down.
void RaiseMusicVolume(Game& game);
void LowerMusicVolume(Game& game);

// Around the window's activity. A minimise (windowed) or deactivation (borderless) pauses
// MenuMusic and GameMusic where playing; activation and restore resume them where paused.
void PauseWindowMusic(Game& game);
void ResumeWindowMusic(Game& game);
// An inactive frame pauses the current screen's track where playing. In the windowed modes
// CompleteMusic is left alone there: nothing would resume it, as activation resumes only the
// menu and game tracks. In fullscreen the first active frame resumes what was paused.
void PauseMusicWhileInactive(Game& game, int track, bool fullscreen);
void ResumeMusicAfterInactive(Game& game, int track);
