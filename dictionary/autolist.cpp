// Placeholder until this area is built.
#include "dictionary/dictionary.h"

void make_list() {}
void find_words(int) {}
