// The application shell and the word list: start-up, the main menu, word
// entry, list editing and the word checks.
#pragma once

#include <string>

// ---------------------------------------------------------------- shell.cpp

// Start-up, the main loop and shutdown; the program's exit status.  The
// console back end must be set.  An early exit (no memory, no graphics)
// returns 1 and leaves its message in shell_exit_message.
int shell_main();
extern std::string shell_exit_message;
// Thrown to end the program early from inside start-up.
struct ShellExit {
    int status;
    std::string message;
};

void detect_mouse();
void title();
void main_menu(char *chr);
void selection(char *chr, char *strobe);
void mouse_show();
void no_puz();
void show_settings();
void two_colors(const char *str1, const char *str2, int color1, int color2);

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

void strip_spaces(char *word);
// 1 when word num equals another word of 1..i - 1 (shows the message).
int chk_entry(int num);
void show_words();
void display_list_up();
void display_list_down();
void scroll_mess();
