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
// The volume stepped from MusicVolume down to 0, then the instance stopped.
void StopMusic(Game& game, int track);
bool MusicPlaying(const Game& game, int track);
void PauseMusic(Game& game, int track);
void ResumeMusic(Game& game, int track);
