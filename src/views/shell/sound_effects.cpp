/*
 * Plays one effect at the music volume, counting the request before checking that its sound is
 * loaded.
 */
#include "shell/sound_effects.h"

#include "platform/sound.h"
#include "shell/game.h"

void PlayEffect(Game& game, int sound) {
  if (game.Settings.Sounds != 1) return;
  platform::CountEffectAsked(sound);
  if (sound < 0 || sound >= static_cast<int>(game.Sounds.size()) || !game.Sounds[sound]) return;
  platform::SoundPlay(*game.Sounds[sound], game.Settings.MusicVolume, false);
}
