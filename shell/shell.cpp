// Placeholder until this area is built.
#include "shell/shell.h"

void detect_mouse() {}
void title() {}
void main_menu(char *) {}
void selection(char *, char *) {}
void mouse_show() {}
void no_puz() {}
void show_settings() {}
void two_colors(const char *, const char *, int, int) {}
