// The game's texts: lookups in the current language, and the languages enumerated, loaded and
// changed with their log lines.
#pragma once

#include <span>
#include <string>

struct Game;

// The current language's text of a key; empty while no language is loaded.
std::string LookUpText(const Game& game, const std::string& key);
// The text of a message box's key ("tError..."): the current language's, or the game's own
// English when none was loaded (a broken install may have lost its language files, and an empty
// box helps nobody).
std::string MessageText(const Game& game, const std::string& key);
// The keys MessageText knows in English, with their texts.
struct EnglishMessage {
  const char* key;
  const char* text;
};
std::span<const EnglishMessage> EnglishMessages();
// The text of `key` as the views draw it: in capitals by the case rules of the language loaded
// last. The font draws every letter as a capital, but its i without a dot, so a Turkish i must
// become İ before it is drawn. Its "k{...}" spans stay as typed (UpperCaseShown).
std::string ShownText(const Game& game, const std::string& key);

// Start-up: enumerate and log the available languages ("[AVAILABLE LANGUAGES]" and the
// "[STARTING GAME]" header that follows them).
void StartUpEnumerateLanguages(Game& game);
// Start-up: ApplyLanguage of the setting, or of "en_GB" when the setting names no available
// language or its file does not load; the setting then becomes "en_GB".
void StartUpLoadLanguage(Game& game);
// Loads `id` into the text table, logs "Load language (id):" OK or FAILED and recomputes
// LanguageIndex. A failure keeps the previous texts; it is never fatal.
bool ApplyLanguage(Game& game, const std::string& id);
