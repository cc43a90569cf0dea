// The puzzle engine: sizing and placement, trimming and filling, the
// outlined solution.
#pragma once

// ---------------------------------------------------------------- remake.cpp

// Makes a new puzzle from words 1..i - 1 (i is one past the last word).
// Where the placed words cross to spell a listed word again or a rude word
// on their own cells (fill_crossings), it places them again, up to
// remake_round_limit placements in all, and keeps the one with the fewest
// such words (the first of them); remake_rounds() tells how it went.  A
// first placement without any is the puzzle, as a single placement makes.
void remake();

// Placements remake makes at most.
constexpr int REMAKE_ROUNDS = 8;
// The bound remake uses: REMAKE_ROUNDS unless set (1: one placement, kept
// whatever it spells, as before the crossings were checked).
extern int remake_round_limit;
// How the placement rounds of the last remake went.
struct RemakeRounds {
    int rounds = 0;  // placements made, the kept one among them; 1 when the first was clean
    int answers = 0; // of the one kept: listed words readable again across words
    int rude = 0;    // and rude words across words (fill_crossings)
    bool clean() const { return answers == 0 && rude == 0; }
};
const RemakeRounds &remake_rounds();
void sort_by_size();
void sort_word_list();
void erase_plot();
void erase_ends();
void erase_sides();
void horizontal();
void vertical();
void leftdiag();
void rightdiag();
void find_place(int *x, int *y, int *x1, int *y1, int a1, int a2);
void place_word(int *x1, int *y1, int a1, int a2);
// The grid side for n letters: n's square root times 1.2, truncated.
int remake_root_size(int n);
// The rows of a grid 25 wide for q = letters / 25: q times 1.2, truncated.
int remake_line_size(int q);
// The grid remake starts from for words of letters letters in all, the
// longest of them longest long: a square of the longest word (25 wide and
// as tall for 26 or more), or one from the letters' count when they fill
// it and their square root is longer; rows may reach 100, which no puzzle
// holds.
void remake_start_size(int letters, int longest, int &cols, int &rows);

// ---------------------------------------------------------------- assemble.cpp

void assemble_solution();
// assemble_solution without the trimming: the grid keeps its size.
void assemble_solution_kept();
void assemble_puzzle();

// ---------------------------------------------------------------- solution.cpp

void circle_words();
