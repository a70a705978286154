/*
 * Keeps a screen's buttons under numbers that start at 1, so that 0 can mean "no button" both in
 * FirstHit's result and in HighlightButton's argument.
 */
#include "screens/button_table.h"

int ButtonCount(const ButtonTable& table) {
  return table.Entries.empty() ? 0 : static_cast<int>(table.Entries.size()) - 1;
}

int AddButton(ButtonTable& table, int normal, int highlighted, int x, int y, int width,
              int height) {
  // Restores the unused entry 0 if the table was emptied; otherwise the first button would get
  // number 0.
  if (table.Entries.empty()) table.Entries.resize(1);
  ButtonEntry entry;
  entry.Sprite = normal;
  entry.X = x;
  entry.Y = y;
  entry.Left = x;
  entry.Top = y;
  entry.Right = x + width;
  entry.Bottom = y + height;
  entry.Normal = normal;
  entry.Highlighted = highlighted;
  table.Entries.push_back(entry);
  return ButtonCount(table);
}

int FirstHit(const ButtonTable& table, int x, int y) {
  for (int n = 1; n <= ButtonCount(table); ++n) {
    const ButtonEntry& e = table.Entries[n];
    if (PointInRect(x, y, e.Left, e.Top, e.Right, e.Bottom)) return n;
  }
  return 0;
}

void HighlightButton(ButtonTable& table, int n) {
  // Resetting all entries first leaves at most one highlighted, whatever was before.
  for (int i = 1; i <= ButtonCount(table); ++i) table.Entries[i].Sprite = table.Entries[i].Normal;
  if (n >= 1 && n <= ButtonCount(table)) table.Entries[n].Sprite = table.Entries[n].Highlighted;
}
