// The print dialog: the destination check, the questions, the pages sent
// through the page writers, and the report of where the printout went.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/print.h"
#include "engine/puzzle.h"
#include "keyboard/charset.h"
#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/printer.h"
#include "settings/settings.h"
#include "shell/shell.h"
#include "state/state.h"
#include "toolkit/dialog.h"
#include "toolkit/screens.h"
#include "worksheet/worksheet.h"

using namespace state;

namespace
{

// The report's rows: the destination ends by row 18, the detail two rows
// below it ends by row 22, and row 23 stays empty above the key line.
constexpr int PRINT_WHERE_LAST_ROW = 18;
constexpr int PRINT_DETAIL_LAST_ROW = 22;

void print_wait_key()
{
    console_textcolor(LIGHTGRAY);
    dialog_wait_key(30, 24, "*** PRESS ANY KEY ***");
}

// Writes text at the cursor, cut so that it ends on last_row at the latest:
// a longer text keeps its end (of a path, the part that tells most) after
// "...".
void print_fitted(const std::string &text, int last_row)
{
    int room = (CONSOLE_COLS - console_wherex() + 1) + CONSOLE_COLS * (last_row - console_wherey());
    if (room < 4 || static_cast<int>(text.size()) <= room) {
        console_cputs(text.c_str());
        return;
    }
    console_cputs(("..." + text.substr(text.size() - static_cast<std::size_t>(room - 3))).c_str());
}

// Says where the job went, or why it went nowhere.  A long path wraps, so
// each text starts two rows below the end of the one before; a path too
// long for the screen is cut, so the key line stays clear.
void print_report(const Status &status, const PrinterSent &report)
{
    if (status && !report.sent)
        return;
    console_clrscr();
    console_textcolor(WHITE);
    console_gotoxy(5, 10);
    if (status) {
        console_cputs("THE PRINTOUT WENT TO:");
        console_textcolor(YELLOW);
        console_gotoxy(5, 12);
        print_fitted(report.where, PRINT_WHERE_LAST_ROW);
    } else {
        beep();
        console_cputs("CANNOT PRINT TO ");
        print_fitted(report.where + ":", PRINT_WHERE_LAST_ROW);
    }
    console_textcolor(LIGHTGRAY);
    console_gotoxy(5, console_wherey() + 2);
    print_fitted(status ? report.what : status.why(), PRINT_DETAIL_LAST_ROW);
    print_wait_key();
}

// Why the dialog cannot start: error in white, then what to set in grey
// two rows below its end, then a key.
void print_refusal(const std::string &error, const char *hint)
{
    console_clrscr();
    beep();
    console_textcolor(WHITE);
    console_gotoxy(5, 10);
    console_cputs(error.c_str());
    console_textcolor(LIGHTGRAY);
    console_gotoxy(5, std::max(12, console_wherey() + 2));
    console_cputs(hint);
    print_wait_key();
}

// A destination that GRIDGEN_PRINTER cannot mean, or a paper or form of the
// worksheet that GRIDGEN_PAPER or GRIDGEN_SHEET cannot mean, is told before
// any question is asked.  The printer bytes have neither, so raw: and
// dotmatrix: do not look at them; but they refuse the standard printer's
// bytes for a puzzle of another set than English, as the command line does.
bool print_destination_ok()
{
    Status status = printer_check();
    if (!status || printer_stream() == nullptr) {
        print_refusal(status ? "THE PRINTER STREAM CANNOT BE OPENED." : status.why(),
                      "USE pdf:PATH, lp, lp:QUEUE, dotmatrix:PATH OR raw:PATH; UNSET, A PDF HERE.");
        return false;
    }
    // The bytes of the standard printer have the English letters only.
    if (features_standard_bytes() && char_set != 1) {
        const std::string hint = std::string("CHOOSE PRINTER 1 TO 4 FOR THE ") +
                                 charset_names(char_set).caps +
                                 " SET, OR A PDF (SPECIAL FEATURES).";
        print_refusal("THE STANDARD ASCII PRINTER HAS ONLY THE ENGLISH LETTERS.", hint.c_str());
        return false;
    }
    if (!printer_prints_worksheet())
        return true;
    WorksheetPaper paper;
    if (status = settings_paper(paper); !status) {
        print_refusal(status.why(), "UNSET, THE SYSTEM'S PAPER SIZE (ELSE a4).");
        return false;
    }
    bool large;
    if (status = settings_sheet(large); !status) {
        print_refusal(status.why(), "UNSET, THE SAVED DEFAULT (ELSE standard).");
        return false;
    }
    return true;
}

// The worksheet's paper, form, name line and letters as chosen in the
// printed-sheet settings, with the instructions a class sheet has.
WorksheetOptions print_options()
{
    WorksheetOptions options;
    options.paper = settings_default_paper();
    options.form = settings_large_print() ? WorksheetForm::LARGE : WorksheetForm::STANDARD;
    options.name_line = sheet_name_line == 1;
    options.instructions = true;
    options.lowercase = sheet_lower == 1;
    return options;
}

// The worksheet of the puzzle in memory: one set of pages for each copy,
// with its answer key when the copy's solution question was answered yes;
// with own_key the answer key alone, once, for a file of its own.
PrinterSheet print_sheet(const std::vector<bool> &keys, bool own_key)
{
    PrinterSheet sheet;
    sheet.stem = worksheet_file_stem(cp437_string_to_utf8(nam));
    sheet.write = [keys](int fd) {
        return worksheet_write_sets(puzzle_from_state(), print_options(), keys, fd);
    };
    if (own_key)
        sheet.key_write = [](int fd) {
            WorksheetOptions options = print_options();
            options.sheet = false;
            return worksheet_write_pdf(puzzle_from_state(), options, fd);
        };
    return sheet;
}

// "HOW MANY COPIES?": 1 to 99, 1 unless another number is typed; 0 when
// the user gets out with "/" or Escape.
int print_ask_copies()
{
    console_clrscr();
    console_gotoxy(30, 10);
    console_textcolor(WHITE);
    console_cputs("HOW MANY COPIES?");
    console_textcolor(LIGHTGRAY);
    console_gotoxy(20, 14);
    console_cputs("TYPE 1 TO 99 AND PRESS <");
    console_textcolor(YELLOW);
    console_cputs("ENTER");
    console_textcolor(LIGHTGRAY);
    console_cputs(">, OR <");
    console_textcolor(YELLOW);
    console_cputs("/");
    console_textcolor(LIGHTGRAY);
    console_cputs("> TO GET OUT");
    input_flush_typeahead();
    std::string digits;
    bool typed = false; // the 1 shown goes at the first digit typed
    for (;;) {
        console_gotoxy(30, 12);
        console_cputs("    ");
        console_gotoxy(30, 12);
        console_textcolor(YELLOW);
        console_cputs(typed ? digits.c_str() : "1");
        console_textcolor(LIGHTGRAY);
        console_putch(0xB4);
        char key[3] = {};
        key_inp(key);
        unsigned char c = static_cast<unsigned char>(key[0]);
        if (c == '/' || c == 27)
            return 0;
        if (c == 0x0D) {
            int n = typed && !digits.empty() ? std::atoi(digits.c_str()) : 1;
            if (n >= 1 && n <= 99)
                return n;
            beep();
        } else if (c >= '0' && c <= '9' && (!typed || digits.size() < 2)) {
            if (!typed)
                digits.clear();
            typed = true;
            digits += static_cast<char>(c);
        } else if (c == 0x08 && typed && !digits.empty()) {
            digits.pop_back();
        } else {
            beep();
        }
    }
}

// The dialog of the worksheet destinations: the copies, then the answer
// key, asked once; the pages of each copy are numbered on their own.
void print_worksheet_dialog()
{
    int copies = print_ask_copies();
    if (copies == 0)
        return;
    bool key = false;
    if (sheet_key != 2) {
        console_clrscr();
        key = dialog_yes_no("SOLUTION PRINT?", 30, 10);
    }
    bool own_key = key && sheet_key == 1;
    sol_flag = key && !own_key ? 1 : 0;
    // The worksheet is drawn from the puzzle; the printer bytes of one copy
    // only tell printer_send that the job holds a printed copy.
    print_copy(fp);
    print_codes_off(fp);
    const std::vector<bool> keys(static_cast<std::size_t>(copies), sol_flag == 1);
    print_progress("*** SENDING THE PRINTOUT ***");
    console_present();
    PrinterSent sent;
    Status status = printer_send(true, printer, sent, print_sheet(keys, own_key));
    print_report(status, sent);
}

} // namespace

void print_puz()
{
    if (prev == 0) {
        no_puz();
        return;
    }
    if (!print_destination_ok())
        return;
    fp = printer_stream();
    printer_start();
    if (printer_prints_worksheet()) {
        print_worksheet_dialog();
        return;
    }
    bool pages = false;
    bool again;
    do {
        console_clrscr();
        again = dialog_yes_no("PROCEED TO PRINT A COPY OF THE PUZZLE?", 20, 10);
        if (again) {
            console_clrscr();
            sol_flag = dialog_yes_no("SOLUTION PRINT?", 30, 10) ? 1 : 0;
            print_copy(fp);
            pages = true;
        }
        print_codes_off(fp);
    } while (again);

    print_progress("*** SENDING THE PRINTOUT ***");
    console_present();
    PrinterSent sent;
    Status status = printer_send(pages, printer, sent);
    print_report(status, sent);
}
