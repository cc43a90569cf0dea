// Start-up, the title screen, the main menu and its dispatch, the settings
// banner, shutdown.
#include "shell/shell.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "docview/docview.h"
#include "engine/engine.h"
#include "engine/puzzle.h"
#include "engine/shaped.h"
#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "settings/settings.h"
#include "state/state.h"
#include "storage/storage.h"
#include "toolkit/dialog.h"
#include "toolkit/screens.h"

using namespace state;

namespace
{

// The drive the program was started from: A: (0) or B: (1) when
// GRIDGEN_DRIVE names one, else C: (2).
int current_drive()
{
    const char *env = std::getenv("GRIDGEN_DRIVE");
    if (!env || !env[0] || (env[1] && !(env[1] == ':' && !env[2])))
        return 2;
    if (env[0] == 'A' || env[0] == 'a')
        return 0;
    if (env[0] == 'B' || env[0] == 'b')
        return 1;
    return 2;
}

// Keeps asking for the dictionary disk until its marker file begins with
// "T".
void dictionary_disk_prompt(int drive)
{
    int dic_disk;
    do {
        console_textcolor(WHITE);
        console_clrscr();
        console_gotoxy(1, 12);
        console_cprintf("*** PLACE 'DICTIONARY DISK' IN DRIVE %c:, THEN PRESS A KEY. ***",
                        'A' + drive);
        dialog_wait_key();
        dic_disk = 'F';
        if (std::FILE *f = std::fopen(data_path("disk_id").c_str(), "r")) {
            dic_disk = std::fgetc(f);
            std::fclose(f);
        }
    } while (dic_disk != 'T');
}

// The quit item: at once when nothing is unsaved, else after a yes.
void quit(char *strobe)
{
    if (saved == 1) {
        std::strcpy(strobe, "1");
        return;
    }
    console_clrscr();
    bool yes = dialog_yes_no(
        "YOU HAVEN'T SAVED YOUR LATEST PUZZLE.  ARE YOU SURE YOU WANT TO QUIT?", 4, 10);
    std::strcpy(strobe, yes ? "1" : "0");
}

// ---------------------------------------------------------------- shaped puzzles

// The list of the puzzle in memory as word entry leaves it: words 1..i - 1.
std::vector<std::string> shell_typed_list()
{
    std::vector<std::string> shown;
    for (int k = 1; k < i && k <= MAX_WORDS; ++k)
        shown.emplace_back(wd[k]);
    return shown;
}

// The second routine at work, as remake shows itself.
void shell_figuring(int words)
{
    console_clrscr();
    console_gotoxy(1, 12);
    console_cprintf("*** %d *** WORDS.", words);
    console_gotoxy(20, 20);
    console_cputs("*** FIGURING: THE SAME SHAPE AND MESSAGE ***");
    console_tick();
}

// Why a shaped puzzle was not made: head in white, the reason in grey
// capitals under it, broken between words, then what became of the puzzle.
void shell_shaped_failure(const char *head, const Status &why, const char *after)
{
    console_clrscr();
    beep();
    console_textcolor(WHITE);
    console_gotoxy(1, 8);
    console_cputs(head);
    console_textcolor(LIGHTGRAY);
    std::string reason = why.why() + ".";
    for (char &c : reason)
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    const int row = dialog_wrapped(reason, 10, 20);
    console_textcolor(WHITE);
    console_gotoxy(1, row + 1);
    console_cputs(after);
    console_textcolor(LIGHTGRAY);
}

// REGENERATE of a puzzle with a shape or a message: the same words in
// the same shape at the same size, with the same message; the puzzle
// stays as it was when they do not fit.
void shell_regenerate_shaped()
{
    const Puzzle old = shaped_from_state();
    std::vector<std::string> shown;
    for (const PuzzleWord &word : old.words)
        shown.push_back(word.shown);
    shell_figuring(static_cast<int>(shown.size()));
    Puzzle made;
    if (Status s = shaped_make(old, shown, false, made); !s) {
        shell_shaped_failure("THE PUZZLE CANNOT BE MADE AGAIN IN ITS SHAPE:", s,
                             "THE PUZZLE IN MEMORY IS KEPT AS IT WAS.");
        dialog_wait_key(30, 24, "*** PRESS ANY KEY ***");
        return;
    }
    shaped_to_state(made, true);
}

// An ordinary puzzle of the edited list: the old grid and its marks
// emptied, then the puzzle made afresh.
void shell_remake_edited()
{
    erase_plot();
    erase_ends();
    erase_sides();
    remake();
}

// After EDIT WORD LIST changed the list of a puzzle with a shape or a
// message (was, as it was; shape, the shape it places into): the new list
// in the same shape, drawn larger when it needs more room.  When even that
// fails, the user chooses: the old puzzle back, or an ordinary puzzle of
// the new list.
void shell_edited_shaped(const Puzzle &was, const Puzzle &shape)
{
    const std::vector<std::string> shown = shell_typed_list();
    shell_figuring(static_cast<int>(shown.size()));
    Puzzle made;
    Status s = shaped_make(shape, shown, true, made);
    if (s) {
        shaped_to_state(made, false);
        return;
    }
    shell_shaped_failure("THE CHANGED LIST DOES NOT FIT IN THE PUZZLE'S SHAPE:", s, "");
    char answer[3] = {};
    vertmenu(answer,
             menu_fill("MAKE OF IT:",
                       {"1 BACK TO THE PUZZLE AS IT WAS (THE CHANGES UNDONE)",
                        "2 AN ORDINARY PUZZLE OF THE CHANGED LIST (NO SHAPE, NO MESSAGE)"}),
             5, std::min(console_wherey() + 1, 17));
    if (answer[0] == '2') {
        shell_remake_edited();
        return;
    }
    const i16 was_saved = saved;
    shaped_to_state(was, true);
    saved = was_saved;
}

// The edit-puzzle menu; leaves strobe empty so that its "1" does not end
// the main loop.
void edit_puzzle(char *strobe)
{
    console_clrscr();
    vertmenu(strobe,
             menu_fill("    EDIT PUZZLE",
                       {"1 CHANGE PUZZLE NAME", "2 EDIT WORD LIST", "0 RETURN TO MAIN MENU"}),
             30, 10);
    if (strobe[0] == '1') {
        change_name();
        create_flag = 0;
    } else if (strobe[0] == '2') {
        // A shaped puzzle is made again in its shape, from the old one.
        const bool shaped = prev == 1 && shaped_in_memory();
        const Puzzle was = shaped ? puzzle_from_state() : Puzzle();
        const Puzzle shape = shaped ? shaped_from_state() : Puzzle();
        edit_list();
        if (change == 1 && shaped) {
            shell_edited_shaped(was, shape);
        } else if (change == 1) {
            shell_remake_edited();
        }
    }
    strobe[0] = '\0';
}

} // namespace

// ---------------------------------------------------------------- start-up

std::string shell_exit_message;

// Start-up in its fixed order, the main loop, shutdown.
int shell_main()
{
    char chr[3] = {};
    char strobe[3] = {};

    rnd_start();
    char_set = 1;
    console_clrscr();

    state_alloc_matrices();
    if (!sln || !uln) {
        const char *text = !sln ? "*** NOT ENOUGH MEMORY FOR SOLUTION MATRIX ***"
                                : "*** NOT ENOUGH MEMORY FOR INTERMEDIATE MATRIX ***";
        console_clrscr();
        console_cputs(text);
        console_delay(5000);
        state_free_matrices();
        shell_exit_message = text;
        return 1;
    }

    console_textbackground(BLACK);
    detect_mouse();

    maxletters = 7;
    std::strcpy(dicdir, "zbdic.fd/");

    if (Status shown = title(); !shown.ok()) {
        state_free_matrices();
        shell_exit_message = shown.why();
        return 1;
    }

    console_textbackground(BLUE);
    console_cursor(false);

    char_set = 1;
    sort_flag = 1;
    difficulty = 1;
    printer = 0;
    quality = 0;
    settings_load_defaults();
    console_clrscr();

    // Ctrl+C and Ctrl+Break need no switching off: the terminal runs raw,
    // so they arrive as plain keys that no menu knows.
    saved = 1;

    static bool hooked = false;
    if (!hooked) {
        std::atexit(exitfunc);
        hooked = true;
    }
    mouse_sensitivity();

    int drive = current_drive();
    if (drive == 0 || drive == 1)
        dictionary_disk_prompt(drive);

    do {
        main_menu(chr);
        selection(chr, strobe);
    } while (strobe[0] != '1');

    state_free_matrices();
    console_cursor(true);
    console_textcolor(LIGHTGRAY);
    console_textbackground(BLACK);
    console_clrscr();
    console_present();
    return 0;
}

// Asks whether to use the mouse, when there is one.
void detect_mouse()
{
    console_clrscr();
    mouse_state = 0;
    if (reset_mouse() == 0) {
        dialog_wait_key(20, 12, "NO MOUSE DEVICE DETECTED.  PRESS ANY KEY");
        return;
    }
    char answer[3] = {};
    vertmenu(
        answer,
        menu_fill("A MOUSE DEVICE HAS BEEN DETECTED.  DO YOU WISH TO USE IT?", {"1 YES", "2 NO"}),
        5, 12);
    if (answer[0] == '1')
        mouse_state = 1;
}

// The graphics title screen, until a key; fails when graphics cannot start.
Status title()
{
    int result = graphics_open(data_path("bgi"));
    if (result != GRAPHICS_OK) {
        std::string text = "Graphics error - " + graphics_error_message(result);
        console_clrscr();
        console_cprintf("%s\r\n", text.c_str());
        dialog_wait_key();
        return Status::fail(text);
    }
    graphics_bkcolor(BLUE);

    int mode = graphics_mode();
    int titlex = graphics_maxx() / 2, titley = graphics_maxy() / 3, y = graphics_maxy();
    graphics_clear();

    graphics_text_style(GOTHIC_FONT, 5);
    if (mode == 2)
        graphics_user_char_size(4, 3, 4, 1);
    graphics_color(YELLOW);
    graphics_text(titlex, titley / 3, "ZORBLEX");
    graphics_color(WHITE);

    graphics_text_style(DEFAULT_FONT, mode == 2 ? 4 : 2);
    graphics_text(titlex, y / 2, "VERSION 2.10");

    graphics_text_style(TRIPLEX_FONT, 1);
    if (mode == 2)
        graphics_user_char_size(1, 2, 1, 1);
    graphics_text(titlex, y * 3 / 4, " NOW MORE THAN EVER, THE MOST ADVANCED PROGRAM OF ITS KIND!");

    graphics_text_style(SMALL_FONT, 5);
    graphics_text(titlex, y * 9 / 10, "*** PRESS ANY KEY ***");

    graphics_show();
    dialog_wait_key();
    graphics_close();
    return Status();
}

// ---------------------------------------------------------------- main menu

// Paints the main screen and reads the choice into chr.
void main_menu(char *chr)
{
    console_clrscr();
    show_settings();
    mouse_show();
    int items = menu_fill("              MAIN MENU",
                          {"1 CREATE A NEW PUZZLE", "2 REGENERATE PUZZLE", "3 EDIT PUZZLE",
                           "4 PRINT CURRENT PUZZLE", "5 DISK STORAGE", "6 VIEW PUZZLE",
                           "7 IMPORTANT INFORMATION", "8 SPECIAL FEATURES", "0 QUIT"});
    vertmenu(chr, items, 22, 3);
}

// Carries out the main-menu choice; only quitting writes strobe.
void selection(char *chr, char *strobe)
{
    switch (chr[0]) {
    case '1':
        create_puz();
        break;
    case '2':
        if (prev == 0) {
            no_puz();
            break;
        }
        if (shaped_in_memory()) {
            shell_regenerate_shaped();
            break;
        }
        ++i;
        remake();
        break;
    case '3':
        // A list that could not be placed can be edited too.
        if (prev == 0 && list_kept == 0) {
            no_puz();
            break;
        }
        edit_puzzle(strobe);
        break;
    case '4':
        print_puz();
        break;
    case '5':
        disk_storage();
        break;
    case '6':
        view_puzzle();
        break;
    case '7':
        docs();
        break;
    case '8':
        special_features();
        break;
    case '0':
        quit(strobe);
        break;
    default:
        break;
    }
}
