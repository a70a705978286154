// The click sounds the game asked for since a point of the test (the platform counts every
// effect asked for, by its number).
#pragma once

#include "platform/sound.h"
#include "shell/sound_effects.h"

namespace test {

class ClickSounds {
 public:
  int operator()() const { return platform::EffectsAsked(kClickSound) - base_; }
  void Reset() { base_ = platform::EffectsAsked(kClickSound); }

 private:
  int base_ = platform::EffectsAsked(kClickSound);
};

}  // namespace test
