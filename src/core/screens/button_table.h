// Button tables: per screen, the entries (the sprite shown, its place and its hit rectangle) and
// each entry's pair of sprites, normal and highlighted. Entry 0 is never used.
#pragma once

#include <vector>

struct ButtonEntry {
  int Sprite = 0;  // number of the variant currently displayed
  int X = 0, Y = 0;
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Normal = 0, Highlighted = 0;  // the entry's pair
};

struct ButtonTable {
  std::vector<ButtonEntry> Entries = std::vector<ButtonEntry>(1);  // [0] unused
};

// The hit rule shared by buttons, browser cells and board cells: the border lines miss.
constexpr bool PointInRect(int x, int y, int left, int top, int right, int bottom) {
  return left < x && x < right && top < y && y < bottom;
}

int ButtonCount(const ButtonTable& table);
// A button at (x, y) of the given display size showing its normal sprite; its number.
int AddButton(ButtonTable& table, int normal, int highlighted, int x, int y, int width,
              int height);
// The first entry, in increasing number, that contains (x, y); 0 for none.
int FirstHit(const ButtonTable& table, int x, int y);
// Every entry back on its normal sprite, then entry n (0: none) on its highlighted one.
void HighlightButton(ButtonTable& table, int n);
