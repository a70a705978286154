#include "platform/logo_key.h"

namespace platform {

// Only Windows gives the logo key a meaning the game must keep from the player mid-game; on
// the other desktops its shortcuts belong to the window manager and are left alone.
void LogoKeyBlock(bool) {}

}  // namespace platform
