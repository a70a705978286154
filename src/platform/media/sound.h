// Sounds from in-memory Ogg Vorbis data: music (streamed, one instance tracked at a time) and
// effects (overlapping channels), with volume, pause, resume, stop and status.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace platform {

bool SoundSystemInit();
void SoundSystemQuit();

struct Sound;
struct SoundDeleter {
  void operator()(Sound* sound) const;
};
using SoundHandle = std::unique_ptr<Sound, SoundDeleter>;

enum class SoundKind { Music, Effect };
// Keeps its own copy of the bytes. Nothing when they do not decode.
SoundHandle SoundLoad(std::span<const std::uint8_t> bytes, SoundKind kind);

// An instance of a playing sound; 0 is none.
using SoundInstance = std::uint32_t;
enum class SoundStatus { Stopped, Playing, Paused };

// Volume 0..100 (clamped); music loops when asked.
SoundInstance SoundPlay(Sound& sound, int volume, bool loop);
SoundStatus SoundInstanceStatus(SoundInstance instance);
// The sound an instance belongs to (null when none or finished).
const Sound* SoundInstanceSound(SoundInstance instance);
void SoundInstanceSetVolume(SoundInstance instance, int volume);
void SoundInstancePause(SoundInstance instance);
void SoundInstanceResume(SoundInstance instance);
void SoundInstanceStop(SoundInstance instance);
// Applies the volume to every instance of every sound, playing or paused; later instances
// start at the volume they are played with.
void SoundSetVolumeOfAll(int volume);

// Test counters: the effects the game asked for, by its own number, since the start, whether
// a mixer was open and the sound loaded or not.
void CountEffectAsked(int number);
int EffectsAsked(int number);

}  // namespace platform
