// What the sheet prints of a puzzle beside its letters: the title and the
// list as UTF-8, each word's first and last cell, and the file name a
// printout takes from the title.
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "worksheet/layout.h"
#include "worksheet/worksheet.h"

// ---------------------------------------------------------------- words

std::vector<WorksheetPlacement> worksheet_placements(const Puzzle &puzzle)
{
    std::vector<WorksheetPlacement> out;
    for (const PuzzleWord &word : puzzle.words) {
        WorksheetPlacement at;
        if (word.in_grid() && word.length() > 0) {
            at.x1 = word.x;
            at.y1 = word.y;
            at.x2 = word.x + (word.length() - 1) * word.dx;
            at.y2 = word.y + (word.length() - 1) * word.dy;
        }
        out.push_back(at);
    }
    return out;
}

std::string worksheet_title_text(const Puzzle &puzzle)
{
    return cp437_string_to_utf8(puzzle.title.c_str());
}

std::vector<std::string> worksheet_list_text(const Puzzle &puzzle)
{
    std::vector<std::string> out;
    for (const PuzzleWord &word : puzzle.words)
        out.push_back(cp437_string_to_utf8(word.shown.c_str()));
    return out;
}

// ---------------------------------------------------------------- file name

std::string worksheet_file_stem(const std::string &title)
{
    constexpr std::size_t LONGEST = 60;
    std::string out;
    bool dash = false;
    for (char32_t c : worksheet_chars(title)) {
        if (c >= U'A' && c <= U'Z')
            c += 0x20;
        else if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
            c += 0x20; // the Latin-1 capitals of the foreign letters
        const bool letter = (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') ||
                            (c >= 0xDF && c <= 0xFF && c != 0xF7);
        if (!letter) {
            dash = !out.empty();
            continue;
        }
        std::string piece = dash ? "-" : "";
        utf8_append(piece, c);
        if (out.size() + piece.size() > LONGEST)
            break;
        out += piece;
        dash = false;
    }
    return out.empty() ? "puzzle" : out;
}
