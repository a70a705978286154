/*
 * Holds the table that describes the settings screen's entries and the functions that read it. A
 * caller gets a row by its number from SettingsEntryOf, then passes it with the edited settings to
 * ShownValue or StepValue. Both reach the setting through the row's member pointer, so a row with
 * fixed values needs no code of its own.
 */
#include "shell/settings_rows.h"

#include "screens/sprite_numbers.h"

namespace {

bool OutsideWindowedMode(const Settings& edited) { return edited.GameScreen != WindowedMode; }

// Rows must stand in the order of their Id, without gaps, because SettingsEntryOf takes number n
// from index n - 1. Within Fixed, a value's place is the number its setting stores: off is 0 and
// on is 1.
constexpr SettingsEntryRow kEntries[kSettingsEntryCount] = {
    {.Id = SettingsEntry::Language,
     .LabelKey = "tSettingsLANGUAGE",
     .Values = SettingsValues::Languages},
    {.Id = SettingsEntry::Music,
     .LabelKey = "tSettingsMUSIC",
     .Values = SettingsValues::Fixed,
     .Field = &Settings::Music,
     .ValueCount = 2,
     .Fixed = {{{"tSettingsOFF", MusicOffRow}, {"tSettingsON", MusicOnRow}}},
     .Sprite = MusicOnRow},
    {.Id = SettingsEntry::Sounds,
     .LabelKey = "tSettingsSOUNDFX",
     .Values = SettingsValues::Fixed,
     .Field = &Settings::Sounds,
     .ValueCount = 2,
     .Fixed = {{{"tSettingsOFF", SoundsOffRow}, {"tSettingsON", SoundsOnRow}}},
     .Sprite = SoundsOnRow},
    // By DisplayMode: fullscreen, windowed, borderless.
    {.Id = SettingsEntry::ScreenMode,
     .LabelKey = "tSettingsSCREENMODE",
     .Values = SettingsValues::Fixed,
     .Field = &Settings::GameScreen,
     .ValueCount = kDisplayModeCount,
     .Fixed = {{{"tSettingsFULLSCREEN", FullscreenRow},
                {"tSettingsWINDOWED", WindowedRow},
                {"tSettingsBORDERLESS", BorderlessRow}}},
     .Sprite = WindowedRow},
    // A window's size means nothing to the other modes.
    {.Id = SettingsEntry::WindowSize,
     .LabelKey = "tSettingsRESOLUTION",
     .Values = SettingsValues::WindowSizes,
     .Hidden = OutsideWindowedMode},
    {.Id = SettingsEntry::Ok,
     .LabelKey = "tSettingsOK",
     .Values = SettingsValues::None,
     .Sprite = SettingsOkButton},
    {.Id = SettingsEntry::Cancel,
     .LabelKey = "tSettingsCANCEL",
     .Values = SettingsValues::None,
     .Sprite = SettingsCancelButton},
};

}  // namespace

std::span<const SettingsEntryRow> SettingsEntries() { return kEntries; }

bool IsSettingsEntry(int number) { return number >= 1 && number <= kSettingsEntryCount; }

// Does not check the number: 0 or 8 would read outside the table, so call IsSettingsEntry first.
const SettingsEntryRow& SettingsEntryOf(int number) { return kEntries[number - 1]; }

bool SettingsEntryHidden(int number, const Settings& edited) {
  if (!IsSettingsEntry(number)) return false;
  const SettingsEntryRow& row = SettingsEntryOf(number);
  return row.Hidden && row.Hidden(edited);
}

// Rows without a Field, such as languages, window sizes and buttons, give -1 as well. A GameScreen
// of 7 from the file also gives -1, as the row has only values 0 to 2.
int ShownValue(const SettingsEntryRow& row, const Settings& edited) {
  if (!row.Field) return -1;
  const int value = edited.*row.Field;
  return value >= 0 && value < row.ValueCount ? value : -1;
}

// With three values, a step forward from 2 gives 0 and a step back from 0 gives 2. The size of the
// step does not matter, only its sign, and 0 counts as back.
void StepValue(const SettingsEntryRow& row, Settings& edited, int step) {
  if (!row.Field || row.ValueCount <= 0) return;
  int& value = edited.*row.Field;
  if (step > 0) value = value + 1 >= row.ValueCount ? 0 : value + 1;
  else value = value <= 0 ? row.ValueCount - 1 : value - 1;
}
