/*
 * Fills the list of puzzle sets, prepares the line shown when that list is empty, and draws the
 * browser from both. Discovery supplies the current set, whose flags and pictures drawing reads;
 * the no-sets line is built ahead as a sprite with its place, so drawing only displays it. Icons
 * and thumbnails are placed by the layout's hit table, which keeps what is seen and what is
 * clicked together.
 */
#include "screens/browser_view.h"

#include <algorithm>

#include "assets/assets.h"
#include "assists/assists.h"
#include "localisation/texts.h"
#include "platform/screen.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/set_discovery.h"
#include "screens/colours.h"
#include "screens/text_drawing.h"
#include "screens/thumbnail_cache.h"
#include "shell/game.h"

namespace {

// Takes null for a picture that could not be made and draws nothing, so callers need no test of
// their own.
void Show(platform::Sprite* sprite, int x, int y, platform::Blend blend) {
  if (sprite) platform::ScreenDisplaySprite(*sprite, x, y, blend);
}

void ShowAt(const Game& game, int number, const BrowserHitEntry& entry) {
  Show(AssetSprite(game, number), entry.Left, entry.Top, platform::Blend::Alpha);
}

}  // namespace

void DrawBrowser(const Game& game, DrawState& draw) {
  using platform::Blend;
  const Layout& layout = game.Layout;
  const BrowserHitEntry* table = layout.BrowserHitTable;
  platform::ScreenClear(PanelBlue);
  const PuzzleSet* set = CurrentSet(game.PuzzleSetList);
  const SetPictures* pictures = ShownSetPictures(game, draw.Thumbnails);
  if (pictures) Show(pictures->Title.get(), layout.TitleBarX, layout.TitleBarY, Blend::Alpha);
  ShowAt(game, game.Views.HomeIcon, table[kBrowserHome]);
  if (!set) {
    // Nothing to pick: the line says where sets go and what makes them.
    const PanelPlace& place = game.Views.NoSetsPlace;
    Show(game.Views.NoSetsLine.get(), place.X, place.Y, Blend::Opaque);
    return;
  }
  ShowAt(game, game.Views.LeftIcon, table[kBrowserLeft]);
  ShowAt(game, game.Views.RightIcon, table[kBrowserRight]);
  platform::Sprite* trophy = AssetSprite(game, TrophySprite);
  platform::Sprite* saved = AssetSprite(game, ReturnSprite);
  for (int i = 0; i < kSetPictureCount; ++i) {
    // One index serves the hit table, the pictures and the progress flags, so the table's first
    // kSetPictureCount entries must be the thumbnails in set order.
    const BrowserHitEntry& cell = table[i];
    Show(pictures->Thumbnail[i].get(), cell.Left, cell.Top, Blend::Opaque);
    if (set->Solved[i] == 1) Show(trophy, cell.TrophyX, cell.TrophyY, Blend::Alpha);
    if (set->InProgress[i] == 1) Show(saved, cell.ReturnX, cell.ReturnY, Blend::Alpha);
  }
  DrawBrowserAssists(game, draw.Marks);
}

void DiscoverPuzzleSets(Game& game) {
  PuzzleSetList& list = game.PuzzleSetList;
  list.Sets.clear();
  // Kept before the first Discover, which sees only part of the list: with 5 sets in GameDir and 3
  // more in UserDir, index 6 has to survive until the second call.
  const int current = list.CurrentSetIndex;
  Discover(list, game.GameDir, game.SaveTo);
  if (!game.UserDir.empty() && game.SaveTo == game.UserDir) {
    list.CurrentSetIndex = current;  // lowered to the whole list's end, not the first folder's
    Discover(list, game.UserDir, game.SaveTo);
  }
}

ScreenRect NoSetsLineRect(const Layout& layout, int screenWidth, int naturalWidth,
                          int naturalHeight) {
  ScreenRect rect;
  if (naturalWidth <= 0 || naturalHeight <= 0) return rect;
  // For example, 1200 x 80 natural pixels at TitleBarHeight 50 give 600 x 40. On a screen 640 wide
  // with icons of 64, widest is 512, so the line becomes 512 x 34.
  long long width = static_cast<long long>(naturalWidth) * layout.TitleBarHeight / 100;
  long long height = static_cast<long long>(naturalHeight) * layout.TitleBarHeight / 100;
  const long long widest = std::max(1, screenWidth - 2 * layout.IconSize);
  if (width > widest) {
    // The height is scaled first, while width still holds the value before narrowing.
    height = height * widest / width;
    width = widest;
  }
  rect.Width = static_cast<int>(width);
  rect.Height = static_cast<int>(height);
  rect.X = layout.CenterX - rect.Width / 2;
  rect.Y = layout.CenterY - rect.Height / 2;
  return rect;
}

std::string NoSetsText(const Game& game) {
  std::string text = ShownText(game, "tBrowserNOSETS");
  std::string folder = game.SaveTo.empty() ? game.GameDir : game.SaveTo;
  // One trailing separator is dropped, but a folder that is just "/" is kept, as it would
  // otherwise become empty.
  if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  const std::string placeholder = "%FOLDER%";
  const std::size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), folder);
  return text;
}

void BuildBrowserView(Game& game) {
  Views& views = game.Views;
  // Dropped first, so that an early return below leaves no line with the former text; drawing then
  // skips the null sprite.
  views.NoSetsLine.reset();
  const platform::Font* font = AssetFont(game, SetTitleFont);
  const std::string text = NoSetsText(game);
  const platform::TextSize size = TextSizeOf(font, text);
  if (size.width <= 0 || size.height <= 0) return;
  // The text is drawn lower by its rise and the sprite is taller by as much: a rise of 4 and a
  // text height of 40 need 44 rows.
  const int rise = platform::TextRise(*font, text);
  const int height = rise + size.height;
  views.NoSetsLine = platform::SpriteCreate(size.width, height);
  if (!views.NoSetsLine) return;
  platform::SpriteFillRect(*views.NoSetsLine, 0, 0, size.width, height, PanelBlue);
  DrawText(*views.NoSetsLine, font, text, 0, rise, White, PanelBlue);
  const ScreenRect rect = NoSetsLineRect(game.Layout, game.ScreenWidth, size.width, height);
  platform::SpriteSetDisplaySize(*views.NoSetsLine, rect.Width, rect.Height);
  views.NoSetsPlace = {rect.X, rect.Y};
}
