// The special features menu: printer, character set, automatic word list,
// spell checking, difficulty, sorting, the defaults and the printed sheet.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "settings/settings.h"
#include "state/state.h"
#include "toolkit/dialog.h"
#include "toolkit/screens.h"

using namespace state;

// Runs the special features menu and its submenus, which change the settings held in the shared
// state variables. Most screens work alike: clear, fill the menu lines, let vertmenu put the
// chosen item's text in answer, then turn its first character into a setting. Sheet choices are
// also reported to settings_sheet_chosen, so that a later save writes them. The character set
// depends on both the printer and the destination: while printer is 0 and printing does not go out
// as the worksheet, only English is allowed, so a change of either is followed by a check of
// char_set.
bool features_standard_bytes() { return printer == 0 && !printer_prints_worksheet(); }

namespace
{

// The number of the chosen item.
i16 features_choice(const char *answer) { return static_cast<i16>(answer[0] - '0'); }

// Why the other printers are worth having, under the printer menu.
void features_printer_advice()
{
    // The two pieces of a row together make 78 characters, padded with blanks, so that the cyan
    // background forms an even block over columns 2 to 79 of rows 18 to 24.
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
    // Printers 0 and 4 have no choice to offer: quality falls back to draft, so a letter quality
    // chosen for an earlier printer does not stay behind.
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
    // Does nothing when the current set is still allowed, so callers can run this after any change
    // of printer or destination without a needless message.
    if (!features_standard_bytes() || char_set == 1)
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

// Works as a switch: a list that is on, whatever its word size, is turned off at once, and only
// one that is off leads to the menu of sizes. Changing from small to big words therefore takes two
// visits.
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

// The item numbers are the stored values, 0 for no checking and 1 to 5 for the languages, the same
// range that the defaults file accepts for spell_dic.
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

// ---------------------------------------------------------------- printed sheet

const char *const paper_items[] = {"THE SYSTEM'S", "A4", "LETTER"};
// Indexed by sheet_key, as paper_items is by sheet_paper, so the order must match the names in the
// defaults file's sheet table: with, own, none. Reordering the texts here would make the menu
// store a different setting from the one it shows.
const char *const key_items[] = {"WITH THE SHEET", "IN ITS OWN FILE (NAME-key.pdf)", "NONE"};

// A text cut to n characters, "..." at its end when it was longer.
std::string features_cut(const std::string &text, std::size_t n)
{
    // n must be at least 3, since n - 3 is unsigned and would wrap below that. With n = 40, a text
    // of 41 characters keeps its first 37 and gains the three dots.
    return text.size() <= n ? text : text.substr(0, n - 3) + "...";
}

// Says in white on row row what an environment variable decides, on that
// row alone (the value cut to fit).
void features_env_note(int row, const char *var, const char *what)
{
    const char *env = std::getenv(var);
    // An empty variable counts as unset, the same test by which settings_sheet and settings_paper
    // decide whether the environment overrides the menu's choice.
    if (!env || !*env)
        return;
    const std::string tail = std::string(" IS SET: IT DECIDES ") + what + ".";
    // Columns left for the value when the note starts at column 5 and stops short of the last
    // column. For GRIDGEN_PAPER and "THE PAPER" on 80 columns: 75 - (13 + 1 + 30) = 31.
    const int room = CONSOLE_COLS - 5 - static_cast<int>(std::strlen(var) + 1 + tail.size());
    console_gotoxy(5, row);
    console_textcolor(WHITE);
    // The floor of 4 keeps a negative room from becoming a huge size_t in the cast, and keeps
    // features_cut above its smallest usable length.
    console_cprintf("%s=%s%s", var,
                    features_cut(env, static_cast<std::size_t>(std::max(room, 4))).c_str(),
                    tail.c_str());
    console_textcolor(LIGHTGRAY);
}

// A path for a destination (dotmatrix: or raw:), typed; false when cancelled.
bool features_type_path(const char *prefix, const char *what)
{
    console_clrscr();
    console_gotoxy(1, 10);
    console_textcolor(WHITE);
    console_cprintf("TYPE THE %s FOR %s AND PRESS <ENTER>:", what, prefix);
    console_textcolor(LIGHTGRAY);
    console_gotoxy(1, 14);
    console_cputs("<");
    console_textcolor(YELLOW);
    console_cputs("ESC");
    console_textcolor(LIGHTGRAY);
    console_cputs("> GET OUT");
    std::string path;
    // Keys pressed before the prompt was up must not end up in the path or confirm it.
    input_flush_typeahead();
    // 0x0D is Enter; any other closing key cancels. An empty path cancels too, as otherwise the
    // bare prefix would be stored as a destination.
    if (enter_text(path, CONSOLE_COLS - 4, 1, 12) != 0x0D || path.empty())
        return false;
    // Refused when prefix and path together do not fit sheet_dest with its closing zero byte; the
    // previous destination is then still in place.
    if (!settings_set_destination(prefix + path)) {
        beep();
        return false;
    }
    return true;
}

// A printer queue of CUPS, from lpstat; false when none was chosen.
bool features_choose_queue()
{
    std::vector<std::string> queues;
    std::string default_queue;
    Status found = printer_queues(queues, default_queue);
    console_clrscr();
    // A failed query and an empty list share this screen; the line at row 12 tells them apart,
    // giving the failure's own reason in the first case.
    if (!found || queues.empty()) {
        console_gotoxy(5, 10);
        console_textcolor(WHITE);
        console_cputs("NO PRINTER QUEUE IS KNOWN TO CUPS (lpstat):");
        console_textcolor(LIGHTGRAY);
        console_gotoxy(5, 12);
        console_cprintf("%.70s", found ? "lpstat -e lists none." : found.why().c_str());
        console_textcolor(LIGHTGRAY);
        dialog_wait_key(30, 24, "*** PRESS ANY KEY ***");
        return false;
    }
    // Up to 8 queues, then the default one and a way back.
    menu_fill("CHOOSE A PRINTER QUEUE:", {});
    // The menu lines are filled by hand from menu[1] on, because the number of queues is known
    // only now. Stopping at 8 keeps item numbers to one digit and leaves 9 and 0 for the two fixed
    // items, as only the first character of the answer is read.
    int n = 0;
    for (const std::string &q : queues) {
        if (n == 8)
            break;
        // The name is shortened for display only; the destination is built further down from the
        // full name in queues.
        std::snprintf(menu[n + 1], MENU_WIDTH, "%d %s%s", n + 1, features_cut(q, 40).c_str(),
                      q == default_queue ? " (THE DEFAULT)" : "");
        ++n;
    }
    std::snprintf(menu[n + 1], MENU_WIDTH, "9 THE DEFAULT QUEUE, WHICHEVER IT IS");
    std::snprintf(menu[n + 2], MENU_WIDTH, "0 BACK");
    char answer[3];
    vertmenu(answer, n + 2, 20, 5);
    if (answer[0] == '0')
        return false;
    // Item 1 is queues[0], so answer '3' gives "lp:" followed by queues[2]. Answer '9' stores
    // plain "lp", which names no queue and so does not pin the one that is the default today.
    std::string dest =
        answer[0] == '9' ? "lp" : "lp:" + queues[static_cast<std::size_t>(answer[0] - '1')];
    // A queue too long to keep is refused as a typed path is, not cut.
    if (!settings_set_destination(dest)) {
        beep();
        return false;
    }
    return true;
}

// Where printing goes.
void features_destination()
{
    console_clrscr();
    int items = menu_fill(
        "PRINT TO:", {"1 A PDF HERE (THE WORKSHEET)", "2 A PRINTER QUEUE (CUPS, THE WORKSHEET)",
                      "3 A dotmatrix: FILE (A PDF OF THE PRINTER'S PAGES)",
                      "4 A raw: DEVICE OR FILE (THE PRINTER'S BYTES)", "0 AS BEFORE"});
    features_env_note(18, "GRIDGEN_PRINTER", "WHERE PRINTING GOES");
    char answer[3];
    vertmenu(answer, items, 15, 5);
    // Stays false for item 0 and whenever a submenu is cancelled or its destination is refused, so
    // those ways out change nothing.
    bool chosen = false;
    switch (answer[0]) {
    case '1':
        chosen = settings_set_destination("");
        break;
    case '2':
        chosen = features_choose_queue();
        break;
    case '3':
        chosen = features_type_path("dotmatrix:", "FILE");
        break;
    case '4':
        chosen = features_type_path("raw:", "DEVICE OR FILE");
        break;
    default:
        break;
    }
    if (!chosen)
        return;
    // The order matters: this call marks the destination for saving and also hands sheet_dest to
    // the printer code. The character set check after it asks printer_prints_worksheet, which must
    // be answered for the new destination and not the old one.
    settings_sheet_chosen("destination");
    features_check_char_set();
}

// One of three values of a printed-sheet setting, by a menu.
void features_sheet_choice(const char *title, const char *const (&names)[3], i16 &value,
                           const char *key, const char *env, const char *what)
{
    console_clrscr();
    char items[3][MENU_WIDTH];
    for (int k = 0; k < 3; ++k)
        std::snprintf(items[k], MENU_WIDTH, "%d %s", k + 1, names[k]);
    // Three items are always filled in, as names has a fixed size. An empty third name marks a
    // setting of two values, and lowering n keeps its blank item out of the menu.
    int n = menu_fill(title, {items[0], items[1], items[2]});
    if (!names[2][0])
        n = 2;
    if (env)
        features_env_note(18, env, what);
    char answer[3];
    vertmenu(answer, n, 25, 8);
    // Items count from 1 but values from 0: "3 LETTER" gives '3' - '1' = 2, the value that stands
    // for letter paper.
    value = static_cast<i16>(answer[0] - '1');
    settings_sheet_chosen(key);
}

// The labels are built anew on each pass, so that a change made in a submenu shows as soon as the
// menu returns. They show the stored settings; where an environment variable overrides one, the
// notes below the menu say so.
void features_printed_sheet()
{
    char strobe[3];
    do {
        console_clrscr();
        show_settings();
        WorksheetPaper system = worksheet_system_paper();
        char paper[MENU_WIDTH], form[MENU_WIDTH], key[MENU_WIDTH], dest[MENU_WIDTH];
        // The system's paper is named in brackets only while sheet_paper is 0, when the choice is
        // left to the system.
        std::snprintf(paper, sizeof paper, "1 PAPER: %s%s", paper_items[sheet_paper],
                      sheet_paper == 0 ? (system == WorksheetPaper::LETTER ? " (LETTER)" : " (A4)")
                                       : "");
        std::snprintf(form, sizeof form, "2 FORM: %s", sheet_large ? "LARGE PRINT" : "STANDARD");
        std::snprintf(key, sizeof key, "3 ANSWER KEY: %s", key_items[sheet_key]);
        std::snprintf(dest, sizeof dest, "4 PRINT TO: %s",
                      features_cut(sheet_dest[0] ? sheet_dest : "A PDF HERE", 40).c_str());
        char name_line[MENU_WIDTH], lower[MENU_WIDTH];
        std::snprintf(name_line, sizeof name_line, "5 NAME AND DATE LINE: %s",
                      sheet_name_line ? "ON" : "OFF");
        std::snprintf(lower, sizeof lower, "6 SMALL LETTERS: %s", sheet_lower ? "ON" : "OFF");
        int items = menu_fill("          PRINTED SHEET:", {paper, form, key, dest, name_line, lower,
                                                           "0 RETURN TO SPECIAL FEATURES"});
        features_env_note(14, "GRIDGEN_PAPER", "THE PAPER");
        features_env_note(15, "GRIDGEN_SHEET", "THE FORM");
        features_env_note(16, "GRIDGEN_PRINTER", "WHERE PRINTING GOES");
        mouse_show();
        vertmenu(strobe, items, 15, 3);
        switch (strobe[0]) {
        case '1':
            features_sheet_choice("CHOOSE PAPER:", paper_items, sheet_paper, "paper",
                                  "GRIDGEN_PAPER", "THE PAPER");
            break;
        case '2': {
            // The empty third entry makes features_sheet_choice offer two items, so sheet_large
            // can only become 0 or 1.
            static const char *const forms[] = {"STANDARD", "LARGE PRINT (CELLS OF 15 MM AND MORE)",
                                                ""};
            features_sheet_choice("CHOOSE FORM:", forms, sheet_large, "sheet", "GRIDGEN_SHEET",
                                  "THE FORM");
            break;
        }
        case '3':
            features_sheet_choice("ANSWER KEY:", key_items, sheet_key, "answer_key", nullptr,
                                  nullptr);
            break;
        case '4':
            features_destination();
            break;
        case '5':
            // A toggle has no submenu to report the change, so it calls settings_sheet_chosen
            // itself; without that, a save could leave the line out of the defaults file.
            sheet_name_line = sheet_name_line ? 0 : 1;
            settings_sheet_chosen("name_line");
            break;
        case '6':
            sheet_lower = sheet_lower ? 0 : 1;
            settings_sheet_chosen("lowercase");
            break;
        default:
            break;
        }
    } while (strobe[0] != '0');
}

} // namespace

// Choices take effect at once in the shared state but last beyond this run only when item 7 writes
// them to the defaults file. The loop redraws the settings after each choice and ends on item 0.
void special_features()
{
    char strobe[3];
    do {
        console_clrscr();
        show_settings();
        int items = menu_fill(
            "          SPECIAL FEATURES:",
            {"1 CHOOSE PRINTER", "2 CHANGE CHARACTER SET", "3 AUTOMATICALLY GENERATE WORD LIST",
             "4 SPELL CHECKER", "5 CHOOSE PUZZLE DIFFICULTY (ADULT/CHILD)", "6 SORT (ON/OFF)",
             "7 MAKE CURRENT SETTINGS BE DEFAULT", "8 PRINTED SHEET", "0 RETURN TO MAIN MENU"});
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
        case '8':
            features_printed_sheet();
            break;
        default:
            break;
        }
    } while (strobe[0] != '0');
}

// The printer is stored first because both follow-up steps read it: quality is asked for or reset
// according to the new printer, and a character set that it cannot take is changed to English.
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
    // Zeroed because refused() reads answer before any menu has filled it; the first pass must
    // show no refusal.
    char answer[3] = {0, 0, 0};
    // Tests the latest answer by reference, and serves twice: to end the loop, and on the next
    // pass to explain why the menu is back.
    auto refused = [&] {
        return features_standard_bytes() && answer[0] >= '2' && answer[0] <= '5';
    };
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
        // Stored before the test, so a refused set is in char_set for a moment; the loop does not
        // end until an allowed answer has overwritten it.
        char_set = features_choice(answer);
    } while (refused());
}
