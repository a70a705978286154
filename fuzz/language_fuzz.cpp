// A language archive of arbitrary bytes beside the program: enumerated as start-up does, then
// every language it lists loaded into a text table.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "localisation/language.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path =
      platform::TempFolder() + "fuzz-" + std::to_string(::getpid()) + ".languages";
  if (!platform::WriteWholeFile(path, std::span(data, size))) return 0;
  Languages languages;
  EnumerateLanguages(languages, path);
  for (const LanguageInfo& info : languages.LanguageList) {
    TextTable table;
    if (LoadLanguage(table, path, info.Id) && LookUpText(table, "tLangFileNAME") != info.Name)
      __builtin_trap();  // the name listed is the name the loaded file gives
  }
  TextTable untouched{{"k", "v"}};
  if (!LoadLanguage(untouched, path, "no_SUCH") && untouched.size() != 1) __builtin_trap();
  return 0;
}
