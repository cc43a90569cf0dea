// The filler of the puzzle grid: random letters in the cells no word uses,
// checked so that they spell no listed word a second time and no rude word.
#pragma once

#include "state/state.h"

// Redraw rounds a fill may take before it is left as it is.
constexpr int FILL_ROUNDS = 100;

// A grid being filled, [column][row] from 1 as plot: each cell's letter and
// whether it is filler; and the foreign letters the filler draws, with
// their counts among the word cells.
struct FillGrid {
    int cols = 0, rows = 0;
    unsigned char letter[GRID_X][GRID_Y];
    bool filler[GRID_X][GRID_Y];
    int word_cells = 0;
    int foreign_count = 0; // foreign letters among the word cells
    int foreigns = 0;      // letters of the set
    unsigned char foreign[8];
    int foreign_cells[8];
};

// What a filled grid spells that it should not, in runs of 3 or more cells
// in any of the 8 directions; each run counted once, whichever way it reads.
struct FillFindings {
    int filler_answers = 0; // a listed word again, through a filler cell
    int word_answers = 0;   // a listed word again, of word cells alone
    int filler_rude = 0;    // a rude word through a filler cell
    int word_rude = 0;      // a rude word of word cells alone, across words
    int inner_rude = 0;     // a rude word inside a listed word (GLASS)
};

// Takes the trimmed grid of plot (hr x vt): its word letters, every empty
// cell filler; and the rates of char_set's foreign letters among them.
void fill_begin(FillGrid &g);
// Draws the filler letters of row y, one draw each, left to right.
void fill_draw_row(FillGrid &g, int y);
// Redraws the filler cells of every run that spells a listed word of
// w[1..i] or a word of the obscenity list of English or of char_set's
// language, until no run does or FILL_ROUNDS rounds are spent; returns the
// rounds spent.  A clean grid draws nothing and stays as it is.
int fill_mend(FillGrid &g);
// The findings of g against w[1..i] and the lists of char_set.
FillFindings fill_findings(const FillGrid &g);
// The grid of the puzzle lines: pln's letters, filler where plot is empty.
void fill_from_puzzle(FillGrid &g);
