// Placeholder until this area is built.
#include "docview/docview.h"

void docs() {}
void zbfeatures() {}
void tips() {}
void updates() {}
void show_file(const char *) {}
void backtrack(int, long *, char *) {}
void mkrandfile(const char *) {}
