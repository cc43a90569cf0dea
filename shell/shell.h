// The application shell and the word list: start-up, the main menu, word
// entry, list editing and the word checks.
#pragma once

#include <string>

#include "platform/status.h"

// ---------------------------------------------------------------- shell.cpp

// Start-up, the main loop and shutdown; the program's exit status.  The
// console back end must be set.  An early exit (no memory, no graphics)
// returns 1 and leaves its message in shell_exit_message.
int shell_main();
extern std::string shell_exit_message;

void detect_mouse();
// The title screen until a key; fails when graphics cannot start.
Status title();
void main_menu(char *chr);
void selection(char *chr, char *strobe);

// ---------------------------------------------------------------- printdlg.cpp

// Main-menu item 4: the questions, the copies, the report.
void print_puz();

// ---------------------------------------------------------------- create.cpp

void create_puz();
// "/" when cancelled, 0 when confirmed, '1' when there is no puzzle.
int change_name();
// Trims a typed word: trailing blanks and hyphens go, and a word that
// begins with a blank or a hyphen becomes empty.
void create_trim(char *text);

// ---------------------------------------------------------------- view.cpp

// Main-menu item 6: the puzzle in memory, its solution and word list on
// the screen; the no-puzzle notice without one.
void view_puzzle();

// ---------------------------------------------------------------- edit.cpp

void edit();
void delete_word(int num);
void change_word(int num);
void show_change_message();
void edit_list();

// ---------------------------------------------------------------- wordchk.cpp

// True when word num equals another word of 1..i - 1.
bool chk_duplicate(int num);
// 1 when word num equals another word of 1..i - 1 (shows the message).
int chk_entry(int num);
void show_words();
void display_list_up();
void display_list_down();
// The list-scroll hook of word entry: display_list_up or _down by step.
void wordlist_scroll(int step);
void scroll_mess();
