// The intro: the splash held still (Splash), then slid away (SplashSlide) to the main menu.
#pragma once

#include "flow/screen_row.h"

extern const ScreenRow kSplashRow;
extern const ScreenRow kSplashSlideRow;
