#include "shell/sound_effects.h"

#include "shell/game.h"

// Still to come with the loaded sounds: sound n played at MusicVolume.
void PlayEffect(Game& game, int sound) {
  if (game.Settings.Sounds != 1) return;
}
