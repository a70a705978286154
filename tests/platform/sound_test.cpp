/*
 * Loads a short tone through the platform sound calls and checks what status its playing instances
 * report over time. Each test first brings the sound system up with a SoundSystem object, then
 * loads a sound from bytes and plays it, which gives a nonzero instance number. Pausing, resuming,
 * stopping and status queries all go through that number, while the loaded sound stays with the
 * test.
 */
#include "platform/sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/system.h"
#include "test_support.h"

namespace {

using platform::SoundKind;
using platform::SoundStatus;

std::vector<std::uint8_t> Tone() { return test::ReadBytes(test::DataPath("sounds/tone_quarter_second.ogg")); }

// Declared first in each test, so it is destroyed last: sounds loaded after it are released before
// SoundSystemQuit runs, also when an ASSERT leaves the test early.
struct SoundSystem {
  SoundSystem() { ok = platform::SoundSystemInit(); }
  ~SoundSystem() { platform::SoundSystemQuit(); }
  bool ok = false;
};

TEST(Sound, MusicPlaysPausesResumesAndStops) {
  SoundSystem system;
  ASSERT_TRUE(system.ok);
  auto bytes = Tone();
  auto music = platform::SoundLoad(bytes, SoundKind::Music);
  ASSERT_TRUE(music);
  bytes.assign(bytes.size(), 0);  // the sound keeps its own copy

  auto first = platform::SoundPlay(*music, 60, true);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(platform::SoundInstanceStatus(first), SoundStatus::Playing);
  EXPECT_EQ(platform::SoundInstanceSound(first), music.get());
  platform::SoundInstancePause(first);
  EXPECT_EQ(platform::SoundInstanceStatus(first), SoundStatus::Paused);
  platform::SoundSetVolumeOfAll(30);  // paused instances take it too and stay paused
  EXPECT_EQ(platform::SoundInstanceStatus(first), SoundStatus::Paused);
  platform::SoundInstanceResume(first);
  EXPECT_EQ(platform::SoundInstanceStatus(first), SoundStatus::Playing);

  // Looping music outlives its length.
  platform::SleepMilliseconds(400);
  // The 400 ms sleep is longer than the quarter-second tone, so only a looping instance can still
  // be playing here.
  EXPECT_EQ(platform::SoundInstanceStatus(first), SoundStatus::Playing);

  // A new music instance replaces the old one.
  auto second = platform::SoundPlay(*music, 150, false);
  ASSERT_NE(second, 0u);
  EXPECT_NE(second, first);
  EXPECT_EQ(platform::SoundInstanceStatus(first), SoundStatus::Stopped);
  // An instance that has ended no longer leads to its sound, although music itself is still
  // loaded.
  EXPECT_EQ(platform::SoundInstanceSound(first), nullptr);
  platform::SoundInstanceStop(second);
  EXPECT_EQ(platform::SoundInstanceStatus(second), SoundStatus::Stopped);
  // Zero is what the tests treat as a failed play; asking for its status is allowed and gives
  // Stopped.
  EXPECT_EQ(platform::SoundInstanceStatus(0), SoundStatus::Stopped);
}

TEST(Sound, EffectsOverlapAndEndByThemselves) {
  SoundSystem system;
  ASSERT_TRUE(system.ok);
  auto effect = platform::SoundLoad(Tone(), SoundKind::Effect);
  ASSERT_TRUE(effect);
  std::vector<platform::SoundInstance> instances;
  // The second argument runs through -20, 20, 60, 100, 140 and 180, so values below 0 and above
  // 100 must also start an instance.
  for (int i = 0; i < 6; ++i) instances.push_back(platform::SoundPlay(*effect, -20 + i * 40, false));
  for (auto instance : instances) {
    ASSERT_NE(instance, 0u);
    EXPECT_EQ(platform::SoundInstanceStatus(instance), SoundStatus::Playing);
    EXPECT_EQ(platform::SoundInstanceSound(instance), effect.get());
  }
  platform::SoundInstancePause(instances[0]);
  EXPECT_EQ(platform::SoundInstanceStatus(instances[0]), SoundStatus::Paused);
  EXPECT_EQ(platform::SoundInstanceStatus(instances[1]), SoundStatus::Playing);
  platform::SoundInstanceStop(instances[1]);
  EXPECT_EQ(platform::SoundInstanceStatus(instances[1]), SoundStatus::Stopped);

  // The quarter-second effects end as fast as the mixer's thread gets to play them, which
  // on a busy machine is well behind the clock.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Starts at 1 because instance 0 is paused and would never end, which would keep the wait going
  // until the deadline.
  auto allEnded = [&] {
    for (std::size_t i = 1; i < instances.size(); ++i)
      if (platform::SoundInstanceStatus(instances[i]) != SoundStatus::Stopped) return false;
    return true;
  };
  // Polls every 10 ms and gives up after 20 seconds; the loop below then names by index the
  // instances that are still going.
  while (!allEnded() && std::chrono::steady_clock::now() < deadline)
    platform::SleepMilliseconds(10);
  for (std::size_t i = 1; i < instances.size(); ++i)
    EXPECT_EQ(platform::SoundInstanceStatus(instances[i]), SoundStatus::Stopped) << i;
  EXPECT_EQ(platform::SoundInstanceStatus(instances[0]), SoundStatus::Paused);
}

TEST(Sound, BytesThatAreNoSoundLoadNothing) {
  SoundSystem system;
  ASSERT_TRUE(system.ok);
  auto tone = Tone();
  // No bytes at all, text that merely begins like an Ogg file, and a real file cut off after 60
  // bytes.
  std::vector<std::vector<std::uint8_t>> cases = {
      {}, test::Bytes("OggS but no more"),
      std::vector<std::uint8_t>(tone.begin(), tone.begin() + 60)};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_FALSE(platform::SoundLoad(cases[i], SoundKind::Effect)) << i;
  }
  EXPECT_FALSE(platform::SoundLoad({}, SoundKind::Music));
}

TEST(Sound, WithoutAnAudioDeviceTheGameRunsSilently) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the text getenv returned; afterwards the pointer only
  // tells whether the variable was set.
  std::string saved = before ? before : "";
  ::setenv("SDL_AUDIODRIVER", "no-such-device", 1);
  {
    // The inner block shuts the sound system down before the variable is put back.
    SoundSystem system;
    EXPECT_TRUE(system.ok);
    auto effect = platform::SoundLoad(Tone(), SoundKind::Effect);
    ASSERT_TRUE(effect);
    EXPECT_NE(platform::SoundPlay(*effect, 60, false), 0u);
  }
  if (before) ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
