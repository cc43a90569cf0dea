// The screen of VIEW PUZZLE, shared by the view (view.cpp) and play
// (play.cpp): the rows it has in a window of any height, its key line and
// its word list.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

// The screen row of the first grid row shown.
constexpr int VIEW_GRID_TOP = 3;
// Grid rows per turn of the mouse wheel.
constexpr int VIEW_WHEEL_STEP = 3;

// The grid rows shown at once: rows 3 to two above the bottom.
int view_grid_lines();
// The row under the grid: which rows are shown, the score while playing.
int view_place_row();
// The key line, the last row.
int view_key_row();
// Makes the screen as tall as the window; true when that changed it.
bool view_fit_window();
// Writes text centred on row r.
void view_centred(int r, const char *text);
// The key line: each key in yellow between "<" and ">", its meaning in
// light grey.
void view_keys(std::initializer_list<std::pair<const char *, const char *>> keys);
// The word list in pages; true when the user asked to return to the main
// menu from it.  While playing, found holds the turn of each word of the
// list (play_colour) or -1, and found words are dimmed and ticked.
bool view_word_list(const std::vector<int> &found = {});
