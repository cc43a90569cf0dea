// Screens shared by every area: the menu hints, the no-puzzle notice and
// the settings banner.
#pragma once

// ---------------------------------------------------------------- screens.cpp

// The hint lines under a menu (rows 17 and 18).
void mouse_show();
// The notice that there is no puzzle to work on, until a key.
void no_puz();
// The settings banner on rows 21 to 25.
void show_settings();
// Two texts in two colours at the cursor.
void two_colors(const char *str1, const char *str2, int color1, int color2);
