// The disk storage menu: save, load, the text export, deleting puzzle
// files, and the file-name entry they share.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/print.h"
#include "engine/puzzle.h"
#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "state/state.h"
#include "storage/storage.h"
#include "str_funs/str_funs.h"
#include "toolkit/dialog.h"
#include "toolkit/screens.h"

using namespace state;

namespace
{

constexpr char END_MARK = '\xB4';
constexpr int LIST_COLS = 5;   // names per row of the listing
constexpr int LIST_WIDTH = 16; // cells per name
constexpr int LIST_ROWS = 19;  // rows 1..19; the prompt is on row 22

// The puzzle files of the current directory, sorted.
std::vector<std::string> diskmenu_puz_names()
{
    std::vector<std::string> names;
    DIR *dir = opendir(".");
    if (!dir)
        return names;
    while (dirent *e = readdir(dir)) {
        std::string name = e->d_name;
        if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".puz") != 0)
            continue;
        struct stat st;
        if (stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            continue;
        names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// The names of the puzzle files in columns from the top of the screen, then
// their number.
void diskmenu_list()
{
    std::vector<std::string> names = diskmenu_puz_names();
    int shown = static_cast<int>(std::min<std::size_t>(names.size(), LIST_COLS * LIST_ROWS));
    if (static_cast<int>(names.size()) > shown)
        --shown; // the last place says how many more there are
    for (int k = 0; k < shown; ++k) {
        std::string name = names[k];
        if (name.size() > LIST_WIDTH - 1)
            name = name.substr(0, LIST_WIDTH - 2) + "~";
        console_gotoxy(1 + (k % LIST_COLS) * LIST_WIDTH, 1 + k / LIST_COLS);
        console_cputs(name.c_str());
    }
    int rows = (shown + LIST_COLS - 1) / LIST_COLS;
    if (static_cast<int>(names.size()) > shown) {
        console_gotoxy(1 + (shown % LIST_COLS) * LIST_WIDTH, 1 + shown / LIST_COLS);
        console_cprintf("(%d more)", static_cast<int>(names.size()) - shown);
        rows = LIST_ROWS;
    }
    console_gotoxy(1, names.empty() ? 1 : rows + 2);
    if (names.empty())
        console_cputs("No puzzle files in this directory.");
    else
        console_cprintf("%d puzzle file%s", static_cast<int>(names.size()),
                        names.size() == 1 ? "" : "s");
}

// Item 4: deletes puzzle files, each after a question, until an entry is
// cancelled.
void diskmenu_delete_loop()
{
    for (;;) {
        console_clrscr();
        if (enter_filename("to delete") == '/')
            return;
        char del_name[20];
        std::snprintf(del_name, sizeof del_name, "%s.puz", flname);
        struct stat st;
        const int missing = lstat(del_name, &st) != 0 ? errno : 0;
        if (missing || S_ISDIR(st.st_mode)) {
            dialog_failure("Cannot delete %s!", del_name,
                           std::strerror(missing ? missing : EISDIR));
            continue;
        }
        // Asked every time: the entry ends by itself at the eighth letter,
        // and what is typed after it lands here, where only 0, 1 and Enter
        // (no) answer.
        char question[32];
        std::snprintf(question, sizeof question, "DELETE %s?", del_name);
        console_clrscr();
        if (!dialog_yes_no(question, 30, 10))
            continue;
        if (unlink(del_name) != 0) {
            dialog_failure("Cannot delete %s!", del_name, std::strerror(errno));
            continue;
        }
        console_clrscr();
        console_gotoxy(30, 12);
        console_textcolor(YELLOW);
        console_cprintf("%s ", del_name);
        console_textcolor(WHITE);
        console_cputs("deleted.");
        console_textcolor(LIGHTGRAY);
        dialog_wait_key(30, 24, "*** Press any key ***");
    }
}

// Item 3: the puzzle in memory as a text file NAME.asc.
void diskmenu_export()
{
    console_clrscr();
    if (prev == 0) {
        no_puz();
        return;
    }
    if (enter_filename("to export") == '/')
        return;
    char name[20];
    std::snprintf(name, sizeof name, "%s.asc", flname);

    console_clrscr();
    console_gotoxy(30, 12);
    console_textcolor(LIGHTGRAY);
    console_cputs("EXPORTING ");
    console_textcolor(WHITE);
    console_cprintf("%s ", name);
    console_textcolor(LIGHTGRAY);

    Status done = export_text(name, puzzle_from_state());
    console_clrscr();
    if (done.ok()) {
        std::strcpy(asc_name, name);
        console_gotoxy(30, 12);
        console_textcolor(YELLOW);
        console_cprintf("%s ", name);
        console_textcolor(WHITE);
        console_cputs("saved.");
        console_textcolor(LIGHTGRAY);
        dialog_wait_key(30, 24, "*** Press any key ***");
    } else {
        dialog_failure("Cannot save to %s!", name, done.why().c_str());
    }
}

} // namespace

// ---------------------------------------------------------------- menu

// Main-menu item 5: one action on the puzzle files, then back.
void disk_storage()
{
    char strobe[3] = {};
    console_clrscr();
    vertmenu(strobe,
             menu_fill("      DISK STORAGE MENU:",
                       {"1 SAVE PUZZLE", "2 LOAD PUZZLE", "3 PRINT PUZZLE TO ASCII FILE",
                        "4 DELETE A PUZZLE FILE FROM DISK", "0 RETURN TO MAIN MENU"}),
             25, 10);
    switch (strobe[0]) {
    case '1':
        save_puzzle();
        break;
    case '2':
        load_puzzle();
        break;
    case '3':
        diskmenu_export();
        break;
    case '4':
        diskmenu_delete_loop();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- file-name entry

// The name of a puzzle file, letters only, so that it is always a plain
// name in the current directory.
int enter_filename(const char *x)
{
    console_clrscr();
    diskmenu_list();

    char old_flname[14];
    std::strcpy(old_flname, flname);
    flname[0] = '\0';

    console_gotoxy(15, 22);
    console_cprintf("Enter filename %s: ", x);
    console_gotoxy(1, 24);
    console_clreol();
    console_gotoxy(35, 24);
    console_cputs("</> Get out");

    int chars = 0;
    char answer[3] = {};
    for (;;) {
        char c = answer[0];
        if (c == '/' || chars >= 8 || (c == 0x0D && chars > 0))
            break;
        key_inp(answer);
        c = answer[0];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        answer[0] = c;
        if (c == 0x08 && chars > 0) {
            --chars;
            left(flname, chars, flname);
            console_gotoxy(41 + chars, 22);
            console_putch(END_MARK);
            console_putch(' ');
        } else if (c >= 'A' && c <= 'Z') {
            flname[chars++] = c;
            flname[chars] = '\0';
            console_gotoxy(40 + chars, 22);
            console_cprintf("%c", c);
            console_putch(END_MARK);
            console_putch(' ');
        } else if (c != '/' && c != 0x0D) {
            beep(); // no letter of a file name
        } else if (c == 0x0D && chars == 0) {
            beep(); // an empty name names no file
        }
    }
    if (answer[0] == '/')
        std::strcpy(flname, old_flname);
    return answer[0];
}
