// The Windows logo key does nothing while the game reads the keyboard, without grabbing the
// keyboard: Alt+Tab and every other system key still work.
#pragma once

namespace platform {

// On while the game's window is active, off as soon as it is not (the hook's thread then
// sleeps, and other programs' keys must not wait for it). Repeated calls are free.
void LogoKeyBlock(bool block);

}  // namespace platform
