// Placeholder until this area is built.
#include "settings/settings.h"

void special_features() {}
void choose_printer() {}
void choose_char_set() {}
