// The credits screen: the credit lines on their panel and Back.
#pragma once

struct DrawState;
struct Game;

void BuildCreditsView(Game& game);
void DrawCreditsScreen(const Game& game, DrawState& draw);

// The credit lines: the y of each line's top on the natural panel, and the text key of a role
// line or the fixed text of a name line.
struct CreditLine {
  int Y;
  const char* Key;   // null for a fixed line
  const char* Text;  // the fixed text
};
extern const CreditLine kCreditLines[17];
