// Placeholder until this area is built.
#include "dictionary/dictionary.h"

int scan_check(const char *) { return 1; }
