// Placeholder until this area is built.
#include "dictionary/dictionary.h"

const char code[14] = "";
void decode(const char *, const char *, char *) {}
void encode(const char *, const char *, char *) {}
