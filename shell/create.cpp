// Placeholder until this area is built.
#include "shell/shell.h"

void create_puz() {}
int change_name() { return '/'; }
