// Placeholder until this area is built.
#include "shell/shell.h"

void edit() {}
void delete_word(int) {}
void change_word(int) {}
void show_change_message() {}
void edit_list() {}
