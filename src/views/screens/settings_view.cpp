#include "screens/settings_view.h"

#include <cstdint>

#include "assets/assets.h"
#include "localisation/language.h"
#include "localisation/texts.h"
#include "localisation/utf8.h"
#include "platform/screen.h"
#include "screens/colours.h"
#include "screens/text_drawing.h"
#include "screens/view_building.h"
#include "shell/game.h"

namespace {

constexpr int kEntryCount = 7;

struct FixedRow {
  int Number;  // the normal look; the highlighted look is the next number
  const char* Label;
  const char* Value;
};
constexpr FixedRow kFixedRows[] = {
    {MusicOnRow, "tSettingsMUSIC", "tSettingsON"},
    {MusicOffRow, "tSettingsMUSIC", "tSettingsOFF"},
    {SoundsOnRow, "tSettingsSOUNDFX", "tSettingsON"},
    {SoundsOffRow, "tSettingsSOUNDFX", "tSettingsOFF"},
    {WindowedRow, "tSettingsSCREENMODE", "tSettingsWINDOWED"},
    {FullscreenRow, "tSettingsSCREENMODE", "tSettingsFULLSCREEN"},
    {BorderlessRow, "tSettingsSCREENMODE", "tSettingsBORDERLESS"},
};
// The screen-mode row's normal sprite by GameScreen: fullscreen, windowed, borderless.
constexpr int kModeRows[kDisplayModeCount] = {FullscreenRow, WindowedRow, BorderlessRow};
// The rows' tops on the natural panel, 860 units high.
constexpr int kRowTops[5] = {160, 240, 320, 400, 480};

// A row's display width and height (its hit height); the sprite shows the whole strip, a few
// pixels more than the hit height.
struct RowSize {
  int Width = 0, Height = 0;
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
  platform::SpriteFillRect(*row, 0, 0, kRowStripWidth, kRowStripHeight, colours.Back);
  DrawText(*row, font, label, 0, kRowTextTop, colours.Front, colours.Back);
  DrawText(*row, font, value, kRowStripWidth - TextSizeOf(font, value).width, kRowTextTop,
           colours.Front, colours.Back);
  platform::SpriteSetDisplaySize(*row, size.Width, size.DisplayHeight());
  return row;
}

void MakeFixedRows(Game& game, RowSize size) {
  for (const FixedRow& row : kFixedRows) {
    const std::string label = ShownText(game, row.Label);
    const std::string value = ShownText(game, row.Value);
    SetAssetSprite(game, row.Number, MakeRow(game, label, value, RowLook::Normal, size));
    SetAssetSprite(game, row.Number + 1, MakeRow(game, label, value, RowLook::Highlighted, size));
  }
}

void MakeResolutionRows(Game& game, RowSize size) {
  const std::string label = ShownText(game, "tSettingsRESOLUTION");
  for (int i = 0; i < kResolutionCount; ++i) {
    ResolutionRowSprites& rows = game.Views.SettingsRows.Resolution[std::size_t(i)];
    rows.Normal = MakeRow(game, label, ResolutionTable[i], RowLook::Normal, size);
    rows.Highlighted = MakeRow(game, label, ResolutionTable[i], RowLook::Highlighted, size);
    rows.Hidden = MakeRow(game, label, ResolutionTable[i], RowLook::Hidden, size);
  }
}

void MakeLanguageRows(Game& game, RowSize size) {
  std::vector<LanguageRowSprites>& rows = game.Views.SettingsRows.Languages;
  rows.clear();
  const std::string label = ShownText(game, "tSettingsLANGUAGE");
  for (const LanguageInfo& language : game.Languages.LanguageList) {
    // Each name in capitals as its own language writes them.
    const std::string name = UpperCaseUtf8(language.Name, CaseRulesOf(language.Id));
    rows.push_back({MakeRow(game, label, name, RowLook::Normal, size),
                    MakeRow(game, label, name, RowLook::Highlighted, size)});
  }
}

ButtonEntry Entry(int sprite, int x, int y, int right, int bottom) {
  ButtonEntry e;
  e.Sprite = sprite;
  e.X = e.Left = x;
  e.Y = e.Top = y;
  e.Right = right;
  e.Bottom = bottom;
  return e;
}

void FillTable(Game& game, PanelPlace panel, int width, int height, RowSize row) {
  const Layout& layout = game.Layout;
  ButtonTable& table = game.Views.Settings;
  table = ButtonTable{};
  static const int kFirstSprites[5] = {0, MusicOnRow, SoundsOnRow, WindowedRow, 0};
  const int rowLeft = panel.X + width * 40 / 1280;
  const int rowRight = panel.X + width * 1240 / 1280;
  for (int i = 0; i < 5; ++i) {
    const int top = panel.Y + height * kRowTops[i] / 860;
    table.Entries.push_back(Entry(kFirstSprites[i], rowLeft, top, rowRight, top + row.Height));
  }
  const int buttonTop = panel.Y + height * 680 / 860;
  const int inset = layout.ButtonWidth * 40 / 1280;
  const struct {
    int sprite, left;
  } buttons[2] = {{SettingsOkButton, panel.X + inset},
                  {SettingsCancelButton, panel.X + width - layout.ButtonWidth - inset}};
  for (const auto& b : buttons) {
    table.Entries.push_back(Entry(b.sprite, b.left, buttonTop, b.left + layout.ButtonWidth,
                                  buttonTop + layout.ButtonHeight));
  }
  SettingsRowSprites& rows = game.Views.SettingsRows;
  rows.ShownLanguage = rows.Languages.empty() ? -1 : 0;
  rows.LanguageLook = RowLook::Normal;
  rows.ShownResolution = -1;
}

bool CursorOnARow(const Game& game) {
  const int cursor = game.Languages.LanguageIndex;
  return cursor >= 0 && cursor < int(game.Views.SettingsRows.Languages.size());
}

}  // namespace

void BuildSettingsView(Game& game) {
  platform::Sprite* panel = RemakePanel(game, SettingsPanelSprite, SettingsTemplate,
                                        "tSettingsTITLE");
  const platform::Sprite* mainPanel = AssetSprite(game, MainMenuPanelSprite);
  const int menuWidth = mainPanel ? platform::SpriteDisplayWidth(*mainPanel) : 0;
  const int width = 2 * menuWidth;
  int height = 0;
  if (panel && platform::SpriteWidth(*panel) > 0) {
    height = int(std::int64_t(width) * platform::SpriteHeight(*panel) /
                 platform::SpriteWidth(*panel));
    platform::SpriteSetDisplaySize(*panel, width, height);
  }
  PanelPlace& place = game.Views.SettingsPanel;
  place = {game.Layout.CenterX - width / 2, game.Layout.MenuCenterY - height / 2};

  RowSize row;
  row.Width = 2 * menuWidth * kRowStripWidth / 1280;
  row.Height = row.Width * 60 / kRowStripWidth;
  MakeFixedRows(game, row);
  MakeResolutionRows(game, row);
  MakeLanguageRows(game, row);
  MakeButtonPair(game, SettingsOkButton, SettingsOkButton + 1, "tSettingsOK");
  MakeButtonPair(game, SettingsCancelButton, SettingsCancelButton + 1, "tSettingsCANCEL");
  FillTable(game, place, width, height, row);
}

void ShowSettings(Game& game, int n) {
  ButtonTable& table = game.Views.Settings;
  if (ButtonCount(table) < kEntryCount) return;  // not built
  std::vector<ButtonEntry>& e = table.Entries;
  SettingsRowSprites& rows = game.Views.SettingsRows;
  const Settings& copy = game.EditedSettings;
  const bool modeKnown = copy.GameScreen >= 0 && copy.GameScreen < kDisplayModeCount;

  rows.ShownLanguage = CursorOnARow(game) ? game.Languages.LanguageIndex : -1;
  rows.LanguageLook = n == 1 ? RowLook::Highlighted : RowLook::Normal;
  e[2].Sprite = (copy.Music == 1 ? MusicOnRow : MusicOffRow) + (n == 2);
  e[3].Sprite = (copy.Sounds == 1 ? SoundsOnRow : SoundsOffRow) + (n == 3);
  if (modeKnown) e[4].Sprite = kModeRows[copy.GameScreen] + (n == 4);
  rows.ShownResolution = ValidResolution(copy.Resolution);
  rows.ResolutionLook = n == 5 ? RowLook::Highlighted : RowLook::Normal;
  e[6].Sprite = SettingsOkButton + (n == 6);
  e[7].Sprite = SettingsCancelButton + (n == 7);
  if (copy.GameScreen != WindowedMode) rows.ResolutionLook = RowLook::Hidden;
}

platform::Sprite* SettingsEntrySprite(const Game& game, int n) {
  const ButtonTable& table = game.Views.Settings;
  if (n < 1 || n > ButtonCount(table)) return nullptr;
  const SettingsRowSprites& rows = game.Views.SettingsRows;
  if (n == 1) {
    if (rows.ShownLanguage < 0 || rows.ShownLanguage >= int(rows.Languages.size()))
      return nullptr;
    const LanguageRowSprites& row = rows.Languages[std::size_t(rows.ShownLanguage)];
    return (rows.LanguageLook == RowLook::Highlighted ? row.Highlighted : row.Normal).get();
  }
  if (n == 5) {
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
  const ButtonTable& table = game.Views.Settings;
  for (int n = 1; n <= ButtonCount(table); ++n) {
    const ButtonEntry& e = table.Entries[std::size_t(n)];
    if (platform::Sprite* sprite = SettingsEntrySprite(game, n))
      platform::ScreenDisplaySprite(*sprite, e.X, e.Y, platform::Blend::Opaque);
  }
}
