// The page writers: the printer's control codes and the three pages (the
// puzzle under its title, the word list, the solution sheet), written to fp.
#include "engine/print.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/console.h"
#include "platform/printer.h"
#include "state/state.h"
#include "str_funs/str_funs.h"

using namespace state;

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

} // namespace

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

// A progress line on a cleared screen, shown at once.
void print_progress(const char *text)
{
    console_clrscr();
    console_gotoxy(1, 12);
    console_cputs(text);
    console_tick();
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

// One copy: the codes that set the printer up, then the pages (with the
// solution when sol_flag is 1).
void print_copy()
{
    print_codes_on();
    // 38 - 1.5 x hr, truncated toward zero.
    tbpuz = static_cast<i16>((76 - 3 * hr) / 2);
    print_puzzle();
    print_word_list();
    if (sol_flag == 1)
        print_solution();
}

// The bytes the print dialog sends for one copy answered yes and the
// final no, without asking.
void print_job(bool solution)
{
    sol_flag = solution ? 1 : 0;
    print_copy();
    print_codes_off();
    print_codes_off();
}
