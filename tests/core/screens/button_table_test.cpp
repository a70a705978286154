/*
 * Checks which button of a table a point falls on and which sprite each button shows. Buttons get
 * numbers from 1 upwards in the order they are added, which leaves 0 for a point that hits
 * nothing. The search and the highlight are tried on the same three-button table, whose rectangles
 * touch and overlap on purpose.
 */
#include "screens/button_table.h"

#include <gtest/gtest.h>

namespace {

TEST(HitRule, BorderLinesMiss) {
  // The rectangle of a 1920 x 1080 main-menu button: 830..1090 x 400..470.
  struct Case {
    int x, y;
    bool hit;
  };
  // A hit needs the point strictly inside on all four sides: x from 831 to 1089 and y from 401 to
  // 469.
  const Case cases[] = {
      {830, 430, false},  {831, 430, true},  {1090, 430, false}, {1089, 430, true},
      {900, 400, false},  {900, 401, true},  {900, 470, false},  {900, 469, true},
      {830, 400, false},  {1090, 470, false}, {-1, -1, false},   {831, 401, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointInRect(c.x, c.y, 830, 400, 1090, 470), c.hit) << c.x << ", " << c.y;
  }
}

ButtonTable TwoTouchingButtons() {
  ButtonTable table;
  AddButton(table, 22, 23, 10, 10, 100, 40);  // 10..110 x 10..50
  AddButton(table, 24, 25, 10, 50, 100, 40);  // 10..110 x 50..90, sharing the line y = 50
  AddButton(table, 26, 27, 10, 10, 100, 80);  // overlaps both: never wins over them
  return table;
}

TEST(ButtonTable, FirstHitInIncreasingNumber) {
  ButtonTable table = TwoTouchingButtons();
  EXPECT_EQ(FirstHit(table, 50, 30), 1);
  EXPECT_EQ(FirstHit(table, 50, 70), 2);
  EXPECT_EQ(FirstHit(table, 50, 50), 3);  // on the shared line only the big one holds it
  // x = 10 is the left border of both button 1 and button 3, so neither is hit.
  EXPECT_EQ(FirstHit(table, 10, 30), 0);
  EXPECT_EQ(FirstHit(ButtonTable{}, 50, 30), 0);
}

TEST(ButtonTable, EntryFieldsFollowPositionAndSize) {
  ButtonTable table;
  AddButton(table, 66, 67, 830, 490, 260, 70);
  const ButtonEntry& e = table.Entries[1];
  EXPECT_EQ(e.Sprite, 66);
  EXPECT_EQ(e.Left, 830);
  EXPECT_EQ(e.Top, 490);
  EXPECT_EQ(e.Right, 1090);
  EXPECT_EQ(e.Bottom, 560);
}

TEST(ButtonTable, HighlightShowsAtMostOneEntry) {
  ButtonTable table = TwoTouchingButtons();
  HighlightButton(table, 2);
  EXPECT_EQ(table.Entries[1].Sprite, 22);
  EXPECT_EQ(table.Entries[2].Sprite, 25);
  HighlightButton(table, 1);
  EXPECT_EQ(table.Entries[1].Sprite, 23);
  EXPECT_EQ(table.Entries[2].Sprite, 24);
  // Button 1 is still lit when this loop starts, so a number outside the table has to clear the
  // old highlight, not just be ignored.
  for (int outside : {0, 4, -1}) {
    HighlightButton(table, outside);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(table.Entries[n].Sprite, table.Entries[n].Normal);
  }
}

}  // namespace
