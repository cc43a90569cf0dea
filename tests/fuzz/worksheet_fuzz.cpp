// Fuzzes the worksheet's layout over puzzles of any shape the sheet takes:
// grids from 1 x 1 to 60 x 99, lists of any words (long, blank, foreign,
// broken), words anywhere in the grid, titles, messages and shapes, on
// both papers in both forms with every option, alone and as a small book.
// Every page keeps its margins, no text lies over another or over a grid,
// no grid over another, every cell of the puzzle's shape is drawn once and
// no other, the shape's outline lies along the edges of the cells each
// piece draws, and the key alone tints the cells that spell the message.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/place.h"
#include "tests/fuzz/fuzz.h"
#include "tests/worksheet_geometry.h"
#include "worksheet/layout.h"
#include "worksheet/worksheet.h"

namespace
{

// The input read from the front, as small numbers; zeros once it runs out.
class Bytes
{
  public:
    Bytes(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    unsigned next() { return at_ < size_ ? data_[at_++] : 0; }
    int upto(int most) { return static_cast<int>(next() % static_cast<unsigned>(most + 1)); }
    bool flag() { return next() & 1; }
    bool done() const { return at_ >= size_; }

    // Text of up to most bytes: capitals, blanks, hyphens and the foreign
    // capitals of code page 437 most often, any byte now and then.
    std::string text(int most)
    {
        static const char common[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ  -\x80\x8E\x8F\x90\x99\x9A\xA5";
        std::string out;
        for (int k = upto(most); k > 0; --k) {
            const unsigned c = next();
            out += c < 200 ? common[c % (sizeof common - 1)] : static_cast<char>(next());
        }
        return out;
    }

  private:
    const std::uint8_t *data_;
    std::size_t size_, at_ = 0;
};

Puzzle worksheet_fuzz_puzzle(Bytes &in)
{
    Puzzle p;
    const int cols = 1 + in.upto(WORKSHEET_MAX_COLS - 1);
    const int rows = 1 + (in.flag() ? in.upto(WORKSHEET_MAX_ROWS - 1) : in.upto(24));
    p.resize(cols, rows);
    p.title = in.text(60);
    for (std::size_t k = 0; k < p.letters.size(); ++k) {
        p.letters[k] =
            static_cast<unsigned char>('A' + (k * 7 + static_cast<std::size_t>(cols)) % 26);
        p.filler[k] = (k * 5) % 3 != 0;
    }
    if (in.flag())
        p.letters[0] = static_cast<unsigned char>(in.next()); // any byte, a blank among them
    const int words = in.flag() ? in.upto(201) : in.upto(30);
    for (int k = 0; k < words; ++k) {
        PuzzleWord w;
        w.shown = in.text(in.flag() ? 81 : 12);
        w.placed = w.shown;
        if (in.flag()) {
            // A run inside the grid in one of the eight ways.
            const int dx = in.upto(2) - 1, dy = in.upto(2) - 1;
            const int x = 1 + in.upto(cols - 1), y = 1 + in.upto(rows - 1);
            int len = 1;
            while (len < 40 && p.inside(x + len * dx, y + len * dy) && in.flag())
                ++len;
            w.placed = std::string(static_cast<std::size_t>(len), 'A');
            w.x = x;
            w.y = y;
            w.dx = dx;
            w.dy = dy;
        }
        p.words.push_back(w);
    }
    if (in.flag())
        p.message = in.text(60);
    if (in.flag()) {
        p.mask.assign(p.letters.size(), true);
        for (std::size_t k = 0; k < p.mask.size(); ++k)
            p.mask[k] = (k + in.next()) % 4 != 0;
    }
    if (in.flag()) {
        // The leftover cells spell the message, as placement leaves them.
        const std::string letters = place_message_letters(p.message);
        std::size_t next = 0;
        for (std::size_t k = 0; k < p.letters.size() && next < letters.size(); ++k)
            if (p.filler[k] && (p.mask.empty() || p.mask[k]))
                p.letters[k] = static_cast<unsigned char>(letters[next++]);
    }
    return p;
}

WorksheetOptions worksheet_fuzz_options(Bytes &in)
{
    WorksheetOptions o;
    const unsigned bits = in.next();
    o.paper = bits & 1 ? WorksheetPaper::LETTER : WorksheetPaper::A4;
    o.form = bits & 2 ? WorksheetForm::LARGE : WorksheetForm::STANDARD;
    o.solution = !(bits & 4);
    o.name_line = bits & 8;
    o.instructions = bits & 16;
    o.lowercase = bits & 32;
    o.sheet = !(bits & 64) || !o.solution;
    return o;
}

void worksheet_fuzz_fail(const std::string &what) { fuzz_fail("worksheet_fuzz", what.c_str()); }

// The letters of a puzzle's tinted cells, read row by row, spell the
// message's first letters, every letter where the leftovers hold them in
// turn.
void worksheet_fuzz_check_message(const Puzzle &p, const std::vector<bool> &tinted)
{
    const std::string wanted = place_message_letters(p.message);
    std::string spelt;
    std::size_t matched = 0; // of wanted, by the leftovers in turn
    for (std::size_t k = 0; k < p.letters.size(); ++k) {
        const bool leftover = p.filler[k] && (p.mask.empty() || p.mask[k]);
        if (tinted[k] && !leftover)
            worksheet_fuzz_fail("a tinted cell that is no leftover");
        if (tinted[k])
            spelt += static_cast<char>(p.letters[k]);
        if (leftover && matched < wanted.size() &&
            p.letters[k] == static_cast<unsigned char>(wanted[matched]))
            ++matched;
    }
    if (spelt != wanted.substr(0, matched))
        worksheet_fuzz_fail("the tinted cells spell \"" + spelt + "\", not the message's \"" +
                            wanted.substr(0, matched) + "\"");
}

// Every page sound; every cell of each puzzle's shape drawn once on the
// sheet and once on the key, as the options ask, with the outline along
// it and the message's cells tinted on the key.
void worksheet_fuzz_check(const std::vector<const Puzzle *> &puzzles, const WorksheetOptions &o,
                          const WorksheetLayout &l)
{
    std::vector<std::vector<int>> shown(puzzles.size()), keyed(puzzles.size());
    std::vector<std::vector<bool>> tinted(puzzles.size());
    for (std::size_t k = 0; k < puzzles.size(); ++k) {
        shown[k].assign(puzzles[k]->letters.size(), 0);
        keyed[k].assign(puzzles[k]->letters.size(), 0);
        tinted[k].assign(puzzles[k]->letters.size(), false);
    }
    for (std::size_t k = 0; k < l.pages.size(); ++k) {
        const WorksheetPage &pg = l.pages[k];
        if (const std::string fault = worksheet_page_fault(pg); !fault.empty())
            worksheet_fuzz_fail("page " + std::to_string(k + 1) + ": " + fault);
        for (const WorksheetGrid &g : pg.grids) {
            if (g.puzzle < 0 || static_cast<std::size_t>(g.puzzle) >= puzzles.size())
                worksheet_fuzz_fail("a grid of no puzzle");
            const std::size_t which = static_cast<std::size_t>(g.puzzle);
            const Puzzle &p = *puzzles[which];
            if (g.shaped != !p.mask.empty())
                worksheet_fuzz_fail("a grid drawn as shaped is not, or the other way round");
            if (const std::string fault = worksheet_outline_fault(
                    g, [&](int col, int row) { return p.in_mask(col, row); });
                !fault.empty())
                worksheet_fuzz_fail("page " + std::to_string(k + 1) + ": " + fault);
            for (const WorksheetCell &c : g.cells) {
                if (!p.in_mask(c.col, c.row))
                    worksheet_fuzz_fail("a cell outside the puzzle's shape");
                ++(g.key ? keyed : shown)[which][p.at(c.col, c.row)];
                if (c.message && !g.key)
                    worksheet_fuzz_fail("a message cell tinted on the sheet");
                if (c.message)
                    tinted[which][p.at(c.col, c.row)] = true;
            }
        }
    }
    for (std::size_t k = 0; k < puzzles.size(); ++k) {
        const Puzzle &p = *puzzles[k];
        for (int y = 1; y <= p.rows; ++y)
            for (int x = 1; x <= p.cols; ++x) {
                const int want = p.in_mask(x, y) ? 1 : 0;
                if (shown[k][p.at(x, y)] != (o.sheet ? want : 0) ||
                    keyed[k][p.at(x, y)] != (o.solution ? want : 0))
                    worksheet_fuzz_fail("cell " + std::to_string(x) + "," + std::to_string(y) +
                                        " not drawn once");
            }
        if (o.solution)
            worksheet_fuzz_check_message(p, tinted[k]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Bytes in(data, size);
    const WorksheetOptions o = worksheet_fuzz_options(in);
    const Puzzle p = worksheet_fuzz_puzzle(in);
    if (!worksheet_check(p).ok())
        worksheet_fuzz_fail("a puzzle of the sheet's limits refused");
    const WorksheetLayout l = worksheet_layout(p, o);
    worksheet_fuzz_check({&p}, o, l);
    if (static_cast<int>(l.pages.size()) != worksheet_page_count(p, o))
        worksheet_fuzz_fail("the count of pages differs from the pages");

    // A book of this puzzle and up to two more from the rest of the input.
    std::vector<WorksheetBookEntry> entries{{"1", p}};
    for (int k = 0; k < 2 && !in.done(); ++k)
        entries.push_back(
            {std::to_string(k + 2) + (in.flag() ? "A" : ""), worksheet_fuzz_puzzle(in)});
    std::vector<const Puzzle *> puzzles;
    for (const WorksheetBookEntry &e : entries)
        puzzles.push_back(&e.puzzle);
    const WorksheetLayout book = worksheet_book_layout(entries, o);
    worksheet_fuzz_check(puzzles, o, book);
    WorksheetBookLayout counted(o);
    for (const WorksheetBookEntry &e : entries)
        counted.add(e.label, e.puzzle);
    if (counted.page_count({o.sheet, o.solution}) != static_cast<int>(book.pages.size()))
        worksheet_fuzz_fail("the book's count of pages differs from its pages");
    return 0;
}
