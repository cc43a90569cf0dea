// Placeholder until this area is built.
#include "engine/print.h"

void print_puz() {}
void print_puzzle() {}
void print_word_list() {}
void print_solution() {}
void print_line(const char *) {}
