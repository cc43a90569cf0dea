// A puzzle as a value: everything a made or loaded puzzle is, for the code
// that takes it whole (the worksheet, show, the text export, the fill
// check, books, and whatever writes or plays a puzzle).  The faithful
// menus keep the puzzle state; puzzle_from_state and puzzle_to_state
// convert between the two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/status.h"

// ---------------------------------------------------------------- the value

// The settings a puzzle is made with, as the special features menu keeps
// them.
struct PuzzleSettings {
    int difficulty = 1;     // 0 child, 1 adult
    int char_set = 1;       // 1 English, 2 French, 3 Spanish, 4 German, 5 Italian
    int printer = 0;        // 0 ASCII, 1 Epson FX, 2 IBM Pro II, 3 IBM Graphics, 4 Epson LQ
    int quality = 0;        // 0 draft, 1 letter quality
    int sort_flag = 1;      // 1: the word list is alphabetical
    int auto_list_flag = 0; // 0 typed; 1 small, 2 big, 3 unrestricted words drawn
    int spell_dic = 0;      // 0 none; 1..5 in the order of the character sets
    int mouse_state = 0;    // 1 when the user chose to use the mouse
};

// One word of the list.  Its place: the cell of its first letter as
// listed (column x, row y, from 1) and the step (dx, dy) to the next one,
// each -1, 0 or 1; x is 0 for a word the grid does not hold.
struct PuzzleWord {
    std::string shown;  // as listed: code page 437 capitals, blanks and hyphens kept
    std::string placed; // as the grid spells it: blanks and hyphens taken out
    int x = 0, y = 0;
    int dx = 0, dy = 0;

    bool in_grid() const { return x > 0; }
    int length() const { return static_cast<int>(placed.size()); }
};

struct Puzzle {
    std::string title; // code page 437, at most 60 characters
    PuzzleSettings settings;
    std::vector<PuzzleWord> words; // in the order of the printed list

    // The grid, cols x rows, each vector one entry a cell, row by row from
    // the top-left cell (see at()).
    int cols = 0, rows = 0;
    std::vector<unsigned char> letters; // code page 437; 0 where no letter is drawn yet
    std::vector<bool> filler;           // true where no word lies
    std::vector<std::uint8_t> ends;     // first/last letter marks (END_*)
    std::vector<std::uint8_t> sides;    // inner letter marks (SIDE_*)

    // Beyond the two faithful kinds of puzzle.
    std::vector<bool> mask; // the cells of a shape; empty: every cell
    std::string message;    // capitals the leftover letters spell; empty: none
    std::string theme;      // the theme the words were drawn from; empty: none
    std::uint64_t seed = 0; // the seed it was made with

    // The index of cell (x, y), from 1, in the grid's vectors.
    std::size_t at(int x, int y) const
    {
        return static_cast<std::size_t>(y - 1) * static_cast<std::size_t>(cols) +
               static_cast<std::size_t>(x - 1);
    }
    bool inside(int x, int y) const { return x >= 1 && x <= cols && y >= 1 && y <= rows; }
    unsigned char letter(int x, int y) const { return letters[at(x, y)]; }
    bool is_filler(int x, int y) const { return filler[at(x, y)]; }
    // True for a cell of the puzzle: inside the grid and the mask.
    bool in_mask(int x, int y) const { return inside(x, y) && in_mask_at(at(x, y)); }
    bool in_mask_at(std::size_t at) const { return mask.empty() || mask[at]; }
    // True when the mask leaves a cell out: a shape, not the whole grid.
    bool shaped() const
    {
        for (bool in : mask)
            if (!in)
                return true;
        return false;
    }
    // An empty grid of cols x rows: no letters, every cell filler, no marks.
    void resize(int c, int r);
};

// ---------------------------------------------------------------- puzzle.cpp

// Success when p's letters, filler and mask (when it has one) each hold a
// cell for every cell of cols x rows, else a failure saying which do not.
Status puzzle_check_grid(const Puzzle &p);
// The letters of the cells of p's mask that no word holds, row by row:
// what a hidden message reads.
std::string puzzle_leftover(const Puzzle &p);

// The puzzle in memory (after remake or load, and assembly): title,
// settings, words 1..i, the grid of hr x vt with the filler of the puzzle
// lines, the marks, the shape's mask, the message, the theme and the seed,
// and each word's place: as the state keeps it where that still holds,
// else read back from the marks.
Puzzle puzzle_from_state();
// The same without the words' places (every x 0), and without the filler
// letters when the puzzle lines are not drawn yet: what the fill needs.
// Cells outside the shape are blank.
Puzzle puzzle_grid_from_state();
// Makes p the puzzle in memory: grid, marks, words and their places,
// title, settings, count and sizes, mask, message, theme and seed, and the
// puzzle lines where p has every letter; the solution is not drawn
// (assemble_solution does that).  p must fit the state: at most 25
// columns and 99 rows.
void puzzle_to_state(const Puzzle &p);
// Row y of p as a puzzle line: each letter, filler included, and two
// blanks; a blank for a cell outside the shape.
std::string puzzle_line(const Puzzle &p, int y);
// The puzzle lines of the state (pln) from p's letters: puzzle_line of
// each row.
void puzzle_lines_to_state(const Puzzle &p);
// Hands a list to the engine as word entry leaves it: words 1..n of wd as
// shown, of w without blanks and hyphens, and i one past the last word.
// remake then makes the puzzle; afterwards i is the count.
void puzzle_list_to_state(const std::vector<std::string> &shown);
// The settings of the puzzle state, as the special features menu leaves
// them.
void puzzle_settings_to_state(const PuzzleSettings &settings);
// Makes a new puzzle of the words (display forms, code page 437) with the
// faithful remake, as word entry hands a list over: the settings and the
// title go into the puzzle state, then the list; the generator goes on
// from where it stands (seed it first).  The puzzle is left in memory and
// given in out.  For callers without a console (the command line, books,
// tests): fails when the words do not fit, where remake would wait for a
// key.
Status puzzle_make(const std::string &title, const PuzzleSettings &settings,
                   const std::vector<std::string> &shown, Puzzle &out);

// A word as the grid spells it: shown without its blanks and hyphens.
std::string puzzle_placed_form(const std::string &shown);
// The name of a step, as documents and messages give it: "across",
// "down", "down-right", "up-right", "back", "up", "up-left", "down-left";
// "" for no step.
const char *puzzle_direction_name(int dx, int dy);
