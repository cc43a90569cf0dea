// The special features menu: printer, character set, automatic word list,
// spell checking, difficulty and sorting.

#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "settings/settings.h"
#include "state/state.h"
#include "toolkit/dialog.h"
#include "toolkit/screens.h"

using namespace state;

namespace
{

// The number of the chosen item.
i16 features_choice(const char *answer) { return static_cast<i16>(answer[0] - '0'); }

// Why the other printers are worth having, under the printer menu.
void features_printer_advice()
{
    static const char *const pieces[7][2] = {
        {" Printers other than STANDARD ASCII would allow you to have ", "\"smooth\" circling "},
        {" on solution sheets instead of \"rough\" circling.  Also these ", "other printers   "},
        {" allow puzzles with character sets other than ENGLISH.  Nearly", " all dot matrix "},
        {" printers, regardless of brand name, are compatible with one ", "or more of the   "},
        {" printers listed.  More download memory may need to be added ", "to LQ printers to"},
        {" obtain smooth circling, but such a modification will not be ", "necessary to get "},
        {" the extra character sets.  Most NLQ printers won't have this", " restriction.    "},
    };
    console_textcolor(BLACK);
    console_textbackground(CYAN);
    for (int row = 0; row < 7; ++row) {
        console_gotoxy(2, 18 + row);
        console_cputs(pieces[row][0]);
        console_cputs(pieces[row][1]);
    }
    console_textbackground(BLUE);
    console_textcolor(LIGHTGRAY);
}

// Letter quality exists only on the printers that have a sequence for it.
void features_choose_quality()
{
    if (printer < 1 || printer > 3) {
        quality = 0;
        return;
    }
    char answer[3];
    console_clrscr();
    int items = menu_fill("CHOOSE PRINT QUALITY:", {"0 DRAFT", "1 LETTER QUALITY"});
    vertmenu(answer, items, 30, 10);
    quality = features_choice(answer);
}

// The standard printer takes only the English letters.
void features_check_char_set()
{
    if (printer != 0 || char_set == 1)
        return;
    char_set = 1;
    console_clrscr();
    console_gotoxy(10, 12);
    console_textcolor(WHITE);
    console_cputs("CHARACTER SET CHANGED TO ");
    console_textcolor(YELLOW);
    console_cputs("ENGLISH");
    console_textcolor(WHITE);
    // Two rows: the whole text is wider than the screen.
    console_cputs(":");
    console_gotoxy(10, 13);
    console_cputs("ONLY ENGLISH IS ALLOWED WITH A ");
    console_textcolor(YELLOW);
    console_cputs("STANDARD ");
    console_textcolor(WHITE);
    console_cputs("PRINTER!");
    console_textcolor(LIGHTGRAY);
    dialog_wait_key(30, 24, "*** PRESS ANY KEY ***");
}

void features_auto_list()
{
    char answer[3];
    if (auto_list_flag != 0) {
        auto_list_flag = 0;
        console_clrscr();
        console_textcolor(WHITE);
        dialog_wait_key(17, 12, "AUTOMATIC WORD LIST TURNED OFF.  PRESS ANY KEY");
        console_textcolor(LIGHTGRAY);
        return;
    }
    console_clrscr();
    int items =
        menu_fill("CHOOSE WORD SIZE:", {"1 SMALL WORDS", "2 BIG WORDS", "3 UNRESTRICTED SIZE"});
    vertmenu(answer, items, 30, 5);
    auto_list_flag = features_choice(answer);
}

void features_spell_checker()
{
    char answer[3];
    console_clrscr();
    int items =
        menu_fill("CHOOSE SPELL CHECK DICTIONARY:", {"1 ENGLISH", "2 FRENCH", "3 SPANISH",
                                                     "4 GERMAN", "5 ITALIAN", "0 NO SPELL CHECK"});
    vertmenu(answer, items, 25, 8);
    spell_dic = features_choice(answer);
}

} // namespace

void special_features()
{
    char strobe[3];
    do {
        console_clrscr();
        show_settings();
        int items = menu_fill("          SPECIAL FEATURES:",
                              {"1 CHOOSE PRINTER", "2 CHANGE CHARACTER SET",
                               "3 AUTOMATICALLY GENERATE WORD LIST", "4 SPELL CHECKER",
                               "5 CHOOSE PUZZLE DIFFICULTY (ADULT/CHILD)", "6 SORT (ON/OFF)",
                               "7 MAKE CURRENT SETTINGS BE DEFAULT", "0 RETURN TO MAIN MENU"});
        mouse_show();
        vertmenu(strobe, items, 23, 3);
        switch (strobe[0]) {
        case '1':
            choose_printer();
            break;
        case '2':
            choose_char_set();
            break;
        case '3':
            features_auto_list();
            break;
        case '4':
            features_spell_checker();
            break;
        case '5':
            difficulty = difficulty == 0 ? 1 : 0;
            break;
        case '6':
            sort_flag = sort_flag == 0 ? 1 : 0;
            break;
        case '7':
            settings_save_defaults();
            break;
        default:
            break;
        }
    } while (strobe[0] != '0');
}

void choose_printer()
{
    char answer[3];
    console_clrscr();
    int items = menu_fill("     CHOOSE PRINTER:",
                          {"1 EPSON FX OR COMPATIBLE", "2 IBM PRO PRINTER II OR COMPATIBLE",
                           "3 IBM GRAPHICS PRINTER OR COMPATIBLE", "4 EPSON LQ OR COMPATIBLE",
                           "0 STANDARD ASCII PRINTER"});
    features_printer_advice();
    vertmenu(answer, items, 25, 7);
    printer = features_choice(answer);
    features_choose_quality();
    features_check_char_set();
}

void choose_char_set()
{
    char answer[3] = {0, 0, 0};
    auto refused = [&] { return printer == 0 && answer[0] >= '2' && answer[0] <= '5'; };
    do {
        console_clrscr();
        if (refused()) {
            console_gotoxy(17, 24);
            console_textcolor(WHITE);
            console_cputs("ONLY ");
            console_textcolor(YELLOW);
            console_cputs("ENGLISH");
            console_textcolor(WHITE);
            console_cputs(" IS ALLOWED WITH A ");
            console_textcolor(YELLOW);
            console_cputs("STANDARD ");
            console_textcolor(WHITE);
            console_cputs("PRINTER!");
            console_textcolor(LIGHTGRAY);
        }
        int items = menu_fill("CHOOSE CHARACTER SET:",
                              {"1 ENGLISH", "2 FRENCH", "3 SPANISH", "4 GERMAN", "5 ITALIAN"});
        vertmenu(answer, items, 30, 10);
        char_set = features_choice(answer);
    } while (refused());
}
