/*
 * Looks texts up by key in the table of the loaded language and changes that table together with
 * its case rules. Start-up must enumerate first, because StartUpLoadLanguage checks the setting
 * against that list; ApplyLanguage then does each load. Views draw ShownText, while MessageText
 * has English wording of its own to fall back on.
 */
#include "localisation/texts.h"

#include "localisation/language.h"
#include "shell/game.h"

namespace {

constexpr const char* kFallbackLanguage = "en_GB";

// As en_GB.language words them.
const EnglishMessage kEnglishMessages[] = {
    {"tErrorERROR", "Error"},
    {"tErrorSUBSYSTEM", "A part of the system that the game needs could not be started."},
    {"tErrorSCREEN", "The screen could not be opened in the chosen mode."},
    {"tErrorASSET", "A file of the game is missing or damaged. Please install Pictaro! again."},
    {"tErrorNOSAVING",
     "Nothing can be saved this time: there is no home folder, and the game's own folder "
     "cannot be written."},
};

}  // namespace

std::span<const EnglishMessage> EnglishMessages() { return kEnglishMessages; }

std::string LookUpText(const Game& game, const std::string& key) {
  return LookUpText(game.TextTable, key);
}

// Falls back whenever the lookup is empty, so also for a single key that the loaded language
// lacks. A key in neither place gives an empty string.
std::string MessageText(const Game& game, const std::string& key) {
  std::string text = LookUpText(game, key);
  if (!text.empty()) return text;
  for (const EnglishMessage& message : kEnglishMessages)
    if (key == message.key) return message.text;
  return text;
}

std::string ShownText(const Game& game, const std::string& key) {
  return UpperCaseShown(LookUpText(game, key), game.Languages.Case);
}

void StartUpEnumerateLanguages(Game& game) {
  EnumerateLanguages(game.Languages, LanguageArchivePath(game.GameDir));
  LogLine(game.Log, "");
  LogLine(game.Log, "[AVAILABLE LANGUAGES]");
  for (const LanguageInfo& info : game.Languages.LanguageList) {
    LogEntry(game.Log, "Language:", info.Name);
  }
  LogLine(game.Log, "");
  LogLine(game.Log, "[STARTING GAME]");
}

void StartUpLoadLanguage(Game& game) {
  if (!LanguageAvailable(game.Languages, game.Settings.Language))
    game.Settings.Language = kFallbackLanguage;
  // Ends after a success, and also when the fallback itself failed, since another try would only
  // load the same language again.
  if (ApplyLanguage(game, game.Settings.Language) ||
      game.Settings.Language == kFallbackLanguage)
    return;
  // A listed language that does not load (changed since it was listed) would leave every text
  // empty: British English stands in, as for a language that is not there.
  game.Settings.Language = kFallbackLanguage;
  ApplyLanguage(game, game.Settings.Language);
}

bool ApplyLanguage(Game& game, const std::string& id) {
  bool ok = LoadLanguage(game.TextTable, LanguageArchivePath(game.GameDir), id);
  LogOk(game.Log, "Load language (" + id + "):", ok);
  // Changed only with the table: after a failure the previous texts stay, and they need the case
  // rules of their own language.
  if (ok) game.Languages.Case = CaseRulesOf(id);
  game.Languages.LanguageIndex = IndexOfLanguage(game.Languages, id);
  return ok;
}
