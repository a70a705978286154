// The help screen: its one button, Back, and Escape lead back to the main menu.
#pragma once

#include "flow/screen_row.h"

extern const ScreenRow kHelpScreenRow;
