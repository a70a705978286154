// The log's operating-system codes, from the version numbers Windows reports.
#include "platform/system.h"

namespace platform {

int OsCodeForVersion(const OsVersion& v) {
  const int kOther = 200;
  if (!v.known) return kOther;
  if (!v.ntFamily) {
    if (v.major != 4) return kOther;
    switch (v.minor) {
      case 0: return 10;   // 95
      case 10: return 30;  // 98
      case 90: return 40;  // ME
      default: return kOther;
    }
  }
  if (v.major == 3) return 5;
  if (v.major == 4) return 20;
  if (v.major == 10 && v.minor == 0) return v.build >= 22000 ? 120 : 110;
  struct Row {
    int major, minor, workstation, server;
  };
  // 5.2 on a workstation is the 64-bit XP.
  const Row rows[] = {{5, 0, 50, 50},  {5, 1, 60, 60},  {5, 2, 60, 65},   {6, 0, 70, 75},
                      {6, 1, 80, 85},  {6, 2, 90, 95},  {6, 3, 100, 105}};
  for (const Row& r : rows) {
    if (r.major == v.major && r.minor == v.minor) return v.workstation ? r.workstation : r.server;
  }
  return kOther;
}

}  // namespace platform
