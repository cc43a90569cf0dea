// The page writers: the puzzle page, the word list and the solution sheet,
// written to fp with the printer's control codes.
#pragma once

// Letter quality, foreign letters and the line spacing for one copy.
void print_codes_on();
// Foreign letters and letter quality off again.
void print_codes_off();
// A progress line on a cleared screen, shown at once.
void print_progress(const char *text);
void print_puzzle();
void print_word_list();
void print_solution();
void print_line(const char *line);
