// Message boxes: a modal box with one OK button, owned by the game's window when one is open,
// or recorded instead of shown (PlatformOptions::recordMessageBoxes).
#pragma once

#include <string>
#include <vector>

namespace platform {

// A modal message box with only an OK button and no icon, owned by the front window.
void ShowMessageBox(const std::string& title, const std::string& text);
// Boxes recorded while recordMessageBoxes is set: title and text of each.
struct RecordedMessageBox {
  std::string title, text;
};
const std::vector<RecordedMessageBox>& RecordedMessageBoxes();
void ClearRecordedMessageBoxes();

}  // namespace platform
