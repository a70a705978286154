/*
 * Plays and controls the music through MusicChannel, the instance started last. Apart from
 * starting, each operation first asks ChannelIs whether that instance belongs to the named track,
 * so a call for another track changes nothing.
 */
#include "shell/music.h"

#include "platform/sound.h"
#include "shell/game.h"

namespace {

// The track must be a valid index into Sounds. A track without a loaded sound, or a MusicChannel
// of 0, gives false.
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
  for (int volume = game.Settings.MusicVolume; volume >= 0; --volume) {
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
  // Only a paused instance is resumed; a playing or finished one is left alone.
  if (ChannelIs(game, track) &&
      platform::SoundInstanceStatus(game.MusicChannel) == platform::SoundStatus::Paused) {
    platform::SoundInstanceResume(game.MusicChannel);
  }
}
