// Placeholder until this area is built.
#include "engine/engine.h"

void remake() {}
void sort_by_size() {}
void sort_word_list() {}
void erase_plot() {}
void erase_ends() {}
void erase_sides() {}
void horizontal() {}
void vertical() {}
void leftdiag() {}
void rightdiag() {}
void find_place(int *, int *, int *, int *, int, int) {}
void place_word(int *, int *, int, int) {}
