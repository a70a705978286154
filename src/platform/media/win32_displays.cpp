// Windows side of the count of displays: the display devices attached to the desktop.
#define NOMINMAX
#include <windows.h>

#include <cstring>

#include "platform/screen.h"

namespace platform {

int CountDisplays() {
  int count = 0;
  DISPLAY_DEVICEW device;
  for (DWORD i = 0;; ++i) {
    std::memset(&device, 0, sizeof device);
    device.cb = sizeof device;
    if (!::EnumDisplayDevicesW(nullptr, i, &device, 0)) break;
    if (device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP) ++count;
  }
  return count;
}

}  // namespace platform
