// Start-up, the title screen, the main menu and its dispatch, the settings
// banner, shutdown.
#include "shell/shell.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "docview/docview.h"
#include "engine/engine.h"
#include "engine/print.h"
#include "engine/state.h"
#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "settings/settings.h"
#include "storage/storage.h"

namespace
{

// The banner's value texts, by setting value.
const char *const printer_names[] = {"STANDARD", "EPSON FX", "IBM PRO II", "IBM GRAPHICS",
                                     "EPSON LQ"};
const char *const char_set_names[] = {"?", "ENGLISH", "FRENCH", "SPANISH", "GERMAN", "ITALIAN"};
const char *const auto_list_names[] = {"OFF", "SMALL WORDS", "BIG WORDS", "UNRESTRICTED"};
const char *const quality_names[] = {"DRAFT", "LETTER"};
const char *const difficulty_names[] = {"CHILD", "ADULT"};
const char *const spell_names[] = {"OFF", "ENGLISH", "FRENCH", "SPANISH", "GERMAN", "ITALIAN"};
const char *const on_off_names[] = {"OFF", "ON"};

// The name of value v in a table of n names; "?" for a value out of range.
template <std::size_t N> const char *name_of(const char *const (&names)[N], int v)
{
    return v >= 0 && static_cast<std::size_t>(v) < N ? names[v] : "?";
}

// Waits for a key; the mouse is not looked at.
void wait_key()
{
    char k[3] = {};
    key_inp(k);
}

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
        wait_key();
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
    menu_fill("YOU HAVEN'T SAVED YOUR LATEST PUZZLE.  ARE YOU SURE YOU WANT TO QUIT?",
              {"0 = NO", "1 = YES"});
    vertmenu(strobe, 2, 4, 10);
}

// The edit-puzzle menu; leaves strobe empty so that its "1" does not end
// the main loop.
void edit_puzzle(char *strobe)
{
    console_clrscr();
    menu_fill("    EDIT PUZZLE",
              {"1 CHANGE PUZZLE NAME", "2 EDIT WORD LIST", "0 RETURN TO MAIN MENU"});
    vertmenu(strobe, 3, 30, 10);
    if (strobe[0] == '1') {
        change_name();
        create_flag = 0;
    } else if (strobe[0] == '2') {
        edit_list();
        if (change == 1) {
            erase_plot();
            erase_ends();
            erase_sides();
            remake();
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

    try {
        title();
    } catch (const ShellExit &e) {
        state_free_matrices();
        shell_exit_message = e.message;
        return e.status;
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
        console_gotoxy(20, 12);
        console_cputs("NO MOUSE DEVICE DETECTED.  PRESS ANY KEY");
        wait_key();
        return;
    }
    char answer[3] = {};
    menu_fill("A MOUSE DEVICE HAS BEEN DETECTED.  DO YOU WISH TO USE IT?", {"1 YES", "2 NO"});
    vertmenu(answer, 2, 5, 12);
    if (answer[0] == '1')
        mouse_state = 1;
}

// The graphics title screen, until a key.
void title()
{
    int result = graphics_open(data_path("bgi"));
    if (result != GRAPHICS_OK) {
        std::string text = "Graphics error - " + graphics_error_message(result);
        console_clrscr();
        console_cprintf("%s\r\n", text.c_str());
        wait_key();
        throw ShellExit{1, text};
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
    wait_key();
    graphics_close();
}

// ---------------------------------------------------------------- main menu

// Paints the main screen and reads the choice into chr.
void main_menu(char *chr)
{
    console_clrscr();
    show_settings();
    mouse_show();
    menu_fill("              MAIN MENU",
              {"1 CREATE A NEW PUZZLE", "2 REGENERATE PUZZLE", "3 EDIT PUZZLE",
               "4 PRINT CURRENT PUZZLE", "5 DISK STORAGE", "6 VIEW PUZZLE",
               "7 IMPORTANT INFORMATION", "8 SPECIAL FEATURES", "0 QUIT"});
    vertmenu(chr, 9, 22, 3);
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

// ---------------------------------------------------------------- shared screens

// The hint lines under a menu.
void mouse_show()
{
    console_gotoxy(9, 17);
    console_textcolor(WHITE);
    console_cputs("TYPE A NUMBER or SELECT AN OPTION WITH ARROW KEYS AND PRESS <");
    console_textcolor(YELLOW);
    console_cputs("ENTER");
    console_textcolor(WHITE);
    console_cputs(">.");
    if (mouse_state == 1) {
        console_gotoxy(14, 18);
        console_cputs("or POINT TO OPTION WITH MOUSE AND PRESS LEFT BUTTON.");
    }
    console_textcolor(LIGHTGRAY);
}

// The notice that there is no puzzle to work on, until a key.
void no_puz()
{
    console_clrscr();
    console_textcolor(WHITE);
    console_gotoxy(10, 12);
    console_cputs("NO PUZZLE HAS BEEN CREATED OR LOADED INTO MEMORY!");
    console_gotoxy(30, 20);
    console_cputs("Press any key.");
    wait_key();
}

// The settings banner on rows 21 to 25.
void show_settings()
{
    console_window(1, 21, CONSOLE_COLS, CONSOLE_ROWS);
    console_textbackground(LIGHTGRAY);
    console_clrscr();
    console_window(1, 1, CONSOLE_COLS, CONSOLE_ROWS);

    struct Entry {
        const char *label;
        int x, y;
        const char *value;
    };
    const Entry entries[] = {
        {"PRINTER: ", 4, 22, name_of(printer_names, printer)},
        {"CHARACTER SET: ", 27, 22, name_of(char_set_names, char_set)},
        {"AUTO WORD LIST: ", 52, 22, name_of(auto_list_names, auto_list_flag)},
        {"QUALITY: ", 4, 23, name_of(quality_names, quality)},
        {"DIFFICULTY:    ", 27, 23, name_of(difficulty_names, difficulty)},
        {"SPELL CHECKER:  ", 52, 23, name_of(spell_names, spell_dic)},
        {"SORT:    ", 4, 24, name_of(on_off_names, sort_flag)},
        {"MOUSE:         ", 27, 24, name_of(on_off_names, mouse_state)},
    };
    for (const Entry &e : entries) {
        console_gotoxy(e.x, e.y);
        two_colors(e.label, e.value, LIGHTGREEN, LIGHTRED);
    }

    console_textcolor(LIGHTGRAY);
    console_textbackground(BLUE);
}

// Two texts in two colours at the cursor.
void two_colors(const char *str1, const char *str2, int color1, int color2)
{
    console_textcolor(color1);
    console_cputs(str1);
    console_textcolor(color2);
    console_cputs(str2);
}
