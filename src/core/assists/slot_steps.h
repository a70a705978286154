// A step of the keyboard's highlight among rectangles laid out on a screen (the browser's
// pictures and icons): to the nearest one whose centre lies that way, those in the same row (or
// column) first, so that the highlight never leaves a row for a slot that merely lies closer on
// a slant.
#pragma once

#include <span>

struct SlotRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// From slot `from` one step in (dx, dy), one of them 0 and the other 1 or -1; the first slot
// when `from` is none (-1); `from` itself when nothing lies that way.
int StepSlot(std::span<const SlotRect> slots, int from, int dx, int dy);
