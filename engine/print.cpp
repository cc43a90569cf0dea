// The page writers: the printer's control codes and the three pages (the
// puzzle under its title, the word list, the solution sheet), written to
// the stream they are given.
#include "engine/print.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "engine/place.h"
#include "engine/puzzle.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "state/state.h"
#include "str_funs/str_funs.h"

using namespace state;

namespace
{

void print_bytes(std::FILE *out, std::initializer_list<int> bytes)
{
    for (int b : bytes)
        std::fputc(b, out);
}

// Text of the puzzle (title, words, grid letters) as the printer gets it:
// a control byte in it would be taken as one of the printer's codes, so
// it prints as "?" and the columns stay where they were.
void print_text(std::FILE *out, const char *text)
{
    for (; *text; ++text) {
        unsigned char c = static_cast<unsigned char>(*text);
        std::fputc(c < 0x20 || c == 0x7F ? '?' : c, out);
    }
}

void print_backspaces(std::FILE *out, int n)
{
    for (int k = 0; k < n; ++k)
        std::fputc('\b', out);
}

// The doubled titles and the form feed go to the printer only, not into a
// text file written through the same page writers.
bool print_on_printer(std::FILE *out) { return out != nullptr && out == printer_stream(); }

// A line centred on column 39, as the headings are.
void print_centred(std::FILE *out, const std::string &text)
{
    tab(out, 39 - static_cast<int>(text.size()) / 2);
    print_text(out, text.c_str());
    std::fprintf(out, "\r\n");
}

} // namespace

// Sets the printer up for a copy: letter quality, foreign letters, then
// the line spacing of 23/216 inch that joins the solution's strokes.
void print_codes_on(std::FILE *out)
{
    if (quality == 1) {
        if (printer == 1)
            print_bytes(out, {27, 120, 1});
        else if (printer == 2)
            print_bytes(out, {27, 73, 3});
        else if (printer == 3)
            print_bytes(out, {27, 52});
    }
    if (char_set > 1) {
        if (printer == 1 || printer == 4)
            print_bytes(out, {27, 116, 1, 27, 54});
        else if (printer == 2 || printer == 3)
            print_bytes(out, {27, 54});
    }
    if (printer >= 1 && printer <= 3)
        print_bytes(out, {27, 51, 23});
}

// Switches foreign letters and letter quality off again.
void print_codes_off(std::FILE *out)
{
    if (char_set > 1) {
        if (printer == 1 || printer == 4)
            print_bytes(out, {27, 116, 0});
        else if (printer == 2 || printer == 3)
            print_bytes(out, {27, 55});
    }
    if (quality == 1) {
        if (printer == 1)
            print_bytes(out, {27, 120, 0});
        else if (printer == 2)
            print_bytes(out, {27, 73, 0});
        else if (printer == 3)
            print_bytes(out, {27, 53});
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

int print_margin(int cols) { return (76 - 3 * cols) / 2; }

void print_puzzle(std::FILE *out, const Puzzle &p)
{
    const int len = static_cast<int>(std::strlen(p.title.c_str()));
    print_progress("*** PRINTING PUZZLE ***");
    tab(out, 37 - len / 2);
    print_text(out, p.title.c_str());
    if (print_on_printer(out)) {
        print_backspaces(out, len);
        print_text(out, p.title.c_str());
        std::fprintf(out, "\r\n");
    }
    std::fprintf(out, "\r\n\n");
    for (int k = 1; k <= p.rows; ++k) {
        tab(out, print_margin(p.cols));
        std::fprintf(out, "  ");
        print_text(out, puzzle_line(p, k).c_str());
        std::fprintf(out, "\r\n\n");
    }
    if (!p.message.empty() && print_on_printer(out)) {
        // Where the solver writes the message: a blank for each letter.
        std::string blanks = p.message;
        for (char &c : blanks)
            if (!place_message_mark(c))
                c = '_';
        print_centred(out, "THE LEFTOVER LETTERS SPELL A SECRET MESSAGE:");
        std::fprintf(out, "\n");
        print_centred(out, blanks);
    }
    std::fprintf(out, "\r\n\n\n\n");
}

void print_word_list(std::FILE *out, const Puzzle &p)
{
    const int len = static_cast<int>(std::strlen(p.title.c_str()));
    print_progress("*** PRINTING WORD LIST ***");
    std::string heading = "WORD LIST: " + std::string(p.title.c_str());
    tab(out, 39 - (len + 11) / 2);
    print_text(out, heading.c_str());
    if (print_on_printer(out)) {
        print_backspaces(out, len + 11);
        print_text(out, heading.c_str());
        std::fprintf(out, "\r\n\n\n");
    } else {
        std::fprintf(out, "\r\n\r\n");
    }
    // Words run down the columns; the last column may stay empty.
    const int n_words = static_cast<int>(p.words.size());
    int widest = 0;
    for (const PuzzleWord &word : p.words)
        widest = std::max(widest, static_cast<int>(std::strlen(word.shown.c_str())));
    int sep = widest + 3;
    int columns = sep > 0 ? 70 / sep : 1;
    if (columns < 1)
        columns = 1;
    int rows = n_words / columns + 1;
    for (int k = 1; k <= rows; ++k) {
        std::fprintf(out, "     ");
        for (int c = 1; c <= columns; ++c) {
            int entry = (c - 1) * rows + k;
            if (entry <= n_words) {
                const char *word = p.words[static_cast<std::size_t>(entry - 1)].shown.c_str();
                print_text(out, word);
                tab(out, sep - static_cast<int>(std::strlen(word)));
            }
        }
        std::fprintf(out, "\r\n");
    }
    if (print_on_printer(out))
        std::fprintf(out, "\f");
}

void print_solution(std::FILE *out)
{
    const int len = static_cast<int>(std::strlen(nam));
    print_progress("*** PRINTING SOLUTION ***");
    std::string heading = std::string("SOLUTION: ") + nam;
    tab(out, 39 - (len + 10) / 2);
    print_text(out, heading.c_str());
    print_backspaces(out, len + 10);
    print_text(out, heading.c_str());
    std::fprintf(out, "\r\n\n\n");
    // Each row's strokes above it, then the row: at 23/216 inch they join.
    for (int k = 1; k <= vt + 1; ++k) {
        tab(out, tbpuz);
        print_line(out, mat_line(uln, k));
        if (k <= vt) {
            tab(out, tbpuz);
            print_line(out, mat_line(sln, k));
        }
    }
    if (hidden_msg[0]) {
        std::fprintf(out, "\r\n");
        print_centred(out, std::string("SECRET MESSAGE: ") + hidden_msg);
    }
    std::fprintf(out, "\r\n\f");
    print_bytes(out, {27, 51, 30});
}

void print_line(std::FILE *out, const char *line)
{
    std::fprintf(out, "  ");
    std::fputs(line, out);
    std::fprintf(out, "\r\n");
}

// One copy: the codes that set the printer up, then the pages (with the
// solution when sol_flag is 1).
void print_copy(std::FILE *out)
{
    print_codes_on(out);
    tbpuz = static_cast<i16>(print_margin(hr));
    len_title = static_cast<i16>(std::strlen(nam));
    const Puzzle p = puzzle_from_state();
    print_puzzle(out, p);
    print_word_list(out, p);
    if (sol_flag == 1)
        print_solution(out);
}

// The bytes the print dialog sends for one copy answered yes and the
// final no, without asking.
void print_job(std::FILE *out, bool solution)
{
    sol_flag = solution ? 1 : 0;
    print_copy(out);
    print_codes_off(out);
    print_codes_off(out);
}
