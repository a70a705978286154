// The settings and language file reader on arbitrary bytes: parse, look up, read integers and
// walk every group and key, as the game does.
#include <cstddef>
#include <cstdint>
#include <span>

#include "shell/prefs_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PrefsFile file = PrefsParse(std::span(data, size));
  for (const char* key : {"Language", "Music", "GameScreen", "Resolution", "Sounds", "MusicVolume"})
    (void)PrefsReadInt(file, "Settings", key, 1);
  (void)PrefsReadText(file, "LANGUAGE FILE", "tLangFileNAME");
  std::size_t total = 0;
  for (const PrefsGroup& g : file.groups)
    for (const PrefsKey& k : g.keys) total += PrefsTrimmed(k.value).size() + k.name.size();
  return total == SIZE_MAX ? 1 : 0;
}
