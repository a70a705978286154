/*
 * Plays, fades, pauses and resumes the music through one remembered instance, MusicChannel.
 * StartMusic sets it, and the other track functions first ask ChannelIs whether it belongs to the
 * track they were given, doing nothing otherwise. Starting a track does not stop the previous one,
 * so a caller stops the old track first, while MusicChannel still refers to it.
 */
#include "shell/music.h"

#include <algorithm>

#include "platform/sound.h"
#include "shell/game.h"

namespace {

// The null test comes first so that a track that never loaded cannot match an instance whose sound
// is also null.
bool ChannelIs(const Game& game, int track) {
  const platform::Sound* sound = game.Sounds[track].get();
  return sound && game.MusicChannel != 0 &&
         platform::SoundInstanceSound(game.MusicChannel) == sound;
}

}  // namespace

void StartMusic(Game& game, int track) {
  platform::Sound* sound = game.Sounds[track].get();
  if (!sound) return;
  game.MusicChannel =
      platform::SoundPlay(*sound, game.Settings.MusicVolume, track != kCompleteMusic);
}

void StopMusic(Game& game, int track) {
  if (!ChannelIs(game, track)) return;
  // From the volume heard: a stored value far above the range would take billions of steps.
  for (int volume = std::clamp(game.Settings.MusicVolume, 0, 100); volume >= 0; --volume) {
    // Volume 0 is included: a setting of 70 gives 71 calls, and a stored 250 starts at 100 and
    // gives 101.
    platform::SoundInstanceSetVolume(game.MusicChannel, volume);
  }
  platform::SoundInstanceStop(game.MusicChannel);
}

bool MusicPlaying(const Game& game, int track) {
  return ChannelIs(game, track) &&
         platform::SoundInstanceStatus(game.MusicChannel) == platform::SoundStatus::Playing;
}

void PauseMusic(Game& game, int track) {
  if (MusicPlaying(game, track)) platform::SoundInstancePause(game.MusicChannel);
}

void ResumeMusic(Game& game, int track) {
  if (ChannelIs(game, track) &&
      platform::SoundInstanceStatus(game.MusicChannel) == platform::SoundStatus::Paused) {
    platform::SoundInstanceResume(game.MusicChannel);
  }
}

void ToggleMusic(Game& game, int track) {
  if (track == kCompleteMusic) return;
  // Any non-zero value is on, so a stored 2 is switched off rather than started again.
  if (game.Settings.Music != 0) {
    // The setting flips even if the track is not loaded or not the current one, since the stop and
    // start calls then simply return.
    StopMusic(game, track);
    game.Settings.Music = 0;
  } else {
    StartMusic(game, track);
    game.Settings.Music = 1;
  }
}

void ToggleSounds(Game& game) { game.Settings.Sounds = game.Settings.Sounds != 0 ? 0 : 1; }

void ApplyMusicAndSounds(Game& game, int music, int sounds) {
  // Read before the setting is overwritten below. Only a change between zero and non-zero counts,
  // so going from 1 to 2 neither stops nor restarts the music.
  const bool wasOn = game.Settings.Music != 0;
  const bool on = music != 0;
  game.Settings.Music = music;
  if (wasOn && !on) {
    // MusicChannel belongs to one track, so at most one of these two stops takes effect.
    if (MusicPlaying(game, kMenuMusic)) StopMusic(game, kMenuMusic);
    if (MusicPlaying(game, kGameMusic)) StopMusic(game, kGameMusic);
    LogEntry(game.Log, "Music:", "OFF");
  } else if (!wasOn && on) {
    StartMusic(game, kMenuMusic);
    LogEntry(game.Log, "Music:", "ON");
  }
  game.Settings.Sounds = sounds;
  LogEntry(game.Log, "Sounds:", sounds != 0 ? "ON" : "OFF");
}

void RaiseMusicVolume(Game& game) {
  if (game.Settings.MusicVolume >= 100) return;
  ++game.Settings.MusicVolume;
  platform::SoundSetVolumeOfAll(game.Settings.MusicVolume);
}

void LowerMusicVolume(Game& game) {
  if (game.Settings.MusicVolume <= 0) return;
  --game.Settings.MusicVolume;
  platform::SoundSetVolumeOfAll(game.Settings.MusicVolume);
}

void PauseWindowMusic(Game& game) {
  PauseMusic(game, kMenuMusic);
  PauseMusic(game, kGameMusic);
}

void ResumeWindowMusic(Game& game) {
  ResumeMusic(game, kMenuMusic);
  ResumeMusic(game, kGameMusic);
}

void PauseMusicWhileInactive(Game& game, int track, bool fullscreen) {
  if (track == kCompleteMusic && !fullscreen) return;
  PauseMusic(game, track);
}

void ResumeMusicAfterInactive(Game& game, int track) { ResumeMusic(game, track); }
