// The parts of the process services that are the same on every system.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "platform/system.h"

namespace platform {
namespace {
PlatformOptions g_options;
}  // namespace

void SetPlatformOptions(const PlatformOptions& options) { g_options = options; }
// Refers to the one shared record, so a reference that is kept shows what a later
// SetPlatformOptions stores.
const PlatformOptions& GetPlatformOptions() { return g_options; }

std::uint64_t ClockMilliseconds() {
  using namespace std::chrono;
  // Counted from the steady clock's own starting point, so values serve for differences and
  // deadlines, not as a date.
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::string LocaleIdentifier(std::string name) {
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

void SleepMilliseconds(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::int64_t SteadyNanoseconds() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

LocalDateTime LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
#ifdef _WIN32
  localtime_s(&parts, &now);
#else
  localtime_r(&now, &parts);
#endif
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

std::string FormatDateTime(const std::string& pattern, const LocalDateTime& when) {
  struct Token {
    const char* text;
    int value;
    int digits;
  };
  const Token tokens[] = {{"%yyyy", when.year, 4}, {"%mm", when.month, 2},
                          {"%dd", when.day, 2},    {"%hh", when.hour, 2},
                          {"%ii", when.minute, 2}, {"%ss", when.second, 2}};
  std::string out;
  // Each pass moves on by a whole token or by one character, and inserted digits are never scanned
  // again. "%hh:%ii" at five past nine gives "09:05".
  for (std::size_t i = 0; i < pattern.size();) {
    bool matched = false;
    for (const Token& t : tokens) {
      std::string_view tv(t.text);
      // Near the end compare sees only what is left, so a cut token such as "%yy" does not match
      // and is copied as it stands.
      if (pattern.compare(i, tv.size(), tv) == 0) {
        char buf[16];
        // The digits are a least width: a longer value is written in full.
        std::snprintf(buf, sizeof buf, "%0*d", t.digits, t.value);
        out += buf;
        i += tv.size();
        matched = true;
        break;
      }
    }
    if (!matched) out += pattern[i++];
  }
  return out;
}

}  // namespace platform
