// A step of the keyboard's highlight among rectangles laid out on a screen (the browser's
// pictures and icons): to the nearest one whose centre lies that way, within 45 degrees of the
// arrow when one does, nearness to the arrow's line counting for more than distance along it.
#pragma once

#include <span>

struct SlotRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// From slot `from` one step in (dx, dy); the first slot when `from` is none (-1); `from`
// itself when nothing lies that way.
int StepSlot(std::span<const SlotRect> slots, int from, int dx, int dy);
