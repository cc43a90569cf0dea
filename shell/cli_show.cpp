// A puzzle as text on standard output: the title, the grid and the word
// list, with the solution shown on request.
#include <algorithm>
#include <string>

#include "shell/cli.h"

namespace
{

constexpr int LIST_WIDTH = 70; // the word list's columns share this

// Colours of the solution on a terminal: the words' letters bright on
// blue, the filler dim.
constexpr const char *WORD_ON = "\033[1;33;44m";
constexpr const char *FILLER_ON = "\033[2m";
constexpr const char *COLOUR_OFF = "\033[0m";

std::string cli_letter(unsigned char c) { return cli_utf8(std::string(1, static_cast<char>(c))); }

// One grid row: each cell's letter and two blanks, as on the puzzle page,
// without the blanks at the end.
void cli_show_row(std::FILE *out, const Puzzle &p, int y, bool solution, bool colour)
{
    std::string line;
    for (int x = 1; x <= p.cols; ++x) {
        const bool word = !p.is_filler(x, y);
        if (x > 1)
            line += "  ";
        if (!p.in_mask(x, y)) {
            line += ' '; // outside the shape
        } else if (solution && !colour) {
            line += word ? cli_letter(p.letter(x, y)) : "+";
        } else if (solution) {
            line += word ? WORD_ON : FILLER_ON;
            line += cli_letter(p.letter(x, y));
            line += COLOUR_OFF;
        } else {
            line += cli_letter(p.letter(x, y));
        }
    }
    line.erase(line.find_last_not_of(' ') + 1);
    std::fprintf(out, "%s\n", line.c_str());
}

} // namespace

void cli_show(std::FILE *out, const Puzzle &p, bool solution, bool colour)
{
    const std::string title = cli_utf8(p.title);
    std::fprintf(out, "%s%s\n\n", solution ? "SOLUTION: " : "", title.c_str());
    for (int y = 1; y <= p.rows; ++y)
        cli_show_row(out, p, y, solution, colour);
    if (!p.message.empty()) {
        if (solution)
            std::fprintf(out, "\nSECRET MESSAGE: %s\n", cli_utf8(p.message).c_str());
        else
            std::fprintf(out, "\nThe leftover letters spell a secret message.\n");
    }

    // The words run down the columns, as on the printed word list.
    const int n_words = static_cast<int>(p.words.size());
    int width = 0;
    for (const PuzzleWord &word : p.words)
        width = std::max(width, static_cast<int>(word.shown.size()));
    int sep = width + 3;
    int columns = std::max(1, LIST_WIDTH / sep);
    int rows = (n_words + columns - 1) / columns;
    std::fprintf(out, "\nWORD LIST: %s\n\n", title.c_str());
    for (int r = 1; r <= rows; ++r) {
        std::string line; // code page 437: one byte a character
        for (int c = 0; c < columns; ++c) {
            int entry = c * rows + r;
            if (entry > n_words)
                break;
            line.resize(static_cast<std::size_t>(c * sep), ' ');
            line += p.words[static_cast<std::size_t>(entry - 1)].shown;
        }
        std::fprintf(out, "%s\n", cli_utf8(line).c_str());
    }
}
