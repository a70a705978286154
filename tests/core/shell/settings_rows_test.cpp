/*
 * Checks the table of settings entries and the functions that work from it: which entries are
 * hidden, which value a row shows and how a step changes a setting. Entry numbers start at 1 and
 * lead to a row. A row with fixed values points to one int field of Settings and lists the values
 * it can show; ShownValue turns the field into an index in that list, and StepValue writes the
 * field. Rows of the other kinds have no field, so they show no value and a step leaves the
 * settings alone.
 */
#include "shell/settings_rows.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "screens/sprite_numbers.h"

namespace {

// Takes any number, so that modes outside the three named ones, such as 7 and -1, can be tried
// too.
Settings WithMode(int mode) {
  Settings settings;
  settings.GameScreen = mode;
  return settings;
}

TEST(SettingsRows, EntriesStandInNumberOrderWithSpritesOfTheirOwn) {
  const auto entries = SettingsEntries();
  ASSERT_EQ(int(entries.size()), kSettingsEntryCount);
  // Both sets live across the whole loop, so a sprite or label used by two different entries is
  // caught as well as one repeated within a row.
  std::set<int> sprites;
  std::set<std::string> labels;
  for (int n = 1; n <= kSettingsEntryCount; ++n) {
    SCOPED_TRACE(n);
    const SettingsEntryRow& entry = SettingsEntryOf(n);
    // Comparing addresses shows that the lookup returns the table's own row and that entry n
    // stands at index n - 1.
    EXPECT_EQ(&entry, &entries[std::size_t(n - 1)]);
    EXPECT_EQ(int(entry.Id), n);
    // This must stop the test on null, because the next line makes a std::string from the key.
    ASSERT_NE(entry.LabelKey, nullptr);
    EXPECT_TRUE(labels.insert(entry.LabelKey).second) << entry.LabelKey;
    const bool fixed = entry.Values == SettingsValues::Fixed;
    EXPECT_EQ(entry.Field != nullptr, fixed);
    EXPECT_EQ(entry.ValueCount > 0, fixed);
    // Made at run time, the languages' and the window sizes' rows have no numbers.
    const bool numbered = fixed || entry.Values == SettingsValues::None;
    EXPECT_EQ(entry.Sprite != 0, numbered);
    for (int i = 0; i < entry.ValueCount; ++i) {
      const SettingsValue& value = entry.Fixed[std::size_t(i)];
      ASSERT_NE(value.TextKey, nullptr);
      EXPECT_TRUE(sprites.insert(value.Sprite).second) << value.Sprite;
      // The number after each value's sprite has to lie in the range too, so the highest sprite
      // allowed here is BorderlessRowActive - 1.
      EXPECT_TRUE(value.Sprite >= MusicOnRow && value.Sprite + 1 <= BorderlessRowActive)
          << value.Sprite;
    }
    if (entry.Values == SettingsValues::None) {
      EXPECT_TRUE(sprites.insert(entry.Sprite).second) << entry.Sprite;
      EXPECT_LT(entry.Sprite + 1, kSpriteSlots);
    }
  }
  EXPECT_FALSE(IsSettingsEntry(0));
  EXPECT_FALSE(IsSettingsEntry(kSettingsEntryCount + 1));
}

TEST(SettingsRows, OnlyTheWindowSizeIsHiddenAndOnlyOutsideWindowedMode) {
  struct Case {
    int mode;
    bool windowSizeHidden;
  } cases[] = {{FullscreenMode, true}, {WindowedMode, false}, {BorderlessMode, true},
               {7, true},              {-1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const Settings settings = WithMode(c.mode);
    // The loop runs one past each end of the table. Numbers 0 and kSettingsEntryCount + 1 are
    // expected to be not hidden, so a false result does not prove that an entry exists;
    // IsSettingsEntry answers that.
    for (int n = 0; n <= kSettingsEntryCount + 1; ++n) {
      const bool expected = n == int(SettingsEntry::WindowSize) && c.windowSizeHidden;
      EXPECT_EQ(SettingsEntryHidden(n, settings), expected) << "entry " << n;
    }
  }
}

TEST(SettingsRows, AFixedRowShowsTheValueOfItsSetting) {
  struct Case {
    SettingsEntry entry;
    // A pointer to the member lets one loop set whichever field a case is about.
    int Settings::*field;
    int value;
    const char* key;  // null: no value shown
    int sprite;
  } cases[] = {
      {SettingsEntry::Music, &Settings::Music, 1, "tSettingsON", MusicOnRow},
      {SettingsEntry::Music, &Settings::Music, 0, "tSettingsOFF", MusicOffRow},
      {SettingsEntry::Sounds, &Settings::Sounds, 1, "tSettingsON", SoundsOnRow},
      {SettingsEntry::Sounds, &Settings::Sounds, 0, "tSettingsOFF", SoundsOffRow},
      {SettingsEntry::ScreenMode, &Settings::GameScreen, FullscreenMode, "tSettingsFULLSCREEN",
       FullscreenRow},
      {SettingsEntry::ScreenMode, &Settings::GameScreen, WindowedMode, "tSettingsWINDOWED",
       WindowedRow},
      {SettingsEntry::ScreenMode, &Settings::GameScreen, BorderlessMode, "tSettingsBORDERLESS",
       BorderlessRow},
      {SettingsEntry::ScreenMode, &Settings::GameScreen, 3, nullptr, 0},
      {SettingsEntry::ScreenMode, &Settings::GameScreen, -1, nullptr, 0},
      {SettingsEntry::Music, &Settings::Music, 2, nullptr, 0},
  };
  for (const Case& c : cases) {
    const SettingsEntryRow& row = SettingsEntryOf(int(c.entry));
    SCOPED_TRACE(std::string(row.LabelKey) + " " + std::to_string(c.value));
    Settings settings;
    settings.*c.field = c.value;
    const int shown = ShownValue(row, settings);
    // A setting that matches none of the row's values, such as Music at 2 or a screen mode of 3,
    // gives -1.
    if (!c.key) {
      EXPECT_EQ(shown, -1);
      continue;
    }
    // This has to come before the indexing below: -1 cast to std::size_t would be a huge index.
    ASSERT_GE(shown, 0);
    EXPECT_STREQ(row.Fixed[std::size_t(shown)].TextKey, c.key);
    EXPECT_EQ(row.Fixed[std::size_t(shown)].Sprite, c.sprite);
  }
  for (SettingsEntry other : {SettingsEntry::Language, SettingsEntry::WindowSize,
                              SettingsEntry::Ok, SettingsEntry::Cancel})
    EXPECT_EQ(ShownValue(SettingsEntryOf(int(other)), Settings{}), -1) << int(other);
}

TEST(SettingsRows, AStepGoesRoundTheValuesEitherWay) {
  struct Case {
    SettingsEntry entry;
    int Settings::*field;
    // Steps wrap at both ends, so one back from FullscreenMode gives BorderlessMode. From 7, a
    // step back only subtracts one and gives 6.
    int from, step, to;
  } cases[] = {
      {SettingsEntry::Music, &Settings::Music, 1, 1, 0},
      {SettingsEntry::Music, &Settings::Music, 0, 1, 1},
      {SettingsEntry::Music, &Settings::Music, 0, -1, 1},
      {SettingsEntry::Sounds, &Settings::Sounds, 1, -1, 0},
      {SettingsEntry::ScreenMode, &Settings::GameScreen, FullscreenMode, 1, WindowedMode},
      {SettingsEntry::ScreenMode, &Settings::GameScreen, BorderlessMode, 1, FullscreenMode},
      {SettingsEntry::ScreenMode, &Settings::GameScreen, FullscreenMode, -1, BorderlessMode},
      {SettingsEntry::ScreenMode, &Settings::GameScreen, BorderlessMode, -1, WindowedMode},
      // A number from a hand-edited file: on goes to the first mode, back one down.
      {SettingsEntry::ScreenMode, &Settings::GameScreen, 7, 1, FullscreenMode},
      {SettingsEntry::ScreenMode, &Settings::GameScreen, 7, -1, 6},
  };
  for (const Case& c : cases) {
    const SettingsEntryRow& row = SettingsEntryOf(int(c.entry));
    SCOPED_TRACE(std::string(row.LabelKey) + " " + std::to_string(c.from) + " by " +
                 std::to_string(c.step));
    Settings settings;
    settings.*c.field = c.from;
    const Settings before = settings;
    StepValue(row, settings, c.step);
    EXPECT_EQ(settings.*c.field, c.to);
    // With the stepped field put back, the two byte strings can differ only if the step changed
    // some other setting that goes into the file.
    settings.*c.field = c.from;
    EXPECT_EQ(SettingsFileBytes(settings), SettingsFileBytes(before)) << "another setting moved";
  }
  // These rows have no field to step, so the settings must still give the same file bytes as the
  // defaults.
  for (SettingsEntry other : {SettingsEntry::Language, SettingsEntry::WindowSize,
                              SettingsEntry::Ok, SettingsEntry::Cancel}) {
    Settings settings;
    StepValue(SettingsEntryOf(int(other)), settings, 1);
    EXPECT_EQ(SettingsFileBytes(settings), SettingsFileBytes(Settings{})) << int(other);
  }
}

}  // namespace
