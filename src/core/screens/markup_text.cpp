/*
 * Draws text word by word with wrapping, where n{K} moves down K lines and c{...} switches to the
 * accent colour. Each word is measured without its markup, placed, then drawn in up to three parts
 * around the braces, with x taken from what the canvas returns.
 */
#include "screens/markup_text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Consecutive blanks give empty words, each later drawn as one space, so extra spacing survives.
std::vector<std::string_view> SplitAtBlanks(std::string_view text) {
  std::vector<std::string_view> words;
  size_t start = 0;
  for (;;) {
    size_t blank = text.find(' ', start);
    if (blank == std::string_view::npos) {
      words.push_back(text.substr(start));
      return words;
    }
    words.push_back(text.substr(start, blank - start));
    start = blank + 1;
  }
}

// Not a number reads as 0; the value is capped so that K x line height cannot overflow.
std::int64_t LineCount(std::string_view digits) {
  bool negative = false;
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return 0;
  std::int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    // Digits stop counting once the value reaches a million, so it never exceeds 9,999,999.
    if (value < 1'000'000) value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// Where a position is computed: n{-999999} a thousand times over must not carry y to the edge
// of the int's range, where the drawing's own arithmetic would overflow.
int ClampPosition(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, -kMarkupPositionLimit,
                                                   kMarkupPositionLimit));
}

// Gives the text as it will appear, for measuring only: "c{Hi}!" becomes "Hi!".
std::string PlainWord(std::string_view word) {
  std::string plain;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] == 'c' && i + 1 < word.size() && word[i + 1] == '{') {
      ++i;
      continue;
    }
    plain += word[i];
  }
  std::string result;
  for (char c : plain)
    if (c != '}') result += c;
  return result;
}

bool IsLineCommand(std::string_view word) {
  return word.size() >= 3 && word.substr(0, 2) == "n{" && word.back() == '}';
}

}  // namespace

int DrawMarkupText(const MarkupCanvas& canvas, int left, int top, int rightLimit, int lineHeight,
                   std::string_view text, platform::Rgb normal, platform::Rgb accent) {
  if (text.empty()) return top;
  platform::Rgb front = normal;
  int x = ClampPosition(left);
  int y = ClampPosition(top);
  auto draw = [&](std::string_view part) {
    if (part.empty()) return;
    x = ClampPosition(canvas.Draw(std::string(part), x, y, front));
  };

  for (std::string_view word : SplitAtBlanks(text)) {
    if (IsLineCommand(word)) {
      // Cuts off "n{" and "}": with n{2} and a line height of 20, y grows by 40. A negative number
      // moves up.
      y = ClampPosition(y + LineCount(word.substr(2, word.size() - 3)) * lineHeight);
      x = ClampPosition(left);
      continue;
    }
    // The width leaves out the space drawn after the word, so that space alone never forces a
    // wrap.
    if (std::int64_t(x) + canvas.Width(PlainWord(word)) > rightLimit) {
      x = ClampPosition(left);
      y = ClampPosition(std::int64_t(y) + lineHeight);
    }
    size_t open = word.find("c{");
    if (open != std::string_view::npos) {
      draw(word.substr(0, open));
      // The accent stays on across the following words until one contains '}', since `front`
      // outlives the loop's turn.
      front = accent;
      word.remove_prefix(open + 2);
    }
    // Searched only after "c{" was removed, so `close` counts from the start of what is still to
    // be drawn.
    size_t close = word.find('}');
    if (close == std::string_view::npos) {
      draw(std::string(word) + " ");
    } else if (close + 1 == word.size()) {
      draw(std::string(word.substr(0, close)) + " ");
      front = normal;
    } else {
      draw(word.substr(0, close));
      front = normal;
      draw(std::string(word.substr(close + 1)) + " ");
    }
  }
  // This is the top of the last line, not the position below it.
  return y;
}
