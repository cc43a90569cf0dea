// Puzzle assembly: the empty edges of the grid trimmed away, the solution
// drawn, and the puzzle lines built with random filler letters that spell
// no listed word a second time and no rude word.
#include <cstring>

#include "engine/engine.h"
#include "engine/fill.h"
#include "engine/puzzle.h"
#include "platform/console.h"
#include "state/state.h"

using namespace state;

namespace
{

// True when column x holds a letter in rows 1..vt.
bool assemble_column_used(int x)
{
    for (int y = 1; y <= vt; ++y)
        if (plot[x][y])
            return true;
    return false;
}

// True when row y holds a letter in columns 1..hr.
bool assemble_row_used(int y)
{
    for (int x = 1; x <= hr; ++x)
        if (plot[x][y])
            return true;
    return false;
}

// Moves columns 1..hr (rows 1..vt) one place left; column 1 goes to 0.
void assemble_shift_left()
{
    for (int x = 1; x <= hr; ++x) {
        std::memcpy(&plot[x - 1][1], &plot[x][1], vt * sizeof plot[0][0]);
        std::memcpy(&ends[x - 1][1], &ends[x][1], vt * sizeof ends[0][0]);
        std::memcpy(&sides[x - 1][1], &sides[x][1], vt * sizeof sides[0][0]);
    }
}

// Moves rows 1..vt (columns 1..hr) one place up, then brings the marks of
// row vt + 1 down to row vt.
void assemble_shift_up()
{
    for (int x = 1; x <= hr; ++x) {
        std::memmove(&plot[x][0], &plot[x][1], vt * sizeof plot[0][0]);
        std::memmove(&ends[x][0], &ends[x][1], vt * sizeof ends[0][0]);
        std::memmove(&sides[x][0], &sides[x][1], vt * sizeof sides[0][0]);
        ends[x][vt] = ends[x][vt + 1];
        sides[x][vt] = sides[x][vt + 1];
    }
}

// Cuts the empty edges: leading columns and rows (a shift stops once it has
// run as often as the size left, so an even size keeps some), then trailing
// columns and rows.  The checks on 1 only stop a grid without any letter.
void assemble_trim()
{
    int ps = 0;
    for (;;) {
        ++ps;
        if (hr < 1 || assemble_column_used(1))
            break;
        assemble_shift_left();
        --hr;
        if (hr == ps)
            break;
    }
    int li = 0;
    for (;;) {
        ++li;
        if (vt < 1 || assemble_row_used(1))
            break;
        assemble_shift_up();
        --vt;
        if (vt == li)
            break;
    }
    while (hr > 1 && !assemble_column_used(hr))
        --hr;
    while (vt > 1 && !assemble_row_used(vt))
        --vt;
    if (hr < 1)
        hr = 1;
    if (vt < 1)
        vt = 1;
}

} // namespace

// Trims the grid, then draws the outlined solution.
void assemble_solution()
{
    console_clrscr();
    console_gotoxy(1, 12);
    console_cputs("*** TRIMMING PUZZLE ***");
    console_tick();
    assemble_trim();
    assemble_solution_kept();
}

// Draws the solution of the grid as it is: a loaded puzzle keeps the size
// it was saved at, a shape its empty edges.
void assemble_solution_kept()
{
    console_clrscr();
    console_gotoxy(1, 12);
    console_cputs("*** ASSEMBLING SOLUTION & PUZZLE ***");
    console_tick();
    circle_words();
}

// Builds puzzle lines 1..vt: each cell's letter, or a random filler letter
// for an empty cell, followed by two spaces.  The filler is then mended
// where it spells a listed word a second time or a rude word.  It is drawn
// from the puzzle's own generator, so that a loaded puzzle gets the filler
// it was made with.
void assemble_puzzle()
{
    Puzzle grid = puzzle_grid_from_state();
    const FillGenerator own(grid);
    const FillRates rates = fill_rates(grid);
    for (int k = 1; k <= vt; ++k) {
        console_gotoxy(35, 14);
        console_cprintf("PUZ %d", k);
        fill_draw_row(grid, rates, k);
    }
    fill_mend(grid, rates);
    puzzle_lines_to_state(grid);
    console_tick();
}
