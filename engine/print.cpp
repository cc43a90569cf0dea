// Printing: the print dialog, the printer's control codes, and the three
// pages (the puzzle under its title, the word list, the solution sheet).
#include "engine/print.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "engine/state.h"
#include "keyboard/keyboard.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "shell/shell.h"
#include "str_funs/str_funs.h"

namespace
{

void print_bytes(std::initializer_list<int> bytes)
{
    for (int b : bytes)
        std::fputc(b, fp);
}

// Text of the puzzle (title, words, grid letters) as the printer gets it:
// a control byte in it would be taken as one of the printer's codes, so
// it prints as "?" and the columns stay where they were.
void print_text(const char *text)
{
    for (; *text; ++text) {
        unsigned char c = static_cast<unsigned char>(*text);
        std::fputc(c < 0x20 || c == 0x7F ? '?' : c, fp);
    }
}

void print_backspaces(int n)
{
    for (int k = 0; k < n; ++k)
        std::fputc('\b', fp);
}

// The doubled titles and the form feed go to the printer only, not into a
// text file written through the same page writers.
bool print_on_printer() { return fp != nullptr && fp == printer_stream(); }

// Sets the printer up for a copy: letter quality, foreign letters, then
// the line spacing of 23/216 inch that joins the solution's strokes.
void print_codes_on()
{
    if (quality == 1) {
        if (printer == 1)
            print_bytes({27, 120, 1});
        else if (printer == 2)
            print_bytes({27, 73, 3});
        else if (printer == 3)
            print_bytes({27, 52});
    }
    if (char_set > 1) {
        if (printer == 1 || printer == 4)
            print_bytes({27, 116, 1, 27, 54});
        else if (printer == 2 || printer == 3)
            print_bytes({27, 54});
    }
    if (printer >= 1 && printer <= 3)
        print_bytes({27, 51, 23});
}

// Switches foreign letters and letter quality off again.
void print_codes_off()
{
    if (char_set > 1) {
        if (printer == 1 || printer == 4)
            print_bytes({27, 116, 0});
        else if (printer == 2 || printer == 3)
            print_bytes({27, 55});
    }
    if (quality == 1) {
        if (printer == 1)
            print_bytes({27, 120, 0});
        else if (printer == 2)
            print_bytes({27, 73, 0});
        else if (printer == 3)
            print_bytes({27, 53});
    }
}

void print_progress(const char *text)
{
    console_clrscr();
    console_gotoxy(1, 12);
    console_cputs(text);
    console_tick();
}

// A yes/no question; the key of the answer.
char print_ask(const char *question, int x)
{
    console_clrscr();
    std::strcpy(menu[0], question);
    std::strcpy(menu[1], "0 = NO");
    std::strcpy(menu[2], "1 = YES");
    char answer[3] = {};
    vertmenu(answer, 2, x, 10);
    return answer[0];
}

void print_wait_key()
{
    console_textcolor(LIGHTGRAY);
    console_gotoxy(30, 24);
    console_cputs("*** PRESS ANY KEY ***");
    char key[3];
    key_inp(key);
}

// Says where the job went, or why it went nowhere.  A long path wraps, so
// each text starts two rows below the end of the one before.
void print_report(const PrinterReport &report)
{
    if (report.outcome == PRINTER_NOTHING)
        return;
    console_clrscr();
    console_textcolor(WHITE);
    console_gotoxy(5, 10);
    if (report.outcome == PRINTER_SENT) {
        console_cputs("THE PRINTOUT WENT TO:");
        console_textcolor(YELLOW);
        console_gotoxy(5, 12);
        console_cputs(report.where.c_str());
    } else {
        beep();
        console_cputs(("CANNOT PRINT TO " + report.where + ":").c_str());
    }
    console_textcolor(LIGHTGRAY);
    console_gotoxy(5, console_wherey() + 2);
    console_cputs(report.detail.c_str());
    print_wait_key();
}

// A destination that GRIDGEN_PRINTER cannot mean is told before any
// question is asked.
bool print_destination_ok()
{
    std::string error;
    if (printer_check(error) && printer_stream() != nullptr)
        return true;
    if (error.empty())
        error = "THE PRINTER STREAM CANNOT BE OPENED.";
    console_clrscr();
    beep();
    console_textcolor(WHITE);
    console_gotoxy(5, 10);
    console_cputs(error.c_str());
    console_textcolor(LIGHTGRAY);
    console_gotoxy(5, 12);
    console_cputs("USE raw:PATH, pdf:PATH, lp OR lp:QUEUE; UNSET, A PDF IS MADE HERE.");
    print_wait_key();
    return false;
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
    bool pages = false;
    char answer;
    do {
        answer = print_ask("PROCEED TO PRINT A COPY OF THE PUZZLE?", 20);
        if (answer == '1') {
            sol_flag = print_ask("SOLUTION PRINT?", 30) == '1' ? 1 : 0;
            print_codes_on();
            // 38 - 1.5 x hr, truncated toward zero.
            tbpuz = static_cast<i16>((76 - 3 * hr) / 2);
            print_puzzle();
            print_word_list();
            if (sol_flag == 1)
                print_solution();
            pages = true;
        }
        print_codes_off();
    } while (answer == '1');

    print_progress("*** SENDING THE PRINTOUT ***");
    console_present();
    print_report(printer_send(pages, printer));
}

void print_puzzle()
{
    len_title = static_cast<i16>(std::strlen(nam));
    print_progress("*** PRINTING PUZZLE ***");
    tab(37 - len_title / 2);
    print_text(nam);
    if (print_on_printer()) {
        print_backspaces(len_title);
        print_text(nam);
        std::fprintf(fp, "\r\n");
    }
    std::fprintf(fp, "\r\n\n");
    for (int k = 1; k <= vt; ++k) {
        tab(tbpuz);
        std::fprintf(fp, "  ");
        print_text(pln[k]);
        std::fprintf(fp, "\r\n\n");
    }
    std::fprintf(fp, "\r\n\n\n\n");
}

void print_word_list()
{
    print_progress("*** PRINTING WORD LIST ***");
    std::string heading = std::string("WORD LIST: ") + nam;
    tab(39 - (len_title + 11) / 2);
    print_text(heading.c_str());
    if (print_on_printer()) {
        print_backspaces(len_title + 11);
        print_text(heading.c_str());
        std::fprintf(fp, "\r\n\n\n");
    } else {
        std::fprintf(fp, "\r\n\r\n");
    }
    // Words run down the columns; the last column may stay empty.
    int sep = max1 + 3;
    int columns = sep > 0 ? 70 / sep : 1;
    if (columns < 1)
        columns = 1;
    int rows = i / columns + 1;
    for (int k = 1; k <= rows; ++k) {
        std::fprintf(fp, "     ");
        for (int c = 1; c <= columns; ++c) {
            int entry = (c - 1) * rows + k;
            if (entry <= i) {
                print_text(wd[entry]);
                tab(sep - static_cast<int>(std::strlen(wd[entry])));
            }
        }
        std::fprintf(fp, "\r\n");
    }
    if (print_on_printer())
        std::fprintf(fp, "\f");
}

void print_solution()
{
    print_progress("*** PRINTING SOLUTION ***");
    std::string heading = std::string("SOLUTION: ") + nam;
    tab(39 - (len_title + 10) / 2);
    print_text(heading.c_str());
    print_backspaces(len_title + 10);
    print_text(heading.c_str());
    std::fprintf(fp, "\r\n\n\n");
    // Each row's strokes above it, then the row: at 23/216 inch they join.
    for (int k = 1; k <= vt + 1; ++k) {
        tab(tbpuz);
        print_line(mat_line(uln, k));
        if (k <= vt) {
            tab(tbpuz);
            print_line(mat_line(sln, k));
        }
    }
    std::fprintf(fp, "\r\n\f");
    print_bytes({27, 51, 30});
}

void print_line(const char *line)
{
    std::fprintf(fp, "  ");
    std::fputs(line, fp);
    std::fprintf(fp, "\r\n");
}
