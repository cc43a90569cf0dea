// Editing a word list: deleting and changing a word by its number, and the
// list editor behind "2 EDIT WORD LIST", which also adds words.
#include <cstdio>
#include <cstring>

#include "dictionary/dictionary.h"
#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "shell/shell.h"
#include "state/state.h"
#include "str_funs/str_funs.h"
#include "toolkit/dialog.h"

using namespace state;

namespace
{

constexpr char END_MARK = '\xB4'; // the position after the last character
constexpr int BUFFER_LIMIT = 65;  // work buffer, end mark included
constexpr int WORD_LEN = 65;      // characters of an added word
constexpr unsigned char ENTER = 0x0D;

// Clears row r from column 1 to the right edge.
void edit_clear_row(int r)
{
    console_gotoxy(1, r);
    console_clreol();
}

// A message in white at column 1 of row 22.
void edit_message(const char *text)
{
    console_gotoxy(1, 22);
    console_textcolor(WHITE);
    console_cputs(text);
    console_textcolor(LIGHTGRAY);
}

// A refusal the user must see before the screen is repainted.
void edit_refuse(const char *text)
{
    edit_message(text);
    dialog_wait_key("  *** PRESS ANY KEY ***");
    edit_clear_row(22);
}

constexpr const char *ONE_WORD_LEFT = "THE LIST MUST KEEP AT LEAST ONE WORD.";

// Where the window starts after editing: the last 15 words before i.
void edit_window_start() { st = static_cast<i16>(i > 15 ? i - 15 : 1); }

// Rebuilds the placement form of word k from its display form.
void edit_placement(int k)
{
    std::strcpy(w[k], wd[k]);
    strip_spaces(w[k]);
}

// Item "2" of the list editor: one word typed at the end of the list.
void edit_add_word()
{
    if (i > MAX_WORDS) {
        char text[TEXT_LEN];
        std::snprintf(text, sizeof text, "THE LIST ALREADY HOLDS THE MAXIMUM OF %d WORDS.",
                      MAX_WORDS);
        edit_refuse(text);
        return;
    }
    for (;;) {
        char word[TEXT_LEN];
        edit_clear_row(23);
        edit_clear_row(24);
        console_gotoxy(1, 23);
        console_cputs("ENTER WORD or </> TO EXIT:");
        if (enter_alphanum2(word, WORD_LEN, 1, 24) == '/')
            return;
        create_trim(word);
        if (word[0] == '\0')
            continue;
        change = 1;
        std::strcpy(wd[i], word);
        if (chk_entry(i))
            continue;
        int ok = 1;
        if (spell_dic != 0) {
            ListScrollMode scroll_off(0, 0);
            ok = scan_check(wd[i]);
        }
        // A suggestion chosen in the check may make it a duplicate.
        if (ok != 0 && !chk_entry(i)) {
            ++i;
            return;
        }
    }
}

} // namespace

// Picks a word by its number and deletes or changes it.
void edit()
{
    set_list_scroll_hook(wordlist_scroll);
    edit_flag = 1;
    console_clrscr();
    show_words();
    scroll_mess();
    int num;
    for (;;) {
        console_gotoxy(1, 23);
        console_cprintf("CHANGE WHICH WORD (1 TO %d) or 0 (ZERO) TO EXIT:", i - 1);
        num = type_num(65, 23);
        if (num <= i - 1)
            break;
        console_gotoxy(65, 23);
        console_cputs("      ");
    }
    console_gotoxy(1, 24);
    console_cputs(blank);
    if (num != 0) {
        edit_clear_row(23);
        console_gotoxy(1, 23);
        console_cputs("THE WORD IS: ");
        console_gotoxy(1, 24);
        console_textcolor(YELLOW);
        console_cputs(wd[num]);
        console_textcolor(LIGHTGRAY);

        char answer[3] = {};
        {
            ListScrollMode scroll_off(0, 0);
            vertmenu(answer,
                     menu_fill("DO YOU WANT TO:",
                               {"1 DELETE THIS WORD", "2 EDIT THIS WORD", "0 DO NOTHING"}),
                     30, 17);
        }
        edit_clear_row(16);
        edit_clear_row(17);
        edit_clear_row(22);

        if (answer[0] == '1') {
            if (i <= 2) {
                edit_refuse(ONE_WORD_LEFT);
            } else {
                delete_word(num);
                if (ed_list_flag == 1)
                    change = 1;
            }
        } else if (answer[0] == '2') {
            change_word(num);
        }
    }
    edit_window_start();
}

// Removes word num from both forms; later words move up by one.
void delete_word(int num)
{
    for (int k = num; k < i - 1; ++k) {
        std::strcpy(wd[k], wd[k + 1]);
        std::strcpy(w[k], w[k + 1]);
    }
    --i;
    wd[i][0] = '\0';
    w[i][0] = '\0';
}

// Edits word num in place with a caret, Del and the end mark; passes
// repeat while the result is a duplicate or refused by the spell check.
void change_word(int num)
{
    char word[TEXT_LEN + 2]; // a display form and the end mark
    for (;;) {
        std::snprintf(word, sizeof word, "%s%c", wd[num], END_MARK);
        show_change_message();
        int p = 1;
        for (;;) {
            edit_clear_row(23);
            edit_clear_row(24);
            console_gotoxy(2, 23);
            console_cputs(word);
            console_gotoxy(p, 24);
            console_textcolor(LIGHTRED);
            console_cputs(" ^ ");
            console_textcolor(LIGHTGRAY);

            char key[3];
            do {
                std::memset(key, 0, sizeof key);
                char_input(key);
            } while (key[0] == 0 && key[1] == 0);
            if (key[0] >= 'a' && key[0] <= 'z')
                key[0] = static_cast<char>(key[0] - 'a' + 'A');
            unsigned char c = static_cast<unsigned char>(key[0]);
            int len = static_cast<int>(std::strlen(word));
            if (c == ENTER)
                break;
            if (c == 0) {
                int scan = static_cast<unsigned char>(key[1]);
                if (scan == SCAN_RIGHT && p < len)
                    ++p;
                else if (scan == SCAN_LEFT && p > 1)
                    --p;
                else if (scan == SCAN_DEL && len > 1 && p != len)
                    std::memmove(word + p - 1, word + p, static_cast<std::size_t>(len - p + 1));
                else if (key[1] == KEY_FOREIGN)
                    beep(); // a letter the character set does not hold
            } else if (((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-') &&
                       len < BUFFER_LIMIT) {
                std::memmove(word + p, word + p - 1, static_cast<std::size_t>(len - p + 2));
                word[p - 1] = static_cast<char>(c);
                ++p;
            }
        }

        edit_clear_row(22);
        word[std::strlen(word) - 1] = '\0';
        std::size_t n = std::strlen(word);
        while (n > 1 && (word[n - 1] == ' ' || word[n - 1] == '-'))
            word[--n] = '\0';
        if (n == 0 || (n == 1 && (word[0] == ' ' || word[0] == '-'))) {
            // An emptied word is deleted, but never the last one.
            if (i <= 2) {
                edit_message(ONE_WORD_LEFT);
                continue;
            }
            delete_word(num);
            if (ed_list_flag == 1)
                change = 1;
            return;
        }
        std::strcpy(wd[num], word);
        edit_placement(num);
        for (int r = 18; r <= 21; ++r)
            edit_clear_row(r);
        if (chk_entry(num))
            continue;
        if (ed_list_flag == 1)
            change = 1;
        int ok;
        {
            ListScrollMode scroll_off(0, 0);
            ok = spell_dic != 0 ? scan_check(wd[num]) : 1;
            show_change_message();
        }
        if (ok != 0) {
            // A suggestion chosen in the check stands in its place.
            edit_placement(num);
            if (!chk_entry(num))
                return;
        }
    }
}

// The instructions for changing a word, on rows 19 and 20.
void show_change_message()
{
    for (int r = 18; r <= 21; ++r)
        edit_clear_row(r);
    console_gotoxy(1, 19);
    console_cputs("MOVE ");
    console_textcolor(LIGHTRED);
    console_cputs("^ ");
    console_textcolor(LIGHTGRAY);
    console_cputs("TO LETTER TO BE CHANGED WITH <");
    console_textcolor(YELLOW);
    console_putch(27);
    console_textcolor(LIGHTGRAY);
    console_cputs("> OR <");
    console_textcolor(YELLOW);
    console_putch(26);
    console_textcolor(LIGHTGRAY);
    console_cputs("> THEN TYPE NEW LETTER, OR\r\n");
    console_cputs("        DELETE WITH <");
    console_textcolor(YELLOW);
    console_cputs("DEL");
    console_textcolor(LIGHTGRAY);
    console_cputs(">. PRESS <");
    console_textcolor(YELLOW);
    console_cputs("ENTER");
    console_textcolor(LIGHTGRAY);
    console_cputs("> WHEN CHANGES ARE DONE.");
}

// "2 EDIT WORD LIST": changes, deletes and adds words; change says whether
// the puzzle must be remade (i is then one past the last word).
void edit_list()
{
    change = 0;
    set_list_scroll_hook(wordlist_scroll);
    console_clrscr();
    if (!dialog_yes_no("IF YOU CHANGE THE WORD LIST, THE PUZZLE WILL BE REMADE.  CONTINUE?", 5,
                       10)) {
        edit_flag = 0;
        create_flag = 0;
        return;
    }
    ++i;
    for (;;) {
        // The list editor's own mode: the arrows scroll the list.
        edit_flag = 1;
        create_flag = 1;
        console_clrscr();
        edit_window_start();
        z = static_cast<i16>(i - 1);
        show_words();

        char answer[3] = {};
        {
            ListScrollMode scroll_off(0, 0);
            vertmenu(answer,
                     menu_fill("DO YOU WANT TO:", {"1 SCROLL THROUGH WORD LIST or CHANGE A W0RD",
                                                   "2 ADD A WORD TO THE LIST", "0 EXIT"}),
                     25, 18);
            edit_clear_row(18);
            edit_clear_row(20);
            edit_clear_row(21);
            edit_clear_row(22);
        }

        if (answer[0] == '1') {
            ed_list_flag = 1;
            edit();
            ed_list_flag = 0;
        } else if (answer[0] == '2') {
            edit_add_word();
        } else if (answer[0] == '0') {
            break;
        }
    }
    if (change == 1) {
        for (int k = 1; k < i; ++k)
            edit_placement(k);
    } else {
        --i;
    }
    edit_flag = 0;
    create_flag = 0;
}
