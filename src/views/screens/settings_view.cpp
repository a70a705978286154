/*
 * Renders a sprite for each value and look of the settings rows in advance, then shows a setting
 * by choosing among them. BuildSettingsView makes the panel and rows and fills the button table;
 * ShowSettings then picks what each entry displays from the edited settings, and the drawing code
 * resolves that choice through SettingsEntrySprite. Fixed values and the two buttons are chosen by
 * a sprite number in the table. Languages and window sizes are chosen by an index and a look in
 * SettingsRowSprites, because their sprites are held by handle.
 */
#include "screens/settings_view.h"

#include <cstdint>

#include "assets/assets.h"
#include "localisation/language.h"
#include "localisation/texts.h"
#include "localisation/utf8.h"
#include "platform/screen.h"
#include "screens/colours.h"
#include "screens/panels.h"
#include "screens/text_drawing.h"
#include "shell/game.h"
#include "shell/settings_rows.h"

namespace {

// The rows' tops on the natural panel, 860 units high: the first row's, then one row to the next.
constexpr int kFirstRowTop = 160, kRowPitch = 80;
// The top of OK and Cancel in the same 860 units. It leaves room for six rows: the sixth starts at
// 560, while a seventh at 640, being 60 high, would run into the buttons.
constexpr int kButtonTop = 680;

// A row's display width and height (its hit height); the sprite shows the whole strip, a few
// pixels more than the hit height.
struct RowSize {
  int Width = 0, Height = 0;
  // Follows from the width, so the strip keeps its proportions and is not squeezed into the hit
  // height.
  int DisplayHeight() const { return Width * kRowStripHeight / kRowStripWidth; }
};

struct RowColours {
  platform::Rgb Front, Back;
};
// The highlighted row stands out as a highlighted button does: white on a ButtonCyan band.
RowColours ColoursOf(RowLook look) {
  switch (look) {
    case RowLook::Highlighted: return {White, ButtonCyan};
    case RowLook::Hidden: return {PanelBlue, PanelBlue};  // nothing shows on the strip
    case RowLook::Normal: break;
  }
  return {White, PanelBlue};
}

// A fresh copy of RowStrip with the label at the left and the value right-aligned.
platform::SpriteHandle MakeRow(Game& game, const std::string& label, const std::string& value,
                               RowLook look, RowSize size) {
  const platform::Sprite* strip = AssetSprite(game, RowStrip);
  if (!strip) return {};
  platform::SpriteHandle row = platform::SpriteCopy(*strip);
  if (!row) return {};
  const platform::Font* font = AssetFont(game, RowFont);
  const RowColours colours = ColoursOf(look);
  // The band is filled before the texts are drawn, or it would cover them.
  platform::SpriteFillRect(*row, 0, 0, kRowStripWidth, kRowStripHeight, colours.Back);
  DrawText(*row, font, label, 0, kRowTextTop, colours.Front, colours.Back);
  // The value is measured to find its left end: on a strip 1200 wide, a value 300 wide would start
  // at 900.
  DrawText(*row, font, value, kRowStripWidth - TextSizeOf(font, value).width, kRowTextTop,
           colours.Front, colours.Back);
  platform::SpriteSetDisplaySize(*row, size.Width, size.DisplayHeight());
  return row;
}

// A value owns two consecutive sprite numbers, normal and then highlighted. ShowSettings relies on
// this when it adds 1 for the highlight.
void MakeFixedRows(Game& game, const SettingsEntryRow& entry, RowSize size) {
  const std::string label = ShownText(game, entry.LabelKey);
  for (int i = 0; i < entry.ValueCount; ++i) {
    const SettingsValue& value = entry.Fixed[std::size_t(i)];
    const std::string text = ShownText(game, value.TextKey);
    SetAssetSprite(game, value.Sprite, MakeRow(game, label, text, RowLook::Normal, size));
    SetAssetSprite(game, value.Sprite + 1, MakeRow(game, label, text, RowLook::Highlighted, size));
  }
}

// The label is localised, but the size itself is shown just as ResolutionTable spells it. The
// hidden look is made too, so that the row can be blanked without rendering anything.
void MakeResolutionRows(Game& game, const SettingsEntryRow& entry, RowSize size) {
  const std::string label = ShownText(game, entry.LabelKey);
  for (int i = 0; i < kResolutionCount; ++i) {
    ResolutionRowSprites& rows = game.Views.SettingsRows.Resolution[std::size_t(i)];
    rows.Normal = MakeRow(game, label, ResolutionTable[i], RowLook::Normal, size);
    rows.Highlighted = MakeRow(game, label, ResolutionTable[i], RowLook::Highlighted, size);
    rows.Hidden = MakeRow(game, label, ResolutionTable[i], RowLook::Hidden, size);
  }
}

void MakeLanguageRows(Game& game, const SettingsEntryRow& entry, RowSize size) {
  std::vector<LanguageRowSprites>& rows = game.Views.SettingsRows.Languages;
  // Clearing releases the old rows and keeps a rebuild from appending. The new ones must stay in
  // LanguageList's order, since the language cursor is used directly as an index into them.
  rows.clear();
  const std::string label = ShownText(game, entry.LabelKey);
  for (const LanguageInfo& language : game.Languages.LanguageList) {
    // Each name in capitals as its own language writes them.
    const std::string name = UpperCaseUtf8(language.Name, CaseRulesOf(language.Id));
    rows.push_back({MakeRow(game, label, name, RowLook::Normal, size),
                    MakeRow(game, label, name, RowLook::Highlighted, size)});
  }
}

void MakeEntrySprites(Game& game, const SettingsEntryRow& entry, RowSize size) {
  switch (entry.Values) {
    case SettingsValues::Fixed: MakeFixedRows(game, entry, size); break;
    case SettingsValues::WindowSizes: MakeResolutionRows(game, entry, size); break;
    case SettingsValues::Languages: MakeLanguageRows(game, entry, size); break;
    // An entry without values is a button, so it gets an ordinary button pair in place of a strip.
    case SettingsValues::None:
      MakeButtonPair(game, entry.Sprite, entry.Sprite + 1, entry.LabelKey);
      break;
  }
}

ButtonEntry Entry(int sprite, int x, int y, int right, int bottom) {
  ButtonEntry e;
  e.Sprite = sprite;
  // The drawing position is also the top left corner of the hit area.
  e.X = e.Left = x;
  e.Y = e.Top = y;
  e.Right = right;
  e.Bottom = bottom;
  return e;
}

// The rows one under another across the panel, then OK at its left and Cancel at its right.
void FillTable(Game& game, PanelPlace panel, int width, int height, RowSize row) {
  const Layout& layout = game.Layout;
  // ShowSettings finds an entry's slot by its Id, so SettingsEntries() must list the entries in
  // the order of their Ids.
  ButtonTable& table = ButtonsOf(game.Views, Screen::SettingsScreen);
  table = ButtonTable{};
  // The rows keep a margin of 40 in 1280 at both sides: a panel 640 wide has them from 20 to 620.
  const int rowLeft = panel.X + width * 40 / 1280;
  const int rowRight = panel.X + width * 1240 / 1280;
  const int buttonTop = panel.Y + height * kButtonTop / 860;
  const int inset = layout.ButtonWidth * 40 / 1280;
  int rowTop = kFirstRowTop;
  for (const SettingsEntryRow& entry : SettingsEntries()) {
    if (entry.Values != SettingsValues::None) {
      const int top = panel.Y + height * rowTop / 860;
      table.Entries.push_back(Entry(entry.Sprite, rowLeft, top, rowRight, top + row.Height));
      // Just the value rows move the top down; the buttons share one line and take no row. On a
      // panel 430 high the first rows start at 80 and 120, and the buttons at 340.
      rowTop += kRowPitch;
      continue;
    }
    // An entry without values that is not Ok goes to the right, its right edge as far from the
    // panel's edge as Ok's left one.
    const int left = entry.Id == SettingsEntry::Ok
                         ? panel.X + inset
                         : panel.X + width - layout.ButtonWidth - inset;
    table.Entries.push_back(Entry(entry.Sprite, left, buttonTop, left + layout.ButtonWidth,
                                  buttonTop + layout.ButtonHeight));
  }
  SettingsRowSprites& rows = game.Views.SettingsRows;
  // Until ShowSettings runs, the first language is displayed, if there is one, and no window size.
  rows.ShownLanguage = rows.Languages.empty() ? -1 : 0;
  rows.LanguageLook = RowLook::Normal;
  rows.ShownResolution = -1;
}

bool CursorOnARow(const Game& game) {
  const int cursor = game.Languages.LanguageIndex;
  // The size is cast to int so that the comparison stays signed.
  return cursor >= 0 && cursor < int(game.Views.SettingsRows.Languages.size());
}

}  // namespace

void BuildSettingsView(Game& game) {
  platform::Sprite* panel = RemakePanel(game, SettingsPanelSprite, SettingsTemplate,
                                        "tSettingsTITLE");
  // The width comes from the main menu's panel as displayed, so that view must be built and sized
  // before this one. Without it the width is 0 and the rows shrink to nothing.
  const platform::Sprite* mainPanel = AssetSprite(game, MainMenuPanelSprite);
  const int menuWidth = mainPanel ? platform::SpriteDisplayWidth(*mainPanel) : 0;
  const int width = 2 * menuWidth;
  int height = 0;
  if (panel && platform::SpriteWidth(*panel) > 0) {
    height = int(std::int64_t(width) * platform::SpriteHeight(*panel) /
                 platform::SpriteWidth(*panel));
    platform::SpriteSetDisplaySize(*panel, width, height);
  }
  PanelPlace& place = PanelOf(game.Views, Screen::SettingsScreen);
  place = {game.Layout.CenterX - width / 2, game.Layout.MenuCenterY - height / 2};

  RowSize row;
  // The rows shrink by the same factor as the panel. With a menu panel 320 wide the settings panel
  // is 640, half of 1280, so the strip is shown at half its width and a hit height of 60 becomes
  // 30.
  row.Width = 2 * menuWidth * kRowStripWidth / 1280;
  row.Height = row.Width * 60 / kRowStripWidth;
  for (const SettingsEntryRow& entry : SettingsEntries()) MakeEntrySprites(game, entry, row);
  // The table is filled after the rows are made, because FillTable checks whether there are
  // language rows.
  FillTable(game, place, width, height, row);
}

void ShowSettings(Game& game, int n) {
  ButtonTable& table = ButtonsOf(game.Views, Screen::SettingsScreen);
  if (ButtonCount(table) < kSettingsEntryCount) return;  // not built
  SettingsRowSprites& rows = game.Views.SettingsRows;
  const Settings& copy = game.EditedSettings;
  for (const SettingsEntryRow& entry : SettingsEntries()) {
    const int number = int(entry.Id);
    // Also serves as a number: added to a sprite number, it gives 0 for the normal sprite and 1
    // for the highlighted one after it.
    const bool lit = number == n;
    const RowLook look = lit ? RowLook::Highlighted : RowLook::Normal;
    int& sprite = table.Entries[std::size_t(number)].Sprite;
    switch (entry.Values) {
      case SettingsValues::Languages:
        // A cursor outside the rows gives -1, which leaves the language entry blank.
        rows.ShownLanguage = CursorOnARow(game) ? game.Languages.LanguageIndex : -1;
        rows.LanguageLook = look;
        break;
      case SettingsValues::WindowSizes:
        rows.ShownResolution = ValidResolution(copy.Resolution);
        // Hidden wins over the highlight, so the row stays blank even when n points at it.
        rows.ResolutionLook = SettingsEntryHidden(number, copy) ? RowLook::Hidden : look;
        break;
      case SettingsValues::Fixed:
        // A number the row has no value of keeps what the row showed.
        if (const int value = ShownValue(entry, copy); value >= 0)
          sprite = entry.Fixed[std::size_t(value)].Sprite + lit;
        break;
      case SettingsValues::None: sprite = entry.Sprite + lit; break;
    }
  }
}

// The pointer is borrowed from the sprite slots or the row handles, so a rebuild of the view can
// make it stale.
platform::Sprite* SettingsEntrySprite(const Game& game, int n) {
  const ButtonTable& table = ButtonsOf(game.Views, Screen::SettingsScreen);
  if (n < 1 || n > ButtonCount(table)) return nullptr;
  const SettingsRowSprites& rows = game.Views.SettingsRows;
  // A table entry that is not a settings entry counts as having no values and is looked up by its
  // own sprite number.
  const SettingsValues values = IsSettingsEntry(n) ? SettingsEntryOf(n).Values
                                                   : SettingsValues::None;
  if (values == SettingsValues::Languages) {
    if (rows.ShownLanguage < 0 || rows.ShownLanguage >= int(rows.Languages.size()))
      return nullptr;
    const LanguageRowSprites& row = rows.Languages[std::size_t(rows.ShownLanguage)];
    // Languages have no hidden sprite, so a look other than Highlighted shows the normal one.
    return (rows.LanguageLook == RowLook::Highlighted ? row.Highlighted : row.Normal).get();
  }
  if (values == SettingsValues::WindowSizes) {
    if (rows.ShownResolution < 0 || rows.ShownResolution >= kResolutionCount) return nullptr;
    const ResolutionRowSprites& row = rows.Resolution[std::size_t(rows.ShownResolution)];
    switch (rows.ResolutionLook) {
      case RowLook::Normal: return row.Normal.get();
      case RowLook::Highlighted: return row.Highlighted.get();
      case RowLook::Hidden: return row.Hidden.get();
    }
    return nullptr;
  }
  return AssetSprite(game, table.Entries[std::size_t(n)].Sprite);
}

void DrawSettingsEntries(const Game& game) {
  const ButtonTable& table = ButtonsOf(game.Views, Screen::SettingsScreen);
  for (int n = 1; n <= ButtonCount(table); ++n) {
    const ButtonEntry& e = table.Entries[std::size_t(n)];
    // DrawButtonEntries would not do here: it draws by the table's sprite numbers, which the
    // language and window-size entries do not use.
    if (platform::Sprite* sprite = SettingsEntrySprite(game, n))
      platform::ScreenDisplaySprite(*sprite, e.X, e.Y, platform::Blend::Opaque);
  }
}

void DrawSettingsScreen(const Game& game, DrawState&) {
  ShowMenuScene(game);
  const PanelPlace& place = PanelOf(game.Views, Screen::SettingsScreen);
  ShowSprite(game, SettingsPanelSprite, place.X, place.Y, platform::Blend::Opaque);
  DrawSettingsEntries(game);
}
