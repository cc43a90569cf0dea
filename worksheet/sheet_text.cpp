// What the sheet prints of a puzzle beside its letters: the title and the
// list as UTF-8, each word's first and last cell, the line that tells the
// solver what to do, small letters, the file name a printout takes from
// the title, and which puzzles the sheet can draw at all.
#include <string>
#include <utility>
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
        // A word without a place still gets an entry, left as constructed, so entry k belongs to
        // puzzle.words[k].
        if (word.in_grid() && word.length() > 0) {
            at.x1 = word.x;
            at.y1 = word.y;
            // The last letter lies length - 1 steps from the first: five letters from x = 7 with
            // dx = -1 end at x = 3.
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

// ---------------------------------------------------------------- instructions

const char *const WORKSHEET_MESSAGE_LINE = "The leftover letters spell a secret message.";

unsigned worksheet_ways(const Puzzle &puzzle)
{
    unsigned ways = 0;
    for (const PuzzleWord &word : puzzle.words) {
        // A word with no step in either direction has no way to name.
        if (!word.in_grid() || (word.dx == 0 && word.dy == 0))
            continue;
        // One word can set two bits: dx = 0, dy = -1 gives down and backwards, while dx = 1, dy =
        // -1 gives diagonal alone.
        ways |= word.dy == 0   ? WORKSHEET_WAY_ACROSS
                : word.dx == 0 ? WORKSHEET_WAY_DOWN
                               : WORKSHEET_WAY_DIAGONAL;
        // Read right to left, or from the bottom up.
        if (word.dx < 0 || (word.dx == 0 && word.dy < 0))
            ways |= WORKSHEET_WAY_BACKWARDS;
    }
    return ways;
}

std::string worksheet_instructions(int found, unsigned ways)
{
    if (found < 1)
        return "";
    std::string out =
        found == 1 ? "Find the word." : "Find the " + std::to_string(found) + " words.";
    std::vector<const char *> named;
    // The order of this table, not that of the words, sets the order in the sentence.
    for (const auto &[way, name] :
         {std::pair{WORKSHEET_WAY_ACROSS, "across"}, std::pair{WORKSHEET_WAY_DOWN, "down"},
          std::pair{WORKSHEET_WAY_DIAGONAL, "diagonally"},
          std::pair{WORKSHEET_WAY_BACKWARDS, "backwards"}})
        if (ways & way)
            named.push_back(name);
    if (named.empty())
        return out;
    out += found == 1 ? " It goes " : " They go ";
    for (std::size_t k = 0; k < named.size(); ++k) {
        // Three names join as "across, down and backwards", two as "across and down".
        if (k > 0)
            out += k + 1 == named.size() ? " and " : ", ";
        out += named[k];
    }
    return out + ".";
}

std::string worksheet_instructions_text(const Puzzle &puzzle)
{
    int found = 0;
    // Words without a direction count here but add nothing to worksheet_ways, so the result can be
    // the first sentence alone.
    for (const PuzzleWord &word : puzzle.words)
        found += word.in_grid() && word.length() > 0;
    return worksheet_instructions(found, worksheet_ways(puzzle));
}

// ---------------------------------------------------------------- small letters

char32_t worksheet_lower(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    // 0xD7 is the multiplication sign; adding 0x20 would turn it into the division sign, 0xF7.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20; // the Latin-1 capitals of the foreign letters
    return c;
}

std::string worksheet_lower_text(const std::string &text)
{
    std::string out;
    // Works on whole characters, since changing single bytes would break multi-byte UTF-8.
    for (char32_t c : worksheet_chars(text))
        utf8_append(out, worksheet_lower(c));
    return out;
}

// ---------------------------------------------------------------- check

Status worksheet_check(const Puzzle &p)
{
    if (p.cols < 1 || p.rows < 1)
        return Status::fail("there is no puzzle to print");
    if (p.cols > WORKSHEET_MAX_COLS || p.rows > WORKSHEET_MAX_ROWS)
        return Status::fail("the grid is larger than " + std::to_string(WORKSHEET_MAX_COLS) +
                            " x " + std::to_string(WORKSHEET_MAX_ROWS));
    if (Status s = puzzle_check_grid(p); !s)
        return s;
    // An x1 of 0 is taken as a word without a place. Testing the two ends is enough, because a
    // straight run between two cells of a rectangle stays inside it.
    for (const WorksheetPlacement &at : worksheet_placements(p))
        if (at.x1 != 0 && (!p.inside(at.x1, at.y1) || !p.inside(at.x2, at.y2)))
            return Status::fail("a word lies outside the grid");
    return Status();
}

// ---------------------------------------------------------------- file name

std::string worksheet_file_stem(const std::string &title)
{
    constexpr std::size_t LONGEST = 60;
    std::string out;
    bool dash = false;
    for (char32_t c : worksheet_chars(title)) {
        c = worksheet_lower(c);
        // c is already in small letters, so capitals need no ranges here; 0xF7 is the division
        // sign.
        const bool letter = (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') ||
                            (c >= 0xDF && c <= 0xFF && c != 0xF7);
        if (!letter) {
            // The dash is only noted here and written with the next letter, so none starts or ends
            // the name: " Cats & Dogs!" gives "cats-dogs".
            dash = !out.empty();
            continue;
        }
        std::string piece = dash ? "-" : "";
        utf8_append(piece, c);
        // Dash and letter are measured together in bytes, so the cut leaves neither a trailing
        // dash nor half a character: at 59 bytes, "-a" would make 61 and the loop stops.
        if (out.size() + piece.size() > LONGEST)
            break;
        out += piece;
        dash = false;
    }
    return out.empty() ? "puzzle" : out;
}
