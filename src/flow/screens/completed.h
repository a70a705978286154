// The completed picture with its confetti and results: a click anywhere, Enter, Space and
// Escape lead back to the main menu, silently.
#pragma once

#include "flow/screen_row.h"

extern const ScreenRow kCompletedRow;
