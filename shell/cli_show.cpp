// The puzzle in memory as text on standard output: the title, the grid and
// the word list, with the solution shown on request.
#include <algorithm>
#include <cstring>
#include <string>

#include "shell/cli.h"
#include "state/state.h"

using namespace state;

namespace
{

constexpr int LIST_WIDTH = 70; // the word list's columns share this

// Colours of the solution on a terminal: the words' letters bright on
// blue, the filler dim.
constexpr const char *WORD_ON = "\033[1;33;44m";
constexpr const char *FILLER_ON = "\033[2m";
constexpr const char *COLOUR_OFF = "\033[0m";

// One grid row: each cell's letter and two blanks, as on the puzzle page,
// without the blanks at the end.
void cli_show_row(std::FILE *out, int y, bool solution, bool colour)
{
    std::string line;
    for (int x = 1; x <= hr; ++x) {
        unsigned char letter = static_cast<unsigned char>(pln[y][3 * (x - 1)]);
        bool word = plot[x][y] != 0;
        if (x > 1)
            line += "  ";
        if (solution && !colour) {
            line += word ? cli_utf8(std::string(1, static_cast<char>(plot[x][y]))) : "+";
        } else if (solution) {
            line += word ? WORD_ON : FILLER_ON;
            line += cli_utf8(std::string(1, static_cast<char>(letter)));
            line += COLOUR_OFF;
        } else {
            line += cli_utf8(std::string(1, static_cast<char>(letter)));
        }
    }
    std::fprintf(out, "%s\n", line.c_str());
}

} // namespace

void cli_show(std::FILE *out, bool solution, bool colour)
{
    std::fprintf(out, "%s%s\n\n", solution ? "SOLUTION: " : "", cli_utf8(nam).c_str());
    for (int y = 1; y <= vt; ++y)
        cli_show_row(out, y, solution, colour);

    // The words run down the columns, as on the printed word list.
    int width = 0;
    for (int k = 1; k <= i; ++k)
        width = std::max(width, static_cast<int>(std::strlen(wd[k])));
    int sep = width + 3;
    int columns = std::max(1, LIST_WIDTH / sep);
    int rows = (i + columns - 1) / columns;
    std::fprintf(out, "\nWORD LIST: %s\n\n", cli_utf8(nam).c_str());
    for (int r = 1; r <= rows; ++r) {
        std::string line; // code page 437: one byte a character
        for (int c = 0; c < columns; ++c) {
            int entry = c * rows + r;
            if (entry > i)
                break;
            line.resize(static_cast<std::size_t>(c * sep), ' ');
            line += wd[entry];
        }
        std::fprintf(out, "%s\n", cli_utf8(line).c_str());
    }
}
