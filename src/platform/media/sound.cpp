#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/allocation.h"

namespace platform {

struct Sound {
  SoundKind kind = SoundKind::Effect;
  std::vector<std::uint8_t> bytes;  // music streams from these while it plays
  Mix_Music* music = nullptr;
  Mix_Chunk* chunk = nullptr;
};

namespace {

constexpr int kChannels = 16;  // enough for quick clicks and swaps to overlap

struct MixerState {
  bool open = false;
  bool subsystemStarted = false;
  SoundInstance next = 1;
  SoundInstance musicInstance = 0;
  Sound* musicSound = nullptr;
  SoundInstance channelInstance[kChannels] = {};
  Sound* channelSound[kChannels] = {};
};
MixerState g;

// 0..100 onto the mixer's 0..128, linear in amplitude and rounded: the mixer already scales
// samples by volume / 128, and the game changes the volume one step per frame, which a curve
// would make uneven. Values outside 0..100 are clamped so the mixer never sees a negative
// volume (its "query only" value).
int MixerVolume(int volume) {
  if (volume < 0) volume = 0;
  if (volume > 100) volume = 100;
  return (volume * MIX_MAX_VOLUME + 50) / 100;
}

SoundInstance NewInstance() {
  SoundInstance id = g.next++;
  if (g.next == 0) g.next = 1;
  return id;
}

// The channel of an effect instance, or -1 when it is not (or no longer) one.
int ChannelOf(SoundInstance instance) {
  if (instance == 0) return -1;
  for (int c = 0; c < kChannels; ++c) {
    if (g.channelInstance[c] == instance) return c;
  }
  return -1;
}

bool IsCurrentMusic(SoundInstance instance) {
  return instance != 0 && instance == g.musicInstance;
}

bool OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  g.subsystemStarted = true;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g.subsystemStarted = false;
  return false;
}

}  // namespace

bool SoundSystemInit() {
  if (g.open) return true;
  Mix_Init(MIX_INIT_OGG);  // Ogg may also be built in; loading tells the truth
  if (!OpenDevice()) {
    // No audio device (a machine without sound, a remote session): the game runs silently
    // on SDL's dummy output rather than ending.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!OpenDevice()) return false;
  }
  Mix_AllocateChannels(kChannels);
  g.open = true;
  return true;
}

void SoundSystemQuit() {
  if (!g.open) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  if (g.subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g = MixerState{};
}

void SoundDeleter::operator()(Sound* sound) const {
  if (!sound) return;
  if (sound->music) {
    if (g.musicSound == sound) {
      Mix_HaltMusic();
      g.musicSound = nullptr;
      g.musicInstance = 0;
    }
    Mix_FreeMusic(sound->music);
  }
  if (sound->chunk) {
    for (int c = 0; c < kChannels; ++c) {
      if (g.channelSound[c] != sound) continue;
      Mix_HaltChannel(c);
      g.channelSound[c] = nullptr;
      g.channelInstance[c] = 0;
    }
    Mix_FreeChunk(sound->chunk);
  }
  delete sound;
}

SoundHandle SoundLoad(std::span<const std::uint8_t> bytes, SoundKind kind) {
  if (!g.open || bytes.empty()) return nullptr;
  SoundHandle sound(new Sound);
  sound->kind = kind;
  if (kind == SoundKind::Music) {
    if (!TryResize(sound->bytes, bytes.size())) return nullptr;
    std::copy(bytes.begin(), bytes.end(), sound->bytes.begin());
    SDL_RWops* rw = SDL_RWFromConstMem(sound->bytes.data(), int(sound->bytes.size()));
    if (!rw) return nullptr;
    sound->music = Mix_LoadMUS_RW(rw, 1);
    if (!sound->music) return nullptr;
  } else {
    // An effect is decoded whole into its chunk; the bytes are not needed afterwards.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    sound->chunk = Mix_LoadWAV_RW(rw, 1);
    if (!sound->chunk) return nullptr;
  }
  return sound;
}

SoundInstance SoundPlay(Sound& sound, int volume, bool loop) {
  if (!g.open) return 0;
  if (sound.music) {
    Mix_VolumeMusic(MixerVolume(volume));
    if (Mix_PlayMusic(sound.music, loop ? -1 : 1) != 0) return 0;
    // Setting it again after the start: some decoders reset the volume when they begin.
    Mix_VolumeMusic(MixerVolume(volume));
    g.musicInstance = NewInstance();
    g.musicSound = &sound;
    return g.musicInstance;
  }
  if (!sound.chunk) return 0;
  // The volume is set on a free channel before it starts, so no sample plays at the volume
  // the channel had for its previous effect.
  int channel = -1;
  for (int c = 0; c < kChannels && channel < 0; ++c)
    if (!Mix_Playing(c)) channel = c;
  if (channel < 0) return 0;
  Mix_Volume(channel, MixerVolume(volume));
  channel = Mix_PlayChannel(channel, sound.chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return 0;
  g.channelInstance[channel] = NewInstance();
  g.channelSound[channel] = &sound;
  return g.channelInstance[channel];
}

SoundStatus SoundInstanceStatus(SoundInstance instance) {
  if (IsCurrentMusic(instance)) {
    if (!Mix_PlayingMusic()) return SoundStatus::Stopped;
    return Mix_PausedMusic() ? SoundStatus::Paused : SoundStatus::Playing;
  }
  int channel = ChannelOf(instance);
  if (channel < 0 || !Mix_Playing(channel)) return SoundStatus::Stopped;
  return Mix_Paused(channel) ? SoundStatus::Paused : SoundStatus::Playing;
}

const Sound* SoundInstanceSound(SoundInstance instance) {
  if (SoundInstanceStatus(instance) == SoundStatus::Stopped) return nullptr;
  if (IsCurrentMusic(instance)) return g.musicSound;
  return g.channelSound[ChannelOf(instance)];
}

void SoundInstanceSetVolume(SoundInstance instance, int volume) {
  if (IsCurrentMusic(instance)) {
    Mix_VolumeMusic(MixerVolume(volume));
    return;
  }
  int channel = ChannelOf(instance);
  if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void SoundInstancePause(SoundInstance instance) {
  if (SoundInstanceStatus(instance) != SoundStatus::Playing) return;
  if (IsCurrentMusic(instance)) {
    Mix_PauseMusic();
    return;
  }
  // SDL_mixer marks a paused channel with the tick count of the pause, which is 0 in SDL's
  // first millisecond (and once more when the count wraps): a pause then would not hold.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  Mix_Pause(ChannelOf(instance));
}

void SoundInstanceResume(SoundInstance instance) {
  if (SoundInstanceStatus(instance) != SoundStatus::Paused) return;
  if (IsCurrentMusic(instance)) Mix_ResumeMusic();
  else Mix_Resume(ChannelOf(instance));
}

void SoundInstanceStop(SoundInstance instance) {
  if (IsCurrentMusic(instance)) {
    Mix_HaltMusic();
    g.musicInstance = 0;
    g.musicSound = nullptr;
    return;
  }
  int channel = ChannelOf(instance);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  g.channelInstance[channel] = 0;
  g.channelSound[channel] = nullptr;
}

void SoundSetVolumeOfAll(int volume) {
  if (!g.open) return;
  Mix_VolumeMusic(MixerVolume(volume));
  Mix_Volume(-1, MixerVolume(volume));
}

namespace {
std::map<int, int> g_effectsAsked;
}  // namespace

void CountEffectAsked(int number) { ++g_effectsAsked[number]; }

int EffectsAsked(int number) {
  const auto found = g_effectsAsked.find(number);
  return found == g_effectsAsked.end() ? 0 : found->second;
}

}  // namespace platform
