// The puzzle engine: sizing and placement, trimming and filling, the
// outlined solution.
#pragma once

// ---------------------------------------------------------------- remake.cpp

// Makes a new puzzle from words 1..i - 1 (i is one past the last word).
void remake();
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

// ---------------------------------------------------------------- assemble.cpp

void assemble_solution();
void assemble_puzzle();

// ---------------------------------------------------------------- solution.cpp

void circle_words();
