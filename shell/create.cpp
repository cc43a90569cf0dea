// Word entry: the puzzle name and a new list typed word by word (or drawn
// from the dictionary), handed to placement.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "engine/engine.h"
#include "keyboard/charset.h"
#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "shell/shell.h"
#include "state/state.h"
#include "str_funs/str_funs.h"
#include "toolkit/dialog.h"
#include "toolkit/screens.h"

using namespace state;

namespace
{

constexpr int WORD_LEN = 65;  // characters of a typed word
constexpr int TITLE_LEN = 60; // characters of the puzzle name

// Clears row r from column 1 to the right edge.
void create_clear_row(int r)
{
    console_gotoxy(1, r);
    console_clreol();
}

// The prompt for word number i on row 20.
void create_prompt()
{
    console_gotoxy(1, 20);
    console_textcolor(LIGHTGRAY);
    console_cputs("TYPE WORD #");
    console_textcolor(LIGHTRED);
    console_cprintf("%d", i);
    console_textcolor(LIGHTGRAY);
    console_cputs(", <");
    console_textcolor(YELLOW);
    console_cputs("|");
    console_textcolor(LIGHTGRAY);
    console_cputs("> TO EDIT A PREVIOUS WORD, <");
    console_textcolor(YELLOW);
    console_cputs("/");
    console_textcolor(LIGHTGRAY);
    console_cputs("> TO END LIST OR <");
    console_textcolor(YELLOW);
    console_cputs("~");
    console_textcolor(LIGHTGRAY);
    console_cputs("> TO QUIT:");
}

constexpr int NOTE_ROW = 21; // what was folded, what a paste left out
constexpr int ASK_ROW = 16;  // questions asked during entry: rows 16..19

// The note on row 21: text in white, cut to the screen's width.
void create_note(const std::string &utf8)
{
    create_clear_row(NOTE_ROW);
    console_gotoxy(1, NOTE_ROW);
    console_textcolor(WHITE);
    console_cputs_utf8(utf8_cut(utf8_decode(utf8), CONSOLE_COLS - 1, U"...").c_str());
    console_textcolor(LIGHTGRAY);
}

// "ÂNE TYPED AS ANE" for a word whose letters were folded.
std::string create_folded_note(const std::string &typed, const char *stored)
{
    return typed + " TYPED AS " + cp437_string_to_utf8(stored);
}

// Asks before the words typed are thrown away; true to throw them away.
bool create_discard_asked()
{
    int words = i - 1;
    if (words < 1)
        return true;
    char question[MENU_WIDTH];
    std::snprintf(question, sizeof question, "DISCARD THE %d WORD%s TYPED?", words,
                  words == 1 ? "" : "S");
    bool yes;
    {
        ListScrollMode scroll_off(0, 0);
        yes = dialog_yes_no(question, 25, ASK_ROW);
    }
    for (int r = ASK_ROW; r <= ASK_ROW + 3; ++r)
        create_clear_row(r);
    return yes;
}

// The words of a paste: its lines when it has several, else the words of
// its one line, each folded into the character set as typing folds it.
std::vector<std::string> create_paste_pieces(const std::string &utf8)
{
    std::vector<std::u32string> lines(1);
    for (char32_t c : utf8_decode(utf8)) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    std::vector<std::u32string> raw;
    int filled = 0;
    for (const std::u32string &l : lines)
        if (l.find_first_not_of(U" \t") != std::u32string::npos)
            ++filled;
    for (const std::u32string &l : lines) {
        if (filled > 1) {
            raw.push_back(l);
            continue;
        }
        std::u32string word;
        for (char32_t c : l + U" ") {
            if (c == ' ' || c == '\t' || c == ',' || c == ';') {
                if (!word.empty())
                    raw.push_back(word);
                word.clear();
            } else {
                word += c;
            }
        }
    }
    std::vector<std::string> pieces;
    for (const std::u32string &r : raw) {
        std::string bytes;
        for (char32_t c : r)
            bytes += charset_typed(char_set, c == '\t' ? U' ' : c);
        while (!bytes.empty() && bytes[0] == ' ')
            bytes.erase(0, 1);
        if (bytes.size() > static_cast<std::size_t>(WORD_LEN))
            bytes.resize(WORD_LEN);
        char text[TEXT_LEN];
        std::snprintf(text, sizeof text, "%s", bytes.c_str());
        create_trim(text);
        if (text[0])
            pieces.push_back(text);
    }
    return pieces;
}

// Takes the words of a paste (with what was typed before it) into the
// list from word i on: each is checked as a typed word, and the questions
// they raise come one by one now that the paste is all in; the words left
// out are listed at the end.  Leaves i at the next word to type.
void create_take_paste(const char *typed_before)
{
    std::string text = cp437_string_to_utf8(typed_before) + input_paste();
    std::vector<std::string> pieces = create_paste_pieces(text);
    int taken = 0;
    std::string twice, refused, full;
    auto add_to = [](std::string &list, const char *word) {
        list += (list.empty() ? "" : ", ") + cp437_string_to_utf8(word);
    };
    for (const std::string &piece : pieces) {
        if (i > MAX_WORDS) {
            add_to(full, piece.c_str());
            continue;
        }
        std::snprintf(wd[i], TEXT_LEN, "%s", piece.c_str());
        if (chk_duplicate(i)) {
            add_to(twice, wd[i]);
            continue;
        }
        if (spell_dic != 0) {
            ListScrollMode scroll_off(0, 0);
            if (scan_check(wd[i]) == 0) {
                add_to(refused, piece.c_str());
                continue;
            }
            if (chk_duplicate(i)) {
                add_to(twice, wd[i]);
                continue;
            }
        }
        std::strcpy(w[i], wd[i]);
        strip_spaces(w[i]);
        z = i;
        st = static_cast<i16>(i > 15 ? i - 14 : 1);
        show_words();
        ++taken;
        ++i;
    }
    std::string note = std::to_string(taken) + (taken == 1 ? " WORD" : " WORDS") + " PASTED.";
    if (!twice.empty())
        note += " ALREADY IN THE LIST: " + twice + ".";
    if (!refused.empty())
        note += " LEFT OUT: " + refused + ".";
    if (!full.empty())
        note += " NO ROOM FOR: " + full + ".";
    create_note(note);
}

// Entry abandoned: no puzzle, and nothing that would be lost.
void create_abandon()
{
    create_flag = 0;
    prev = 0;
    saved = 1;
}

// The menu shown when the 201st word is accepted; true to make the puzzle.
bool create_full_menu()
{
    beep();
    console_clrscr();
    char answer[3] = {};
    char title[MENU_WIDTH];
    std::snprintf(title, sizeof title, "THE PROGRAM MAXIMUM OF %d WORDS HAS BEEN REACHED.",
                  MAX_WORDS);
    vertmenu(answer,
             menu_fill(title, {"0 ABORT CREATION OF PUZZLE",
                               "1 MAKE A PUZZLE WITH THE WORDS ALREADY ENTERED"}),
             4, 10);
    return answer[0] == '1';
}

// Takes words from the keyboard until the list ends; false when the user
// quit and nothing is to be made.  On true, i is one past the last word.
bool create_type_words()
{
    for (;;) {
        ++i;
        // The window ends at the last accepted word until this one is.
        z = static_cast<i16>(i - 1);
        int term;
        for (;;) {
            edit_flag = 0;
            create_prompt();
            scroll_mess();
            term = enter_alphanum(w[i], WORD_LEN, 1, 22);
            if (term == ENTRY_PASTE) {
                char before[TEXT_LEN];
                std::strcpy(before, w[i]);
                w[i][0] = '\0';
                console_gotoxy(1, 22);
                console_cputs(blank);
                create_take_paste(before);
                if (i > MAX_WORDS) {
                    i = MAX_WORDS;
                    break;
                }
                z = static_cast<i16>(i - 1);
                continue;
            }
            if (term == '~') {
                if (!create_discard_asked())
                    continue;
                create_abandon();
                return false;
            }
            console_gotoxy(1, 22);
            console_cputs(blank);
            create_trim(w[i]);
            if (term == '|') {
                if (i == 1) {
                    console_gotoxy(20, 24);
                    console_textcolor(WHITE);
                    console_cputs("THERE ARE NO WORDS TO EDIT YET!");
                    console_textcolor(LIGHTGRAY);
                } else {
                    edit();
                    console_clrscr();
                    z = static_cast<i16>(i - 1);
                    show_words();
                }
            }
            // A list cannot end before its first word.
            if (term == '/' && i == 1)
                term = '|';
            if (term != '/' && (w[i][0] == '\0' || edit_flag == 1))
                continue;
            create_clear_row(20);
            create_clear_row(21);
            create_clear_row(22);
            if (term == '/') {
                w[i][0] = '\0';
                return true;
            }
            std::strcpy(wd[i], w[i]);
            strip_spaces(w[i]);
            std::string typed_as = entry_typed_as();
            if (chk_entry(i))
                continue;
            if (spell_dic != 0) {
                ListScrollMode scroll_off(0, 0);
                if (scan_check(wd[i]) == 0)
                    continue;
                // A suggestion chosen in the check may stand in its place.
                std::strcpy(w[i], wd[i]);
                strip_spaces(w[i]);
                if (chk_entry(i))
                    continue;
            }
            if (!typed_as.empty())
                create_note(create_folded_note(typed_as, wd[i]));
            break;
        }
        z = i;
        st = static_cast<i16>(i > 15 ? i - 14 : 1);
        show_words();
        if (i == MAX_WORDS) {
            if (!create_full_menu()) {
                create_abandon();
                return false;
            }
            i = MAX_WORDS + 1;
            return true;
        }
    }
}

} // namespace

// Removes trailing blanks and hyphens (a single character stays), then
// empties a text that begins with a blank or a hyphen.
void create_trim(char *text)
{
    std::size_t n = std::strlen(text);
    while (n > 1 && (text[n - 1] == ' ' || text[n - 1] == '-'))
        text[--n] = '\0';
    if (text[0] == ' ' || text[0] == '-')
        text[0] = '\0';
}

// Main-menu item 1: a new puzzle from a typed or drawn list.
void create_puz()
{
    if (saved == 0) {
        console_clrscr();
        console_gotoxy(1, 7);
        console_cputs("YOU HAVEN'T SAVED YOUR LATEST PUZZLE.  IF YOU CREATE A NEW ");
        console_cputs("PUZZLE, THE ONE NOW  IN MEMORY WILL BE LOST!");
        if (!dialog_yes_no("PROCEED TO CREATE A NEW PUZZLE?", 4, 10))
            return;
    }
    console_clrscr();
    set_list_scroll_hook(wordlist_scroll);
    create_flag = 1;
    // The puzzle in memory goes only once the new one has its name.
    if (change_name() == '/') {
        create_flag = 0;
        return;
    }
    i = 0;
    prev = 0;
    list_kept = 0;
    puz_theme[0] = '\0'; // a loaded document's theme is no part of a new list
    console_clrscr();
    if (auto_list_flag != 0) {
        make_list();
        // i is one past the last word drawn: 1 (or less) means none.
        if (i <= 1) {
            create_flag = 0;
            return;
        }
    } else if (!create_type_words()) {
        return;
    }
    create_flag = 0;
    remake();
}

// The puzzle name prompt: "/" when cancelled (the previous name is kept),
// 0 when a name was confirmed, '1' when there is no puzzle to name.
int change_name()
{
    if (prev == 0 && create_flag == 0 && list_kept == 0) {
        no_puz();
        return '1';
    }
    char previous[TEXT_LEN];
    std::memcpy(previous, nam, sizeof previous);
    for (;;) {
        console_clrscr();
        console_gotoxy(1, 10);
        console_cputs("TYPE PUZZLE NAME or </> TO CANCEL:");
        bool yes;
        {
            // The arrows belong to the name, not to the list being made.
            ListScrollMode scroll_off(0, edit_flag);
            if (enter_alphanum2(nam, TITLE_LEN, 1, 12) == '/') {
                std::memcpy(nam, previous, sizeof previous);
                return '/';
            }
            yes = dialog_yes_no("IS THE ABOVE NAME CORRECT?", 30, 15);
        }
        if (yes) {
            // A renamed puzzle in memory is no longer the one saved (a new
            // one replaces it, and is not saved either).
            if (prev == 1 && create_flag == 0)
                saved = 0;
            return 0;
        }
    }
}
