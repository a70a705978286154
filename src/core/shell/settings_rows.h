// The settings screen's entries: the rows, each a setting's label and value, then OK and
// Cancel, in their order on the screen and by their numbers in the screen's button table. The
// flow's clicks and steps, the keyboard's highlight and the view's rows all read this table.
#pragma once

#include <array>
#include <span>

#include "shell/settings.h"

enum class SettingsEntry : int {
  Language = 1,
  Music = 2,
  Sounds = 3,
  ScreenMode = 4,
  WindowSize = 5,
  Ok = 6,
  Cancel = 7,
};
inline constexpr int kSettingsEntryCount = 7;

// Where an entry's values come from.
enum class SettingsValues {
  Fixed,        // the row's own values, by the number its setting holds
  Languages,    // the names of the language list
  WindowSizes,  // ResolutionTable, windowed mode's sizes
  None,         // a button: OK and Cancel
};

// A fixed value: its text and the row's sprite pair showing it (the highlighted look is the
// next number).
struct SettingsValue {
  const char* TextKey = nullptr;
  int Sprite = 0;
};

struct SettingsEntryRow {
  SettingsEntry Id;
  const char* LabelKey;  // a row's label, a button's caption
  SettingsValues Values;
  // A fixed row: the setting it shows and steps, and its values by that setting's number.
  int Settings::*Field = nullptr;
  int ValueCount = 0;
  std::array<SettingsValue, kDisplayModeCount> Fixed{};
  // The sprite pair the entry shows before the settings are first shown; 0 for the rows made
  // at run time (languages, window sizes), which are held by handle.
  int Sprite = 0;
  // When the entry is neither shown nor hovered; null for always.
  bool (*Hidden)(const Settings& edited) = nullptr;
};

// Entries 1..kSettingsEntryCount in number order.
std::span<const SettingsEntryRow> SettingsEntries();
bool IsSettingsEntry(int number);
// The entry of a number of IsSettingsEntry.
const SettingsEntryRow& SettingsEntryOf(int number);
// Whether entry `number` is hidden for the edited settings; false for no entry.
bool SettingsEntryHidden(int number, const Settings& edited);
// A fixed row's value shown for the settings: its index into Fixed, -1 for a number the row
// has no value of.
int ShownValue(const SettingsEntryRow& row, const Settings& edited);
// A fixed row's setting one value on (step > 0) or back, round from the last to the first.
void StepValue(const SettingsEntryRow& row, Settings& edited, int step);
