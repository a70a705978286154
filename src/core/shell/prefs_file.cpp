/*
 * Turns the bytes of a settings or language file into groups of names and values, answers lookups
 * in them and builds the bytes of a new file. PrefsLoad reads the file and passes it to
 * PrefsParse, which brings the text to UTF-8, cuts it into lines and lets ParseLine add each to
 * the group opened last. PrefsReadInt builds on PrefsReadText, which builds on PrefsFindGroup.
 * Trailing blanks survive parsing and are removed on lookup.
 */
#include "shell/prefs_file.h"

#include <climits>

#include "platform/files.h"

namespace {

// A settings or language file has no business being larger than this.
constexpr std::size_t kMaxPrefsBytes = 64u << 20;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

bool SameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Code points below 0x80 stay one byte, the rest become two: 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9
// (0x80 | 0x29).
std::string Latin1ToUtf8(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::uint8_t b : bytes) {
    if (b < 0x80) {
      out += char(b);
    } else {
      out += char(0xC0 | (b >> 6));
      out += char(0x80 | (b & 0x3F));
    }
  }
  return out;
}

// Leading blanks are dropped first, so an indented comment, group or key line is still recognised.
// The text is split at the first '=', so "a = b=c" gives the key "a" and the value "b=c".
void ParseLine(std::string_view line, PrefsFile& file) {
  std::size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  line.remove_prefix(start);
  if (line.empty() || line.front() == ';') return;
  if (line.front() == '[') {
    std::size_t close = line.find(']', 1);
    // Without a closing bracket the rest of the line is the name: "[Abc" and "[Abc]" both open the
    // group "Abc".
    std::string_view name = line.substr(1, close == std::string_view::npos ? line.npos : close - 1);
    file.groups.push_back({std::string(name), {}});
    return;
  }
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return;  // not a key line
  std::string_view key = line.substr(0, eq);
  while (!key.empty() && IsBlank(key.back())) key.remove_suffix(1);
  std::string_view value = line.substr(eq + 1);
  while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
  // A key line may come before any group line, and back() needs a group to exist.
  if (file.groups.empty()) file.groups.push_back({std::string(), {}});
  file.groups.back().keys.push_back({std::string(key), std::string(value)});
}

}  // namespace

PrefsFile PrefsParse(std::span<const std::uint8_t> bytes) {
  std::string text;
  // The byte-order mark decides the encoding: with it the rest is taken as UTF-8 unchanged,
  // without it each byte is read as one Latin-1 character.
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    text.assign(bytes.begin() + 3, bytes.end());
  } else {
    text = Latin1ToUtf8(bytes);
  }
  PrefsFile file;
  std::string_view rest(text);
  while (!rest.empty()) {
    std::size_t end = rest.find_first_of("\r\n");
    ParseLine(rest.substr(0, end), file);
    if (end == std::string_view::npos) break;
    std::size_t next = end + 1;
    // CR LF is one line break, while a lone CR or a lone LF ends a line too.
    if (rest[end] == '\r' && next < rest.size() && rest[next] == '\n') ++next;
    rest.remove_prefix(next);
  }
  return file;
}

std::optional<PrefsFile> PrefsLoad(const std::string& path) {
  auto bytes = platform::ReadWholeFile(path, kMaxPrefsBytes);
  if (!bytes) return std::nullopt;
  return PrefsParse(*bytes);
}

// The pointer leads into file.groups, so it holds only while the file lives and its groups are not
// changed.
const PrefsGroup* PrefsFindGroup(const PrefsFile& file, const std::string& group) {
  for (const PrefsGroup& g : file.groups) {
    if (SameNoCase(g.name, group)) return &g;
  }
  return nullptr;
}

std::string PrefsTrimmed(const std::string& value) {
  std::size_t end = value.size();
  while (end > 0 && IsBlank(value[end - 1])) --end;
  return value.substr(0, end);
}

std::optional<std::string> PrefsReadText(const PrefsFile& file, const std::string& group,
                                         const std::string& key) {
  const PrefsGroup* g = PrefsFindGroup(file, group);
  if (!g) return std::nullopt;
  for (const PrefsKey& k : g->keys)
    if (SameNoCase(k.name, key)) return PrefsTrimmed(k.value);
  return std::nullopt;
}

// Reads an optional sign and then digits up to the first other character: "-12ab" gives -12, "-"
// gives 0. The running value stops at INT_MAX + 1, not INT_MAX, so that -2147483648 can still be
// reached; the positive side is cut to INT_MAX at the end.
int PrefsLeadingInt(const std::string& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
  long long n = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    n = n * 10 + (value[i] - '0');
    if (n > 1LL + INT_MAX) n = 1LL + INT_MAX;  // saturate: twenty digits must not overflow
  }
  if (negative) n = -n;
  if (n > INT_MAX) n = INT_MAX;
  if (n < INT_MIN) n = INT_MIN;
  return static_cast<int>(n);
}

int PrefsReadInt(const PrefsFile& file, const std::string& group, const std::string& key,
                 int fallback) {
  auto text = PrefsReadText(file, group, key);
  return text ? PrefsLeadingInt(*text) : fallback;
}

std::vector<std::uint8_t> PrefsWrite(const std::string& comment, const std::string& group,
                                     const std::vector<std::pair<std::string, std::string>>& keys) {
  // The leading mark makes PrefsParse read the file back as UTF-8. Nothing is escaped, so a line
  // break inside a value would split it into two lines on reading.
  std::string text = "\xEF\xBB\xBF\r\n; " + comment + "\r\n[" + group + "]\r\n";
  for (const auto& [name, value] : keys) text += name + " = " + value + "\r\n";
  return std::vector<std::uint8_t>(text.begin(), text.end());
}
