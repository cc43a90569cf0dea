// Placeholder until this area is built.
#include "keyboard/keyboard.h"

int enter_alphanum(char *, int, int, int) { return 0x0D; }
int enter_alphanum2(char *, int, int, int) { return 0x0D; }
void show_char_set(char *, char *, int) {}
int type_alt_char(char *, const char *) { return 0; }
