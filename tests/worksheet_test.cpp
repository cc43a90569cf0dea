// The worksheet: the puzzle read from memory with each word where its marks
// put it (puzzle_from_state), the page geometry for grids of every size on both papers in both
// forms, the capsules of the answer key after a remake and after a load,
// the paper choice, and the PDF as text extraction reads it back.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/engine.h"
#include "engine/place.h"
#include "engine/puzzle.h"
#include "platform/cp437.h"
#include "platform/random.h"
#include "storage/storage.h"
#include "tests/placed_words.h"
#include "tests/support.h"
#include "tests/worksheet_geometry.h"
#include "worksheet/layout.h"
#include "worksheet/worksheet.h"

using namespace state;

namespace
{

// The tolerance for positions and sizes worked out along two paths, the layout's and the test's.
// It has the same value as WORKSHEET_EPS in the geometry header, so the checks here are no
// stricter and no looser than worksheet_page_fault.
constexpr double EPS = 0.01; // points

// The fixture for puzzles that live in the program's globals. make fills them through the real
// remake; lists and put fill them by hand, so that a test knows exactly which marks are there. In
// both cases puzzle_from_state then turns the globals into a Puzzle. Tests of the layout alone
// build their Puzzle with synthetic and need none of this state.
class WorksheetTest : public GridgenTest
{
  protected:
    // Makes the puzzle of words with the real remake, as word entry hands
    // a list over.
    void make(const std::vector<std::string> &words, int adult)
    {
        // remake takes no arguments, so the level, the title and the word list have to stand in
        // the globals before it runs. adult is 1 for the puzzles whose words go in all four
        // directions and 0 for those that go across or down. The title is copied with strcpy, so
        // nam must hold its 19 letters and the ending zero.
        difficulty = static_cast<i16>(adult);
        std::strcpy(nam, "ANIMALS OF THE FARM");
        puzzle_list_to_state(words);
        // A fatal assertion leaves the function it stands in, which is make and not the test. A
        // test that calls make therefore goes on after a failure here, with whatever remake left
        // in the globals.
        ASSERT_TRUE(run([] { remake(); }));
        ASSERT_EQ(1, prev);
    }

    // The list as shown (wd) and the words as placed (w), entry by entry.
    static void lists(const std::vector<const char *> &shown,
                      const std::vector<const char *> &placed)
    {
        // Entries count from 1 and slot 0 is left alone, so i is both the number of words and the
        // index of the last one. placed needs at least as many entries as shown. Entry k of one
        // need not be the same word as entry k of the other: a test may list AT first and place
        // TSAR first.
        i = static_cast<i16>(shown.size());
        for (std::size_t k = 0; k < shown.size(); ++k) {
            std::strcpy(wd[k + 1], shown[k]);
            std::strcpy(w[k + 1], placed[k]);
        }
    }

    // Puts one word's letters and marks into the grid, as placement does.
    static void put(const char *word, int x, int y, int dir)
    {
        // The step of each direction: 0 goes right, 1 down, 2 down right, 3 down left. No step
        // goes up. A word that reads upwards is put with its letters reversed, from its upper end:
        // TAB from 6,2 in direction 3 fills 6,2, then 5,3, then 4,4, and reads BAT from the
        // bottom.
        static const int sx[4] = {1, 0, 1, -1}, sy[4] = {0, 1, 1, 1};
        const int n = static_cast<int>(std::strlen(word));
        for (int k = 0; k < n; ++k) {
            const int cx = x + k * sx[dir], cy = y + k * sy[dir];
            // The letter replaces what the cell held, while the marks below are added to what is
            // there. Words that share a cell must therefore agree on its letter, but each keeps
            // its own marks.
            plot[cx][cy] = static_cast<unsigned char>(word[k]);
            // The low four bits of ends say that a word starts here, one bit for each direction.
            // For direction 3 this is 0x08.
            if (k == 0)
                ends[cx][cy] |= static_cast<i16>(0x01 << dir);
            if (k == n - 1)
                ends[cx][cy] |= static_cast<i16>(0x10 << dir);
            // The letters between the two ends are marked in sides with the plain direction bit.
            // Words of one or two letters have none, so they leave marks in ends alone.
            if (k != 0 && k != n - 1)
                sides[cx][cy] |= static_cast<i16>(0x01 << dir);
        }
    }
};

// The first and last cells of each listed word's place (x1, y1, x2, y2).
std::map<std::string, std::vector<int>> ends_by_word(const Puzzle &p)
{
    // worksheet_placements gives one entry for each word in the order of p.words, so index k joins
    // the two. An x1 of 0 means a word without a place; it is left out, and a test can ask for
    // that with count. Two words shown alike would share one key, and the later one would stay.
    std::map<std::string, std::vector<int>> out;
    const std::vector<WorksheetPlacement> at = worksheet_placements(p);
    for (std::size_t k = 0; k < at.size(); ++k)
        if (at[k].x1 > 0)
            out[p.words[k].shown] = {at[k].x1, at[k].y1, at[k].x2, at[k].y2};
    return out;
}

// Direction 0..3 of a placement as placed (left to right, down, down
// right, down left), and whether it reads backwards along it.
std::pair<int, bool> direction(const WorksheetPlacement &at)
{
    // Takes the sign of each difference, so the length of the word does not matter. BAT from 4,4
    // to 6,2 gives dx 1 and dy -1: the signs differ, so it lies along direction 3, and as dy is
    // negative it reads backwards along it.
    const int dx = (at.x2 > at.x1) - (at.x2 < at.x1), dy = (at.y2 > at.y1) - (at.y2 < at.y1);
    // This test comes first, so a one-letter word, where both signs are 0, counts as left to right
    // and not as backwards.
    if (dy == 0)
        return {0, dx < 0};
    if (dx == 0)
        return {1, dy < 0};
    // Equal signs mean the diagonal from top left to bottom right, whichever end is read first.
    // What is left after this can only be the other diagonal, with signs that differ.
    if (dx == dy)
        return {2, dy < 0};
    return {3, dy < 0};
}

// ---------------------------------------------------------------- geometry checks

// The title of a page: its lines of the TITLE role, joined.
std::string page_title(const WorksheetPage &pg)
{
    // A long title stands on the page as several texts. Joining them with one space gives back the
    // title as it was before it was wrapped, so tests can compare it with the whole string.
    std::string out;
    for (const WorksheetText &t : pg.texts)
        if (t.role == WorksheetRole::TITLE)
            out += (out.empty() ? "" : " ") + t.text;
    return out;
}

// The texts of a role on a page.
std::vector<WorksheetText> of_role(const WorksheetPage &pg, WorksheetRole role)
{
    // Keeps the order the texts have on the page. Callers lean on that: front and back stand for
    // the first and the last line of a wrapped text, and asked[0] for the line before asked[1].
    std::vector<WorksheetText> out;
    for (const WorksheetText &t : pg.texts)
        if (t.role == role)
            out.push_back(t);
    return out;
}

// The leftover cells (of the shape, no word's) as (row, col), in reading
// order.
std::vector<std::pair<int, int>> leftover_cells(const Puzzle &p)
{
    // The pairs hold the row first, unlike the (column, row) order of in_mask and is_filler. That
    // way a set of them sorts in reading order, and message_cells can take the first ones. Whoever
    // turns a pair back into a cell must pass second as the column.
    std::vector<std::pair<int, int>> out;
    for (int y = 1; y <= p.rows; ++y)
        for (int x = 1; x <= p.cols; ++x)
            if (p.in_mask(x, y) && p.is_filler(x, y))
                out.push_back({y, x});
    return out;
}

// The cells that spell a puzzle's message, for puzzles whose first
// leftover cells hold its letters: as many as it has letters.
std::set<std::pair<int, int>> message_cells(const Puzzle &p)
{
    // Only the number of letters matters here, not which they are, so the result is right only for
    // puzzles that hold the message from their first leftover cell on. HAPPY FARMING has 12
    // letters and takes 12 cells. With fewer leftover cells than letters, all of them are taken;
    // without a message, none.
    const std::vector<std::pair<int, int>> left = leftover_cells(p);
    const std::size_t n = std::min(left.size(), place_message_letters(p.message).size());
    return {left.begin(), left.begin() + static_cast<std::ptrdiff_t>(n)};
}

// Everything the tables check of the pages of one puzzle, or of a book of
// puzzles whose titles carry labels.
void expect_sound_pages(const std::vector<WorksheetBookEntry> &puzzles, bool book,
                        const WorksheetOptions &o, const WorksheetLayout &l,
                        const std::string &name)
{
    // Works in two passes. The first goes through the pages, checks each text, grid and cell where
    // it stands, and counts what was drawn for which puzzle. The second compares those counts with
    // each puzzle, which is how a cell, a word or a capsule that no page shows comes to light.
    SCOPED_TRACE(name);
    const bool large = o.form == WorksheetForm::LARGE;
    // The range a cell may have: 12 to 20 mm in large print, 5 to 18 mm otherwise, each end
    // widened by EPS so that a cell exactly on the limit passes despite rounding.
    const double min_cell = (large ? 12 : 5) * WORKSHEET_MM - EPS;
    const double max_cell = (large ? 20 : 18) * WORKSHEET_MM + EPS;
    const int n = static_cast<int>(l.pages.size());
    const std::size_t count = puzzles.size();
    // Counts how often each cell is drawn, on the sheet and on the key, with one map for each
    // puzzle. The keys are (column, row) here, while messaged below holds (row, column) to match
    // message_cells.
    std::vector<std::map<std::pair<int, int>, int>> shown(count), keyed(count);
    std::vector<std::set<std::pair<int, int>>> messaged(count); // (row, col) on the key
    std::vector<std::map<std::string, int>> words(count);
    std::vector<std::vector<int>> capsules(count);
    for (std::size_t k = 0; k < count; ++k)
        capsules[k].assign(puzzles[k].puzzle.words.size(), 0);
    // True until the first grid of a puzzle has been seen, on the sheet and on the key. It decides
    // whether the next page's title must end in (continued), so the pages have to be visited in
    // order.
    std::vector<bool> first_grid(count, true), first_key(count, true);

    for (int k = 0; k < n; ++k) {
        const WorksheetPage &pg = l.pages[k];
        SCOPED_TRACE("page " + std::to_string(k + 1));
        EXPECT_EQ("", worksheet_page_fault(pg));
        // A page may stand upright or be turned, but its sides must be those of the layout's
        // paper. Any other size would mean that a page was laid out for a different sheet.
        EXPECT_TRUE((pg.width == l.width && pg.height == l.height) ||
                    (pg.width == l.height && pg.height == l.width));
        for (const WorksheetText &t : pg.texts) {
            // Listed words are counted and not just collected, so a word printed twice shows up as
            // 2 against the 1 expected. at throws when a page names a puzzle that is not there.
            if (t.role == WorksheetRole::WORD)
                ++words.at(pg.puzzle)[t.text];
            if (t.role == WorksheetRole::FOOTER) {
                // The layout holds one copy, so the total in the footer is the number of pages of
                // one copy, whatever o.copies says.
                EXPECT_EQ("page " + std::to_string(k + 1) + " of " + std::to_string(n), t.text);
            }
        }
        // A word list's heading carries its puzzle's label, whether it
        // stands under the grid or at the top of a page of its own.
        for (const WorksheetText &t : pg.texts)
            if (t.text.find("WORD LIST: ") != std::string::npos) {
                const std::string prefix = book ? puzzles[pg.puzzle].label + ". " : "";
                EXPECT_EQ(0u, t.text.find(prefix + "WORD LIST: ")) << t.text;
            }

        for (const WorksheetGrid &g : pg.grids) {
            // The cast turns a negative index into a huge one, so this one comparison catches both
            // ends of the range before the index is used.
            ASSERT_LT(static_cast<std::size_t>(g.puzzle), count);
            const Puzzle &p = puzzles[g.puzzle].puzzle;
            const std::string title_text = worksheet_title_text(p);
            const std::vector<WorksheetPlacement> placements = worksheet_placements(p);
            const std::string prefix = book ? puzzles[g.puzzle].label + ". " : "";
            const std::string title = page_title(pg);
            if (g.key && book) {
                EXPECT_EQ(WorksheetPageKind::KEYS, pg.kind);
                EXPECT_EQ(0u, title.find("ANSWER KEYS"));
                // Its caption above it, on one line or two.
                const std::string caption = prefix + title_text + " (continued)";
                bool captioned = false;
                // The caption is looked for in its longest form, and a text passes when that form
                // starts with it. So the full caption, the one without (continued) and the first
                // line of a wrapped one are all found. The text must also stand above this grid
                // and share some width with it, because several keys can stand on one page.
                for (const WorksheetText &t : pg.texts)
                    captioned |= t.role == WorksheetRole::HEADING && caption.find(t.text) == 0 &&
                                 t.y < g.frame.y && t.x < g.frame.x + g.frame.w &&
                                 g.frame.x < t.x + t.width;
                EXPECT_TRUE(captioned) << "key of " << prefix;
            } else if (g.key) {
                // The key of a single puzzle has a title of its own on each page. first_key is
                // cleared further down, after this comparison, so the first page is held to the
                // plain title and the later ones to the continued one.
                EXPECT_EQ(first_key[g.puzzle] ? "SOLUTION: " + title_text
                                              : "SOLUTION: " + title_text + " (continued)",
                          title);
            } else {
                EXPECT_EQ(first_grid[g.puzzle] ? prefix + title_text
                                               : prefix + title_text + " (continued)",
                          title);
                // The name line and the instructions on the first page only.
                EXPECT_EQ(first_grid[g.puzzle] && o.name_line ? 2u : 0u,
                          of_role(pg, WorksheetRole::NAME_LINE).size());
                if (!first_grid[g.puzzle] || !o.instructions) {
                    EXPECT_TRUE(of_role(pg, WorksheetRole::INSTRUCTIONS).empty());
                }
                // Cleared grid by grid, not page by page. The checks above therefore take it that
                // a page holds a puzzle's sheet grid once; a second piece on the same page would
                // be expected to have a continued title.
                first_grid[g.puzzle] = false;
            }
            if (g.key)
                first_key[g.puzzle] = false;
            EXPECT_GE(g.cell, min_cell);
            EXPECT_LE(g.cell, max_cell);
            EXPECT_EQ(large, g.bold);
            // Counts the cells of the shape within this piece's rows and columns. Together with
            // the in_mask check below, an equal number of cells means that nothing of the shape is
            // left out and nothing outside it is drawn.
            std::size_t in_piece = 0;
            for (int r = g.row0; r <= g.row1; ++r)
                for (int col = g.col0; col <= g.col1; ++col)
                    in_piece += p.in_mask(col, r);
            EXPECT_EQ(in_piece, g.cells.size());
            // What counts is that there is a mask, not what it holds. A puzzle whose mask takes in
            // every cell is still shaped and must have an outline.
            EXPECT_EQ(!p.mask.empty(), g.shaped);
            // The outline check asks about cells one step beyond the piece as well, such as column
            // 0 or the row after the last. in_mask has to answer false for those outside the grid,
            // or the grid's own border would be expected cut.
            EXPECT_EQ("", worksheet_outline_fault(
                              g, [&](int col, int row) { return p.in_mask(col, row); }));
            for (const WorksheetCell &c : g.cells) {
                EXPECT_TRUE(p.in_mask(c.col, c.row)) << "cell " << c.col << "," << c.row;
                if (c.message) {
                    EXPECT_TRUE(g.key) << "a message cell on the sheet";
                    messaged[g.puzzle].insert({c.row, c.col});
                }
                // The place is counted from the piece's first column and row, not the puzzle's. In
                // a piece that starts at column 14, the cell of column 15 stands one cell to the
                // right of g.x.
                EXPECT_NEAR(g.x + (c.col - g.col0) * g.cell, c.box.x, EPS);
                EXPECT_NEAR(g.y + (c.row - g.row0) * g.cell, c.box.y, EPS);
                // A missing entry starts at 0, so the number is how often the cell was drawn over
                // all pages. A cell that two pieces both draw ends up as 2 and fails the
                // comparison with 1 below.
                ++(g.key ? keyed : shown)[g.puzzle][{c.col, c.row}];
                const std::size_t at = p.at(c.col, c.row);
                const char32_t letter = cp437_to_unicode(p.letters[at]);
                // The puzzle holds letters as code page 437 bytes and the layout as Unicode, so
                // the byte is converted first and put into small letters after that. The order
                // matters for letters beyond ASCII, such as 0x8E.
                EXPECT_EQ(o.lowercase ? worksheet_lower(letter) : letter, c.letter);
                EXPECT_EQ(p.filler[at], c.filler);
            }
            // A split grid numbers its rows where the pieces join.
            if (g.row0 > 1 || g.row1 < p.rows) {
                // Asks for the numbers of the first and the last row of the piece, the ones a
                // reader needs to join it to its neighbours. Numbers on the rows between are
                // allowed but not required.
                std::set<std::string> numbers;
                for (const WorksheetText &t : pg.texts)
                    if (t.role == WorksheetRole::ROW_NUMBER)
                        numbers.insert(t.text);
                EXPECT_TRUE(numbers.count(std::to_string(g.row0)));
                EXPECT_TRUE(numbers.count(std::to_string(g.row1)));
            }
            for (const WorksheetCapsule &c : g.capsules) {
                ASSERT_LT(static_cast<std::size_t>(c.placement), placements.size());
                const WorksheetPlacement &at = placements[c.placement];
                // Counted because a word that crosses the line between two pieces can have a
                // capsule on each. The check at the end therefore asks for more than 0, not for
                // exactly 1.
                ++capsules[g.puzzle][c.placement];
                // A capsule runs from the centre of the word's first cell to the centre of its
                // last, hence the half. The ends are those of the whole word, even on a piece that
                // holds just part of it, so a point may lie outside this grid's frame.
                EXPECT_NEAR(g.x + (at.x1 - g.col0 + 0.5) * g.cell, c.x1, EPS);
                EXPECT_NEAR(g.y + (at.y1 - g.row0 + 0.5) * g.cell, c.y1, EPS);
                EXPECT_NEAR(g.x + (at.x2 - g.col0 + 0.5) * g.cell, c.x2, EPS);
                EXPECT_NEAR(g.y + (at.y2 - g.row0 + 0.5) * g.cell, c.y2, EPS);
            }
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        const Puzzle &p = puzzles[k].puzzle;
        SCOPED_TRACE("puzzle " + std::to_string(k));
        for (int y = 1; y <= p.rows; ++y)
            for (int x = 1; x <= p.cols; ++x) {
                // Each cell of the shape is due exactly once on the sheet and once on the key, and
                // each cell outside it not at all. The part that was not asked for must show 0
                // throughout.
                const int drawn = p.in_mask(x, y) ? 1 : 0;
                // Reading a cell that was not drawn adds it with 0, which is the count wanted. The
                // brackets around the second argument keep the macro from splitting it at the
                // comma inside the braces.
                EXPECT_EQ(o.sheet ? drawn : 0, (shown[k][{x, y}])) << "cell " << x << "," << y;
                EXPECT_EQ(o.solution ? drawn : 0, (keyed[k][{x, y}]))
                    << "key cell " << x << "," << y;
            }
        // The key tints the message's cells and no other.
        const std::set<std::pair<int, int>> none, tinted = message_cells(p);
        // Compared as a set over all the pages of the key, so a message whose cells fall on
        // several pieces is still checked as one.
        EXPECT_EQ(o.solution ? tinted : none, messaged[k]);
        // Built with counts, like words above, so that two equal entries in the list must both be
        // printed. Without the sheet the map stays empty, and then no listed word may appear on a
        // page.
        std::map<std::string, int> listed;
        if (o.sheet)
            for (const std::string &word : worksheet_list_text(p))
                ++listed[o.lowercase ? worksheet_lower_text(word) : word];
        EXPECT_EQ(listed, words[k]);
        // Works both ways: with the key each word in the grid needs a capsule, and a word without
        // a place must have none. Without the key there may be no capsule at all.
        for (std::size_t c = 0; c < capsules[k].size(); ++c)
            EXPECT_EQ(o.solution && p.words[c].in_grid(), capsules[k][c] > 0) << "placement " << c;
    }
}

// Treats one puzzle as a list of one without a label. With book false the label is not looked at,
// so the empty one does no harm.
void expect_sound_layout(const Puzzle &p, const WorksheetOptions &o, const WorksheetLayout &l,
                         const std::string &name)
{
    expect_sound_pages({WorksheetBookEntry{"", p}}, false, o, l, name);
}

// A grid of cols x rows with letters in every cell and words in all four
// directions, both ways round, along its edges and diagonals.
Puzzle synthetic(int cols, int rows, int words, int title_len)
{
    // Builds a puzzle by rule and not by chance, so equal arguments give the same pages each time.
    // The words are not spelled by the grid's letters: these puzzles are for checking where things
    // go on the page, not for finding words.
    Puzzle p;
    p.resize(cols, rows);
    for (int k = 0; k < title_len; ++k)
        p.title += static_cast<char>('A' + k % 26);
    // The index runs along the rows from the top left cell, and the letters repeat after 26. Each
    // third cell counts as filler: in a grid 3 wide this is the whole first column.
    for (int k = 0; k < cols * rows; ++k) {
        p.letters[static_cast<std::size_t>(k)] = static_cast<unsigned char>('A' + k % 26);
        p.filler[static_cast<std::size_t>(k)] = k % 3 == 0;
    }
    p.letters[0] = 0x8E; // a foreign letter, A with diaeresis
    // The diagonals can be no longer than the shorter side. With this length, the runs below stay
    // inside a grid of any shape, wide or tall.
    const int n = std::min(cols, rows);
    // In turn: the top row, the left column read upwards, the two diagonals from the top, the
    // bottom row read backwards, the first diagonal read backwards, and a diagonal rising from the
    // bottom left. Tests use their places as indexes: words 2 and 3 are the diagonals that cross.
    const struct {
        int x, y, dx, dy, len;
    } runs[] = {
        {1, 1, 1, 0, cols},        {1, rows, 0, -1, rows}, {1, 1, 1, 1, n},     {n, 1, -1, 1, n},
        {cols, rows, -1, 0, cols}, {n, n, -1, -1, n},      {1, rows, 1, -1, n},
    };
    for (int k = 0; k < words; ++k) {
        std::string word;
        // Lengths go from 3 to 11 letters. When there are more than 100 words the last one gets
        // 65, so that the long lists also hold an entry far wider than the others.
        const int len = k == words - 1 && words > 100 ? 65 : 3 + k % 9;
        for (int c = 0; c < len; ++c)
            word += static_cast<char>('A' + (k * 7 + c) % 26);
        // Word 5 and each 17th after it get a space in the middle, so that lists also hold entries
        // of two parts. Word 5 has 8 letters and is split after the fourth.
        if (k % 17 == 5)
            word.insert(word.size() / 2, " ");
        PuzzleWord w;
        // The index at the end keeps the listed words apart even when their letters repeat, so
        // counting them by text is exact.
        w.shown = word + std::to_string(k);
        // The first seven words get a place in the grid and the others are just listed. A puzzle
        // asked for fewer than seven gets just the first runs. The placed text is made of as many
        // A's as the run is long, since its length is what has to fit the place.
        if (k < static_cast<int>(std::size(runs))) {
            const auto &r = runs[k];
            w = PuzzleWord{
                w.shown, std::string(static_cast<std::size_t>(r.len), 'A'), r.x, r.y, r.dx, r.dy};
        } else {
            w.placed = puzzle_placed_form(w.shown);
        }
        p.words.push_back(w);
    }
    return p;
}

// Options, each with a name for the messages.
struct NamedOptions {
    WorksheetOptions o;
    std::string name;
};

// Both papers, both forms, with and without the key, and with the name
// line, the instructions and small letters, or the key alone.
std::vector<NamedOptions> every_options()
{
    // The place in this table is the kind used in the loop below, so the two must be changed
    // together. Two papers, two forms and four kinds make 16 sets of options.
    static const char *const kinds[] = {" with key", "", " with key, name, told, small",
                                        " key alone"};
    std::vector<NamedOptions> out;
    for (WorksheetPaper paper : {WorksheetPaper::A4, WorksheetPaper::LETTER})
        for (WorksheetForm form : {WorksheetForm::STANDARD, WorksheetForm::LARGE})
            for (int kind = 0; kind < 4; ++kind) {
                NamedOptions n;
                n.o.paper = paper;
                n.o.form = form;
                // Kind 1 drops the key, kind 2 adds the name line, the instructions and small
                // letters, and kind 3 drops the sheet. No kind drops both, as that would leave
                // nothing to lay out.
                n.o.solution = kind != 1;
                n.o.name_line = n.o.instructions = n.o.lowercase = kind == 2;
                n.o.sheet = kind != 3;
                n.name = std::string(paper == WorksheetPaper::A4 ? "A4" : "Letter") +
                         (form == WorksheetForm::LARGE ? " large" : "") + kinds[kind];
                out.push_back(n);
            }
    return out;
}

// ---------------------------------------------------------------- tests

TEST(WorksheetLayout, EveryGridSizeFitsBothPapersInBothForms)
{
    struct Case {
        const char *name;
        int cols, rows, words, title;
    };
    // From a single cell to 60 x 99, the largest grid that worksheet_check lets through, with a
    // title and a list long enough to wrap or to need pages of their own. Each size is laid out
    // with all 16 sets of options.
    const Case cases[] = {
        {"1 x 1", 1, 1, 1, 5},
        {"10 x 10", 10, 10, 15, 19},
        {"25 x 30", 25, 30, 60, 20},
        {"25 x 99", 25, 99, 150, 30},
        {"65-letter title", 10, 10, 12, 65},
        {"201 words", 25, 40, 201, 12},
        {"60 x 99", 60, 99, 201, 60},
    };
    for (const Case &c : cases)
        for (const NamedOptions &n : every_options()) {
            const Puzzle p = synthetic(c.cols, c.rows, c.words, c.title);
            // The inner brackets matter: they make a std::string first. Adding the two plain
            // literals from left to right would not compile.
            expect_sound_layout(p, n.o, worksheet_layout(p, n.o), c.name + (" " + n.name));
        }
}

// The lowest bottom of the texts of a role, or of any but the footer.
double lowest(const WorksheetPage &pg)
{
    // The y axis runs down the page, so the lowest point is the largest y. The footer is left out
    // because it stands at the foot of each page and would hide how much room is left above it. A
    // page with nothing else gives 0.
    double out = 0;
    for (const WorksheetText &t : pg.texts)
        if (t.role != WorksheetRole::FOOTER)
            out = std::max(out, t.y + t.descent);
    for (const WorksheetGrid &g : pg.grids)
        out = std::max(out, g.frame.y + g.frame.h);
    return out;
}

std::string joined(const std::vector<WorksheetText> &texts)
{
    std::string out;
    for (const WorksheetText &t : texts)
        out += (out.empty() ? "" : " ") + t.text;
    return out;
}

int count_kind(const WorksheetLayout &l, WorksheetPageKind kind)
{
    return static_cast<int>(std::count_if(
        l.pages.begin(), l.pages.end(), [&](const WorksheetPage &pg) { return pg.kind == kind; }));
}

TEST(WorksheetLayout, PagesAndCellsAsATeacherExpects)
{
    // A constant expression, so the checks below that capture nothing can still use it.
    constexpr double MM = WORKSHEET_MM;
    // Each case brings its own check, run by the loop at the end after the checks that all cases
    // share. A fatal assertion inside a check leaves just that check, and the loop goes on to the
    // next case.
    struct Case {
        const char *name;
        Puzzle p;
        WorksheetOptions o;
        std::function<void(const Puzzle &, const WorksheetLayout &)> check;
    };
    // Each set changes only what its cases need and keeps the defaults for the rest. By default
    // both the sheet and the key are made, which is why plain expects a page of each.
    WorksheetOptions plain, told, large, small, alone, letter;
    told.name_line = told.instructions = true;
    large.form = WorksheetForm::LARGE;
    small.lowercase = true;
    alone.sheet = false;
    letter.paper = WorksheetPaper::LETTER;
    letter.solution = false;
    Puzzle long_title = synthetic(12, 12, 15, 0);
    long_title.title = "THE ANIMALS OF THE FARM, THE FOREST AND THE RIVER IN SPRING";
    Puzzle messaged = synthetic(12, 12, 15, 9);
    // The message is set without its letters being put into the leftover cells. That is enough
    // here, where the lines around the grid are checked; expect_sound_pages would look for the
    // tinted cells too and needs a puzzle made with in_shape.
    messaged.message = "HAPPY SPRING TO EVERY ONE OF YOU";
    Puzzle shaped = synthetic(6, 6, 2, 6);
    // A 6 x 6 square without its first and last cell, 1,1 and 6,6. That leaves the 34 cells the
    // last case counts.
    shaped.mask.assign(36, true);
    shaped.mask[0] = shaped.mask[35] = false;

    const Case cases[] = {
        {"10 x 10: cells over 12 mm, the list under the grid, the page filled",
         synthetic(10, 10, 15, 19), plain,
         [&](const Puzzle &, const WorksheetLayout &l) {
             ASSERT_EQ(2u, l.pages.size());
             EXPECT_EQ(WorksheetPageKind::PUZZLE, l.pages[0].kind);
             EXPECT_EQ(WorksheetPageKind::SOLUTION, l.pages[1].kind);
             EXPECT_GT(l.pages[0].grids[0].cell, 12 * MM);
             EXPECT_FALSE(of_role(l.pages[0], WorksheetRole::WORD).empty());
             // No more than a fifth of the page left blank at the foot.
             const double foot = l.height - WORKSHEET_MARGIN - 10;
             EXPECT_LT(foot - lowest(l.pages[0]), l.height / 5);
             // The key's grid where the sheet's stands.
             EXPECT_NEAR(l.pages[0].grids[0].frame.y, l.pages[1].grids[0].frame.y, EPS);
         }},
        {"25 x 99 on Letter: whole rows on each page, as even as they allow",
         synthetic(25, 99, 150, 30), letter,
         [](const Puzzle &, const WorksheetLayout &l) {
             EXPECT_EQ(612, l.width);
             std::vector<int> heights;
             for (const WorksheetPage &pg : l.pages)
                 for (const WorksheetGrid &g : pg.grids) {
                     EXPECT_EQ(1, g.col0);
                     EXPECT_EQ(25, g.col1);
                     // Without the key in these options, each grid found is a piece of the sheet,
                     // so the heights are those of the pieces alone. A difference of at most 1 is
                     // as even as whole rows can be: 99 rows on four pages would be 25, 25, 25 and
                     // 24.
                     heights.push_back(g.row1 - g.row0 + 1);
                 }
             ASSERT_GE(heights.size(), 3u);
             EXPECT_LE(*std::max_element(heights.begin(), heights.end()) -
                           *std::min_element(heights.begin(), heights.end()),
                       1);
             EXPECT_EQ(WorksheetPageKind::LIST, l.pages.back().kind);
         }},
        {"large 25 x 10: no page holds 25 columns of 12 mm, so column bands, numbered",
         synthetic(25, 10, 10, 8), large,
         [](const Puzzle &, const WorksheetLayout &l) {
             ASSERT_FALSE(l.pages[0].grids.empty());
             const WorksheetGrid &g = l.pages[0].grids[0];
             // One number for each column in the piece, no more. A second line of numbers below
             // the grid would double the count and fail here.
             EXPECT_EQ(static_cast<std::size_t>(g.col1 - g.col0 + 1),
                       of_role(l.pages[0], WorksheetRole::COLUMN_NUMBER).size());
             EXPECT_LT(g.col1, 25);
             EXPECT_LT(l.pages[0].width, l.pages[0].height);
         }},
        {"large 14 x 16: whole on one upright page, bold letters of 20 pt",
         synthetic(14, 16, 20, 10), large,
         [](const Puzzle &, const WorksheetLayout &l) {
             EXPECT_EQ(1, count_kind(l, WorksheetPageKind::PUZZLE));
             const WorksheetGrid &g = l.pages[0].grids[0];
             // The grids of this puzzle start at column 1 and row 1, so a last column of 14 and a
             // last row of 16 mean that the piece is the whole grid.
             EXPECT_EQ(14, g.col1);
             EXPECT_EQ(16, g.row1);
             EXPECT_GE(g.cell, 12 * MM);
             EXPECT_GE(g.letter_size, 20);
             EXPECT_TRUE(g.bold);
             EXPECT_LT(l.pages[0].width, l.pages[0].height);
         }},
        {"large 20 x 10: whole on one page turned", synthetic(20, 10, 10, 10), large,
         [](const Puzzle &, const WorksheetLayout &l) {
             // Twenty columns of 12 mm need 240 mm. That is more than the 210 mm width of A4 and
             // less than its 297 mm height, so the grid fits in one piece only with the page
             // turned.
             EXPECT_EQ(1, count_kind(l, WorksheetPageKind::PUZZLE));
             EXPECT_GT(l.pages[0].width, l.pages[0].height);
             EXPECT_GE(l.pages[0].grids[0].cell, 12 * MM);
             for (const WorksheetPage &pg : l.pages)
                 EXPECT_GT(pg.width, pg.height) << "every page of the puzzle turned alike";
         }},
        {"no list: the grid's page without a heading", synthetic(3, 3, 0, 4), plain,
         [](const Puzzle &, const WorksheetLayout &l) {
             EXPECT_EQ(1, count_kind(l, WorksheetPageKind::PUZZLE));
             EXPECT_EQ(0, count_kind(l, WorksheetPageKind::LIST));
             EXPECT_TRUE(of_role(l.pages[0], WorksheetRole::WORD).empty());
             EXPECT_TRUE(of_role(l.pages[0], WorksheetRole::HEADING).empty());
         }},
        {"name and instructions: under the title, above the grid", synthetic(12, 12, 15, 19), told,
         [](const Puzzle &p, const WorksheetLayout &l) {
             const WorksheetPage &pg = l.pages[0];
             const std::vector<WorksheetText> name = of_role(pg, WorksheetRole::NAME_LINE);
             const std::vector<WorksheetText> said = of_role(pg, WorksheetRole::INSTRUCTIONS);
             ASSERT_EQ(2u, name.size());
             EXPECT_EQ(0u, name[0].text.find("Name ___"));
             EXPECT_EQ(0u, name[1].text.find("Date ___"));
             // The instructions may take several lines, and joined undoes the wrapping before the
             // comparison with the full sentence.
             EXPECT_EQ(worksheet_instructions_text(p), joined(said));
             const WorksheetText title = of_role(pg, WorksheetRole::TITLE).back();
             // The order down the page is checked by baselines from the title to the instructions.
             // The last step takes the bottom of the letters instead, since a baseline above the
             // frame would still let the tail of a g reach into it.
             EXPECT_LT(title.y, name[0].y);
             EXPECT_LT(name[0].y, said.front().y);
             EXPECT_LT(said.back().y + said.back().descent, pg.grids[0].frame.y);
             EXPECT_TRUE(of_role(l.pages[1], WorksheetRole::NAME_LINE).empty());
         }},
        {"the key alone: the key's pages as the sheet's key has them", synthetic(12, 12, 15, 19),
         alone,
         [](const Puzzle &p, const WorksheetLayout &l) {
             // The same puzzle with the default options, whose last page is the key. The values
             // are compared exactly and not with EPS, because leaving out the sheet must not
             // change how the key is worked out at all.
             const WorksheetLayout both = worksheet_layout(p, WorksheetOptions{});
             ASSERT_EQ(1u, l.pages.size());
             EXPECT_EQ(WorksheetPageKind::SOLUTION, l.pages[0].kind);
             EXPECT_EQ(both.pages.back().grids[0].frame.y, l.pages[0].grids[0].frame.y);
             EXPECT_EQ(both.pages.back().grids[0].cell, l.pages[0].grids[0].cell);
         }},
        {"small letters: the grid, the foreign letters and the list, not the title",
         synthetic(8, 8, 6, 8), small,
         [](const Puzzle &p, const WorksheetLayout &l) {
             // The first cell holds the foreign letter that synthetic puts there, 0x8E, so this
             // checks that small letters are made beyond A to Z too. The second cell holds a plain
             // B.
             EXPECT_EQ(U'\u00e4', l.pages[0].grids[0].cells[0].letter);
             EXPECT_EQ(U'b', l.pages[0].grids[0].cells[1].letter);
             EXPECT_EQ(p.title, page_title(l.pages[0]));
             // A text is in small letters when putting it into small letters once more changes
             // nothing. This holds for digits and spaces as well, which the listed words contain.
             for (const WorksheetText &t : of_role(l.pages[0], WorksheetRole::WORD))
                 EXPECT_EQ(worksheet_lower_text(t.text), t.text);
         }},
        {"a 60-character title wraps rather than shrink below 12 pt", long_title, plain,
         [](const Puzzle &, const WorksheetLayout &l) {
             for (const WorksheetPage &pg : l.pages) {
                 EXPECT_GE(of_role(pg, WorksheetRole::TITLE).size(), 2u);
                 for (WorksheetRole role : {WorksheetRole::TITLE, WorksheetRole::HEADING})
                     for (const WorksheetText &t : of_role(pg, role))
                         EXPECT_GE(t.size, 12) << t.text;
             }
             EXPECT_GE(of_role(l.pages[0], WorksheetRole::HEADING).size(), 2u);
         }},
        {"a hidden message: the line that asks for it, room to write it, the answer on the key",
         messaged, told,
         [](const Puzzle &p, const WorksheetLayout &l) {
             const std::vector<WorksheetText> asked = of_role(l.pages[0], WorksheetRole::MESSAGE);
             ASSERT_GE(asked.size(), 2u);
             EXPECT_EQ(WORKSHEET_MESSAGE_LINE, asked[0].text);
             // The space to write in must be made of underscores alone, compared with as many of
             // them as the text is long.
             EXPECT_EQ(std::string(asked[1].text.size(), '_'), asked[1].text);
             double listed = 0;
             // The lowest baseline of the listed words. The request for the message has to come
             // below it, so that it cannot land between the columns of the list.
             for (const WorksheetText &t : of_role(l.pages[0], WorksheetRole::WORD))
                 listed = std::max(listed, t.y);
             EXPECT_GT(asked[0].y, listed);
             EXPECT_EQ("The secret message: " + p.message,
                       joined(of_role(l.pages.back(), WorksheetRole::ANSWER)));
         }},
        {"a shape: no cell outside it", shaped, plain,
         [](const Puzzle &, const WorksheetLayout &l) {
             for (const WorksheetPage &pg : l.pages) {
                 ASSERT_EQ(1u, pg.grids.size());
                 EXPECT_EQ(34u, pg.grids[0].cells.size());
                 for (const WorksheetCell &c : pg.grids[0].cells)
                     EXPECT_FALSE((c.col == 1 && c.row == 1) || (c.col == 6 && c.row == 6));
             }
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WorksheetLayout l = worksheet_layout(c.p, c.o);
        for (const WorksheetPage &pg : l.pages)
            EXPECT_EQ("", worksheet_page_fault(pg));
        c.check(c.p, l);
        // worksheet_page_count answers without handing out a layout, so it has to agree with the
        // number of pages the layout really has, in each of the cases.
        EXPECT_EQ(static_cast<int>(l.pages.size()), worksheet_page_count(c.p, c.o));
    }
}

// An adult puzzle of 50 words from the real remake, with the name and
// instruction lines, on one A4 page.
TEST_F(WorksheetTest, FiftyWordPuzzleAndItsListStandOnOneA4Page)
{
    std::vector<std::string> words;
    for (const char *animal :
         {"ANTELOPE",   "BADGER",   "BEAVER",   "BISON",     "BUFFALO", "CAMEL",   "CHEETAH",
          "CHIMPANZEE", "COYOTE",   "CRICKET",  "CROCODILE", "DOLPHIN", "EAGLE",   "ELEPHANT",
          "FALCON",     "FERRET",   "FLAMINGO", "GAZELLE",   "GIRAFFE", "GORILLA", "HAMSTER",
          "HEDGEHOG",   "HIPPO",    "JAGUAR",   "KANGAROO",  "KOALA",   "LEOPARD", "LIZARD",
          "LOBSTER",    "MEERKAT",  "MONKEY",   "MOOSE",     "OCTOPUS", "OSTRICH", "OTTER",
          "PANDA",      "PANTHER",  "PARROT",   "PELICAN",   "PENGUIN", "RACCOON", "REINDEER",
          "SALMON",     "SQUIRREL", "TIGER",    "TORTOISE",  "TURTLE",  "WALRUS",  "WOMBAT",
          "ZEBRA"})
        words.push_back(animal);
    // The seed fixes the grid remake comes up with. The size of that grid decides whether
    // everything fits on one page, so another seed or another order of the words can change the
    // result.
    rnd_seed(3);
    make(words, 1);
    const Puzzle p = puzzle_from_state();
    WorksheetOptions o;
    o.name_line = o.instructions = true;
    // The key would add a page of its own, and the claim is about the puzzle and its list alone.
    o.solution = false;
    const WorksheetLayout l = worksheet_layout(p, o);
    ASSERT_EQ(1u, l.pages.size()) << p.cols << " x " << p.rows;
    EXPECT_EQ(50u, of_role(l.pages[0], WorksheetRole::WORD).size());
    // The page must not be reached by shrinking: cells stay at 8 mm or more here and listed words
    // at 10 points, although the general check below would accept cells of 5 mm.
    EXPECT_GE(l.pages[0].grids[0].cell, 8 * WORKSHEET_MM - EPS);
    for (const WorksheetText &t : of_role(l.pages[0], WorksheetRole::WORD))
        EXPECT_GE(t.size, 10) << t.text;
    expect_sound_layout(p, o, l, "50 words");
}

TEST(WorksheetInstructions, WhatToFindAndWhichWaysTheWordsGo)
{
    constexpr unsigned A = WORKSHEET_WAY_ACROSS, D = WORKSHEET_WAY_DOWN, G = WORKSHEET_WAY_DIAGONAL,
                       B = WORKSHEET_WAY_BACKWARDS;
    // The table covers the joining of one, two and four ways, the singular for one word, and the
    // two ends: no ways leaves out the second sentence, and no words gives an empty text.
    const struct {
        int found;
        unsigned ways;
        const char *text;
    } cases[] = {
        {15, A | D | G | B, "Find the 15 words. They go across, down, diagonally and backwards."},
        {12, A | D, "Find the 12 words. They go across and down."},
        {3, A, "Find the 3 words. They go across."},
        {4, A | G, "Find the 4 words. They go across and diagonally."},
        {1, D, "Find the word. It goes down."},
        {2, 0, "Find the 2 words."},
        {0, A, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.text, worksheet_instructions(c.found, c.ways)) << c.found << " " << c.ways;

    // The ways from the words' steps: up counts as backwards, and so does
    // down-left, which reads from right to left.
    const struct {
        int dx, dy;
        unsigned ways;
    } steps[] = {
        {1, 0, A}, {-1, 0, A | B}, {0, 1, D},  {0, -1, D | B},
        {1, 1, G}, {-1, 1, G | B}, {1, -1, G}, {-1, -1, G | B},
    };
    for (const auto &step : steps) {
        Puzzle p = synthetic(5, 5, 0, 3);
        // From the middle of a 5 x 5 grid three letters reach the edge and no further in each of
        // the eight directions, as 3 plus or minus 2 is 5 or 1.
        p.words.push_back(PuzzleWord{"ABC", "ABC", 3, 3, step.dx, step.dy});
        // Its steps of -1,-1 would add diagonal and backwards to the ways if a word without a
        // place were counted. The singular in the sentence below depends on leaving it out as
        // well.
        p.words.push_back(PuzzleWord{"OFF", "OFF", 0, 0, -1, -1}); // not in the grid
        EXPECT_EQ(step.ways, worksheet_ways(p)) << step.dx << "," << step.dy;
        EXPECT_EQ(0u, worksheet_instructions_text(p).find("Find the word. It goes "));
    }
}

TEST(WorksheetLayout, GridsUpTo60By99AndNoLarger)
{
    const struct {
        int cols, rows;
        bool drawn;
    } cases[] = {{60, 99, true}, {60, 60, true}, {61, 10, false}, {10, 100, false}};
    // The two sides have limits of their own: 61 x 10 is refused although it has far fewer cells
    // than 60 x 99, and 10 x 100 because of its rows.
    for (const auto &c : cases) {
        const Puzzle p = synthetic(c.cols, c.rows, 20, 12);
        const Status s = worksheet_check(p);
        EXPECT_EQ(c.drawn, s.ok()) << c.cols << " x " << c.rows << ": " << s.why();
        if (!s.ok()) {
            EXPECT_EQ("the grid is larger than 60 x 99", s.why());
        }
    }
    Puzzle p = synthetic(4, 4, 2, 4);
    // Three entries for a grid of 16 cells. A mask must have either no entry at all or one for
    // each cell.
    p.mask.assign(3, true);
    EXPECT_EQ("the grid's shape does not match its size", worksheet_check(p).why());
}

TEST(WorksheetLayout, CrossingCapsulesGetDifferentTints)
{
    Puzzle p = synthetic(9, 9, 7, 5);
    const WorksheetLayout l = worksheet_layout(p, WorksheetOptions{});
    // Points into l, which therefore has to live as long as the pointer is used. If no page has a
    // key it stays null, and the assertion after the loop ends the test.
    const WorksheetGrid *key = nullptr;
    for (const WorksheetPage &pg : l.pages)
        if (!pg.grids.empty() && pg.grids[0].key)
            key = &pg.grids[0];
    ASSERT_NE(nullptr, key);
    // The index of a placement is that of its word in synthetic: 0 is the top row, 1 the left
    // column, 2 and 3 the two diagonals. On a 9 x 9 grid the diagonals share the cell 5,5, and 0,
    // 1 and 2 are related through the corner cells. A capsule that is missing reads as tint 0.
    std::map<int, int> tint;
    for (const WorksheetCapsule &c : key->capsules)
        tint[c.placement] = c.tint;
    // The two diagonals cross in the middle; the top row and the left
    // column meet in the corner.
    EXPECT_NE(tint[2], tint[3]);
    EXPECT_NE(tint[0], tint[1]);
    EXPECT_NE(tint[0], tint[2]);
}

// ---------------------------------------------------------------- shapes

// p in a shape (in(col, row) for its cells): the cells outside it blank,
// as placement leaves them, and the message's letters in its first
// leftover cells.
Puzzle in_shape(Puzzle p, const std::function<bool(int, int)> &in, const std::string &message = "")
{
    // p is a copy, so the caller's puzzle stays as it was. The mask takes its size from the
    // letters, one entry for each cell, as worksheet_check asks.
    p.mask.assign(p.letters.size(), false);
    for (int y = 1; y <= p.rows; ++y)
        for (int x = 1; x <= p.cols; ++x) {
            p.mask[p.at(x, y)] = in(x, y);
            if (!in(x, y))
                p.letters[p.at(x, y)] = ' ';
        }
    p.message = message;
    const std::string letters = place_message_letters(message);
    const std::vector<std::pair<int, int>> left = leftover_cells(p);
    // Stops at whichever runs out first, the letters or the cells. A message too long for the
    // leftover cells is cut without a word, so a test must pick a shape with enough of them.
    for (std::size_t k = 0; k < letters.size() && k < left.size(); ++k)
        p.letters[p.at(left[k].second, left[k].first)] = static_cast<unsigned char>(letters[k]);
    return p;
}

// The cells of a picture: one string a row, "#" in.
std::function<bool(int, int)> picture(std::vector<std::string> rows)
{
    // The rows are captured by value, because the function returned outlives the argument. Cells
    // count from 1 and the strings from 0, hence the two subtractions. It does not check the
    // range: the picture needs at least as many rows and characters as the grid.
    return [rows](int x, int y) {
        return rows[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)] == '#';
    };
}

// A piece's outline in cells: "across 1,3-3,3" runs along the line over
// row 3 from the left edge of column 1 to the left edge of column 3; a cut
// run ends in " cut".
std::vector<std::string> outline_text(const WorksheetGrid &g)
{
    std::vector<std::string> out;
    auto at = [&](double v, double origin, int first) {
        return std::to_string(first + static_cast<int>(std::lround((v - origin) / g.cell)));
    };
    for (const WorksheetSegment &s : g.outline)
        out.push_back(std::string(s.x1 == s.x2 ? "down " : "across ") + at(s.x1, g.x, g.col0) +
                      "," + at(s.y1, g.y, g.row0) + "-" + at(s.x2, g.x, g.col0) + "," +
                      at(s.y2, g.y, g.row0) + (s.cut ? " cut" : ""));
    return out;
}

TEST(WorksheetShape, OutlineRunsAlongTheOuterEdgesOfTheCells)
{
    // An L of three cells, and two cells that meet at a corner: each run
    // as long as it goes, the corner drawn as two corners.
    const struct {
        std::vector<std::string> picture;
        std::vector<std::string> outline;
    } cases[] = {
        {{"#.", "##"},
         {"across 1,1-2,1", "across 2,2-3,2", "across 1,3-3,3", "down 1,1-1,3", "down 2,1-2,2",
          "down 3,2-3,3"}},
        {{"#.", ".#"},
         {"across 1,1-2,1", "across 1,2-3,2", "across 2,3-3,3", "down 1,1-1,2", "down 2,1-2,3",
          "down 3,2-3,3"}},
        {{"##", "##"}, {"across 1,1-3,1", "across 1,3-3,3", "down 1,1-1,3", "down 3,1-3,3"}},
    };
    for (const auto &c : cases) {
        const Puzzle p = in_shape(synthetic(2, 2, 0, 4), picture(c.picture));
        const WorksheetLayout l = worksheet_layout(p, WorksheetOptions{});
        // One page for the sheet and one for the key, and the loop holds both to the same outline.
        ASSERT_EQ(2u, l.pages.size());
        for (const WorksheetPage &pg : l.pages) {
            ASSERT_EQ(1u, pg.grids.size());
            EXPECT_TRUE(pg.grids[0].shaped);
            EXPECT_EQ(c.outline, outline_text(pg.grids[0])) << c.picture[0] << "/" << c.picture[1];
        }
    }
    // A grid without a shape keeps its frame and has no outline.
    const WorksheetLayout plain = worksheet_layout(synthetic(2, 2, 0, 4), WorksheetOptions{});
    EXPECT_FALSE(plain.pages[0].grids[0].shaped);
    EXPECT_TRUE(plain.pages[0].grids[0].outline.empty());
}

// Shapes of every kind on every form the sheet takes, alone and in a
// book: only the shape's cells drawn, the outline on their outer edges
// (dashed where a piece ends and the shape goes on), the message's cells
// tinted on the key and nowhere else.
TEST(WorksheetShape, OutlinedAndTintedInEveryForm)
{
    // A cell is in when its distances from the middle, each as a share of the half side, add up to
    // no more than 1. Doubling the coordinates and multiplying out keeps it in whole numbers. For
    // 25 x 99 the top row keeps column 13 alone, and column 1 keeps rows 49 to 51: row 48 gives
    // 2476, just over 2475.
    const auto diamond = [](int cols, int rows) {
        return [=](int x, int y) {
            return std::abs(2 * x - cols - 1) * rows + std::abs(2 * y - rows - 1) * cols <=
                   cols * rows;
        };
    };
    // The label serves as the name of a case when the shape is laid out alone and as its label in
    // the book. The cases include cells that touch only at corners, a hole, a mask that takes in
    // the whole grid, and stripes that leave many separate parts.
    const std::vector<WorksheetBookEntry> shapes = {
        {"1",
         in_shape(synthetic(5, 5, 3, 8), picture({"..#..", ".###.", "#####", ".###.", "..#.."}))},
        {"2", in_shape(synthetic(3, 3, 0, 8), picture({"#.#", ".#.", "#.#"}), "HI")},
        {"3", in_shape(synthetic(6, 6, 4, 8),
                       picture({"######", "######", "##..##", "##..##", "######", "######"}),
                       "A RING!")}, // a hole in the middle
        {"4", in_shape(
                  synthetic(8, 6, 5, 8), [](int, int) { return true; }, "ALL")},
        // Cut into pieces: by rows, and in large print by columns too.
        {"5", in_shape(synthetic(25, 99, 40, 20), diamond(25, 99), "THE LEFTOVER LETTERS")},
        {"6",
         in_shape(
             synthetic(30, 27, 30, 12), [](int x, int y) { return (x + y) % 7 != 0; }, "STRIPES")},
    };
    for (const NamedOptions &n : every_options()) {
        for (const WorksheetBookEntry &e : shapes)
            expect_sound_layout(e.puzzle, n.o, worksheet_layout(e.puzzle, n.o),
                                "shape " + e.label + " " + n.name);
        expect_sound_pages(shapes, true, n.o, worksheet_book_layout(shapes, n.o), "book " + n.name);
    }
    // The pieces of the diamond meet along dashed runs.
    WorksheetOptions large;
    large.form = WorksheetForm::LARGE;
    // shapes[4] is the diamond of 25 x 99, so this depends on the order of the list above. In
    // large print it has to be cut into pieces, which must give some cut runs; most of its outline
    // is still its own edge, so the solid runs must outnumber them.
    int cut = 0, solid = 0;
    for (const WorksheetPage &pg : worksheet_layout(shapes[4].puzzle, large).pages)
        for (const WorksheetGrid &g : pg.grids)
            for (const WorksheetSegment &s : g.outline)
                ++(s.cut ? cut : solid);
    EXPECT_GT(cut, 0);
    EXPECT_GT(solid, cut);
}

TEST(WorksheetShape, TheKeyTintsTheCellsThatSpellTheMessage)
{
    // One row of leftover cells (a word in the cells marked "w"): the
    // cells taken, "#", are the first that spell the message in turn.
    const struct {
        const char *letters, *words, *message, *tinted;
    } cases[] = {
        {"HAPPYDAY", "........", "HAPPY DAY!", "########"},
        {"XHAXPPYZ", "........", "HAPPY", ".##.###."},
        {"HAPPYHAY", "ww......", "HAY", ".....###"},
        {"HAPXXXXX", "........", "HAPPY", "###....."},
        {"HAPPYDAY", "........", "", "........"},
    };
    for (const auto &c : cases) {
        Puzzle p = synthetic(8, 1, 0, 4);
        for (int x = 1; x <= 8; ++x) {
            p.letters[p.at(x, 1)] = static_cast<unsigned char>(c.letters[x - 1]);
            // Any character but w makes the cell filler. This overwrites what synthetic set, which
            // would count just the cells 1, 4 and 7 as leftover.
            p.filler[p.at(x, 1)] = c.words[x - 1] != 'w';
        }
        p.message = c.message;
        std::string sheet, key;
        // Relies on one grid to a page, the sheet's and the key's, and at throws if a page has
        // none. With a single row, the order of the cells is that of the columns, so each string
        // can be compared with the table as it is.
        for (const WorksheetPage &pg : worksheet_layout(p, WorksheetOptions{}).pages)
            for (const WorksheetCell &cell : pg.grids.at(0).cells)
                (pg.grids[0].key ? key : sheet) += cell.message ? '#' : '.';
        EXPECT_EQ(c.tinted, key) << c.letters << " " << c.message;
        EXPECT_EQ("........", sheet);
    }
}

TEST_F(WorksheetTest, MarksGiveEachWordWhereItWasPlaced)
{
    // CATS and TSAR overlap in one row and AT lies inside CATS, all three
    // across; BAT runs backwards down-left; I is one letter; CAT reads
    // again in the filler of row 4.
    std::strcpy(nam, "MARKS");
    // The words as placed stand in an order of their own, and BAT stands there as TAB, the way its
    // letters run down the grid. The word as shown and the word as placed have to be brought
    // together without help from the index.
    lists({"AT", "BAT", "CATS", "I", "TSAR"}, {"TSAR", "CATS", "TAB", "AT", "I"});
    hr = 6;
    vt = 4;
    put("CATS", 1, 1, 0);
    put("TSAR", 3, 1, 0);
    put("AT", 2, 1, 0);
    put("TAB", 6, 2, 3); // reads BAT from the bottom-left up
    put("I", 1, 3, 1);
    for (int y = 1; y <= vt; ++y) {
        std::string line;
        for (int x = 1; x <= hr; ++x) {
            // Row 4 is filled with CATCAT, but its fourth cell belongs to TAB, so the row reads
            // CATBAT. That makes BAT readable across from 4,4 as well as along its true run from
            // 4,4 up to 6,2, and only the marks tell the two apart.
            const char filler = y == 4 ? "CATCAT"[x - 1] : 'Z';
            // A 0 in plot means that no word uses the cell, and then the filler goes into the
            // row's text. Each cell takes three characters there, the letter and two spaces.
            line += plot[x][y] ? static_cast<char>(plot[x][y]) : filler;
            line += "  ";
        }
        std::strcpy(pln[y], line.c_str());
    }
    const Puzzle p = puzzle_from_state();
    expect_all_placed(p);
    // Not const, because the lookups below use the index operator. A word that was not found gives
    // an empty list, which fails the comparison and does not stop the test.
    std::map<std::string, std::vector<int>> where = ends_by_word(p);
    EXPECT_EQ((std::vector<int>{2, 1, 3, 1}), where["AT"]);
    EXPECT_EQ((std::vector<int>{4, 4, 6, 2}), where["BAT"]);
    EXPECT_EQ((std::vector<int>{1, 1, 4, 1}), where["CATS"]);
    EXPECT_EQ((std::vector<int>{1, 3, 1, 3}), where["I"]);
    EXPECT_EQ((std::vector<int>{3, 1, 6, 1}), where["TSAR"]);
    EXPECT_TRUE(p.is_filler(1, 4)); // row 4's CAT is filler
    EXPECT_FALSE(p.is_filler(1, 1));
}

// A word that comes back from a file without its letters (a digit reads
// as an empty cell) leaves marks no run explains, so the marks cannot all
// agree: each word still gets a run of its own, and DOG and GOD, which
// either run spells, are not put in one place.
TEST_F(WorksheetTest, MarksThatCannotAgreeStillGiveEachWordItsOwnRun)
{
    std::strcpy(nam, "PETS");
    lists({"DOG", "GOD", "R2"}, {"DOG", "GOD", "R2"});
    hr = 3;
    vt = 3;
    put("DOG", 1, 1, 0);
    put("GOD", 1, 2, 0);
    put("R2", 1, 3, 0);
    // Takes away the letter but leaves the end mark that put has set on the cell. The marks now
    // speak of a word that the letters no longer spell.
    plot[2][3] = 0;
    for (int y = 1; y <= vt; ++y)
        std::strcpy(pln[y], "Z  Z  Z  ");
    const Puzzle p = puzzle_from_state();
    std::map<std::string, std::vector<int>> where = ends_by_word(p);
    EXPECT_EQ((std::vector<int>{1, 1, 3, 1}), where["DOG"]);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 2}), where["GOD"]);
    // R2 has no run the letters can show, so it must come out without a place and not be put on
    // one of the other two words' runs.
    EXPECT_EQ(0u, where.count("R2"));
}

// An adult puzzle from the real remake: every word found along all four
// directions, some read backwards; the same places after a save and a
// load, where the filler is drawn afresh.
TEST_F(WorksheetTest, CapsulesSitOnTheWordsAfterRemakeAndAfterLoad)
{
    enter_scratch_dir("worksheet");
    // The puzzle depends on the seed, and the checks below need one that uses all four directions
    // and has a word read backwards. A change in how remake draws its random numbers may call for
    // another seed here.
    rnd_seed(4242);
    make({"HORSE",
          "COW",
          "PIG",
          "SHEEP",
          "GOAT",
          "CHICKEN",
          "DUCK",
          "GOOSE",
          "TURKEY",
          "DONKEY",
          "RABBIT",
          "LLAMA",
          "ROOSTER",
          "BARN OWL",
          "PONY",
          "CAT",
          "DOG",
          "MULE",
          "EWE",
          "HEN",
          "\x8E"
          "PFEL"},
         1);
    const Puzzle made = puzzle_from_state();
    expect_all_placed(made);
    std::set<int> dirs;
    int backwards = 0;
    for (const WorksheetPlacement &at : worksheet_placements(made)) {
        dirs.insert(direction(at).first);
        // The flag adds 1 for each word that reads against the direction it was placed in.
        backwards += direction(at).second;
    }
    EXPECT_EQ(4u, dirs.size());
    EXPECT_GT(backwards, 0);
    WorksheetOptions o;
    expect_sound_layout(made, o, worksheet_layout(made, o), "made");

    // The keys have to be queued before the call, because save_puzzle asks for its input while it
    // runs.
    script.keys("abc\rx");
    ASSERT_TRUE(run(save_puzzle));
    ASSERT_EQ(1, saved);
    // Clears the letters and both kinds of marks that remake left. What puzzle_from_state finds in
    // them afterwards can then come only from the load, so a load that restored nothing would not
    // pass by accident.
    erase_plot();
    erase_ends();
    erase_sides();
    script.keys("abc\r");
    ASSERT_TRUE(run(load_puzzle));
    const Puzzle loaded = puzzle_from_state();
    expect_all_placed(loaded);
    ASSERT_EQ(made.words.size(), loaded.words.size());
    for (std::size_t k = 0; k < made.words.size(); ++k) {
        const PuzzleWord &a = made.words[k], &b = loaded.words[k];
        EXPECT_EQ(a.shown, b.shown);
        // The start and the step fix the whole run of a word, and its length comes from the word
        // itself. Comparing the steps also tells a word from the same cells read the other way.
        EXPECT_EQ((std::vector<int>{a.x, a.y, a.dx, a.dy}),
                  (std::vector<int>{b.x, b.y, b.dx, b.dy}))
            << a.shown;
    }
    // Compares which cells are filler, not the letters in them, as these are drawn anew on loading
    // and may differ.
    EXPECT_EQ(made.filler, loaded.filler);
    o.form = WorksheetForm::LARGE;
    expect_sound_layout(loaded, o, worksheet_layout(loaded, o), "loaded");
}

TEST_F(WorksheetTest, ChildPuzzleOfTwoHundredWordsPlacesEveryWord)
{
    std::vector<std::string> words;
    // Words of 3 to 7 letters, each letter three further on than the one before: the first is ADG.
    // Length and first letter fix the whole word, which allows 5 x 26 = 130 different ones, so a
    // list of 200 must contain repeats.
    for (int k = 0; k < 200; ++k) {
        std::string word;
        for (int c = 0; c < 3 + k % 5; ++c)
            word += static_cast<char>('A' + (k * 5 + c * 3 + k / 26) % 26);
        words.push_back(word);
    }
    rnd_seed(99);
    make(words, 0);
    const Puzzle p = puzzle_from_state();
    expect_all_placed(p);
    // Looks at the direction alone, 0 or 1, and leaves aside whether the word reads backwards.
    for (const WorksheetPlacement &at : worksheet_placements(p))
        EXPECT_LT(direction(at).first, 2) << "child words lie across or down";
    const WorksheetOptions o;
    expect_sound_layout(p, o, worksheet_layout(p, o), "child 200");
}

TEST(WorksheetFileStem, TitleInLowerCaseWithDashes)
{
    // What is neither letter nor digit becomes a dash, one for a whole run of them and none at
    // either end. Dots and slashes fall under this too, so a stem holds no path. A title that
    // leaves nothing gives puzzle. The last case shows the limit: 27 + 27 + 6 makes 60 characters.
    const std::pair<const char *, const char *> cases[] = {
        {"ANIMALS OF THE FARM", "animals-of-the-farm"},
        {"  FARM & ZOO!! ", "farm-zoo"},
        {"WEEK 12", "week-12"},
        {"CAF\u00C9 \u00DCBER \u00E7a", "caf\u00e9-\u00fcber-\u00e7a"},
        {"\u2591\u2592", "puzzle"},
        {"", "puzzle"},
        {"../../etc/passwd", "etc-passwd"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKLMNOPQRSTUVWXYZ",
         "abcdefghijklmnopqrstuvwxyz-abcdefghijklmnopqrstuvwxyz-abcdef"},
    };
    for (const auto &[title, stem] : cases)
        EXPECT_EQ(stem, worksheet_file_stem(title)) << title;
}

// ---------------------------------------------------------------- paper

// Sets an environment variable for the test, and puts it back.
class Env
{
  public:
    // A null value removes the variable, while an empty string sets it to empty; the tests need
    // both. The name is kept as a pointer, so it has to outlive the object, as a literal does.
    Env(const char *name, const char *value) : name_(name)
    {
        if (const char *old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Env()
    {
        // An empty optional means that the variable was not set at all, which differs from having
        // been set to an empty string. It is removed again in the first case and set to empty in
        // the second.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char *name_;
    std::optional<std::string> old_;
};

TEST_F(WorksheetTest, PaperFromTheVariableThenTheSystemThenA4)
{
    const auto dir = enter_scratch_dir("paper");
    // The stream is a temporary that closes at the end of the statement, so the line is in the
    // file before the paper is looked up.
    std::ofstream((dir / "papersize").string()) << "letter\n";
    std::ofstream((dir / "a4size").string()) << "a4\n";
    // These strings have to live as long as the table, which holds only pointers to their
    // characters.
    const std::string letter_conf = (dir / "papersize").string();
    const std::string a4_conf = (dir / "a4size").string();
    const std::string none_conf = (dir / "missing").string();
    struct Case {
        const char *gridgen, *papersize, *conf;
        WorksheetPaper expect;
    };
    // The first three columns are asked in turn: GRIDGEN_PAPER, then PAPERSIZE, then the file that
    // PAPERCONF names. A name the first does not know is passed over for the next, while an
    // unknown system size still picks one of the two papers.
    const Case cases[] = {
        {"letter", "a4", nullptr, WorksheetPaper::LETTER},
        {"A4", "letter", nullptr, WorksheetPaper::A4},
        {nullptr, "letter", nullptr, WorksheetPaper::LETTER},
        {nullptr, "a4", nullptr, WorksheetPaper::A4},
        {nullptr, "legal", nullptr, WorksheetPaper::LETTER}, // 8.5 inches wide
        {nullptr, "a5", nullptr, WorksheetPaper::A4},
        {"tabloid", "letter", nullptr, WorksheetPaper::LETTER}, // not ours: the system's
        {nullptr, nullptr, letter_conf.c_str(), WorksheetPaper::LETTER},
        {nullptr, nullptr, a4_conf.c_str(), WorksheetPaper::A4},
    };
    for (const Case &c : cases) {
        // The three objects live for one turn of the loop, so each case starts from the
        // surroundings the test was started in. PAPERCONF is set in each case, to a missing file
        // if need be, so a value from outside cannot decide the result.
        Env g("GRIDGEN_PAPER", c.gridgen), s("PAPERSIZE", c.papersize),
            f("PAPERCONF", c.conf ? c.conf : none_conf.c_str());
        EXPECT_EQ(c.expect, worksheet_default_paper())
            << (c.gridgen ? c.gridgen : "-") << " " << (c.papersize ? c.papersize : "-") << " "
            << (c.conf ? c.conf : "-");
    }
}

// GRIDGEN_PAPER in any case; any other value is refused, quoted, with the
// names there are, and worksheet_default_paper passes it over for the
// system's paper.
TEST_F(WorksheetTest, PaperNamesInAnyCaseAndNothingElse)
{
    const auto dir = enter_scratch_dir("paper-names");
    const std::string none_conf = (dir / "missing").string();
    // With the system's paper held at Letter, a fallback can be told from a4 given by name. The
    // cases with a refused or an empty value expect Letter for this reason.
    Env s("PAPERSIZE", "letter"), f("PAPERCONF", none_conf.c_str());
    const std::string tail = " NAMES NO PAPER SIZE; USE a4 OR letter.";
    struct Case {
        const char *value;
        WorksheetPaper expect; // of worksheet_paper when it succeeds
        std::string why;       // "" for success
    };
    // The last two cases show how a value is quoted in the message: control characters, here an
    // escape and a line end, become question marks, and a value longer than 32 characters is cut
    // there and given three dots.
    const Case cases[] = {
        {"a4", WorksheetPaper::A4, ""},
        {"A4", WorksheetPaper::A4, ""},
        {"letter", WorksheetPaper::LETTER, ""},
        {"Letter", WorksheetPaper::LETTER, ""},
        {"LETTER", WorksheetPaper::LETTER, ""},
        {"", WorksheetPaper::LETTER, ""}, // empty is unset: the system's
        {"a5", WorksheetPaper::LETTER, "GRIDGEN_PAPER=\"a5\"" + tail},
        {"A4 ", WorksheetPaper::LETTER, "GRIDGEN_PAPER=\"A4 \"" + tail},
        {" letter", WorksheetPaper::LETTER, "GRIDGEN_PAPER=\" letter\"" + tail},
        {"a4\x1b[2J\n", WorksheetPaper::LETTER, "GRIDGEN_PAPER=\"a4?[2J?\"" + tail},
        {"abcdefghijklmnopqrstuvwxyz0123456789", WorksheetPaper::LETTER,
         "GRIDGEN_PAPER=\"abcdefghijklmnopqrstuvwxyz012345...\"" + tail},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("GRIDGEN_PAPER=") + c.value);
        Env g("GRIDGEN_PAPER", c.value);
        // Starts as the paper that is not expected. If worksheet_paper reported success without
        // setting it, the comparison below would fail and not pass by luck.
        WorksheetPaper got =
            c.expect == WorksheetPaper::A4 ? WorksheetPaper::LETTER : WorksheetPaper::A4;
        const Status status = worksheet_paper(got);
        EXPECT_EQ(c.why, status.why());
        if (status) {
            EXPECT_EQ(c.expect, got);
        }
        EXPECT_EQ(c.expect, worksheet_default_paper());
    }
    // The lookup alone, as the command line calls it.
    WorksheetPaper got = WorksheetPaper::A4;
    EXPECT_TRUE(worksheet_paper_named("lEtTeR", got).ok());
    EXPECT_EQ(WorksheetPaper::LETTER, got);
    // The lookup refuses an empty name, unlike worksheet_paper, which takes an empty variable as
    // unset. The last line checks that a refused name leaves the result of the earlier success in
    // place.
    EXPECT_EQ("\"legal\"" + tail, worksheet_paper_named("legal", got).why());
    EXPECT_EQ("\"\"" + tail, worksheet_paper_named("", got).why());
    EXPECT_EQ(WorksheetPaper::LETTER, got);
}

// ---------------------------------------------------------------- PDF

// One word of pdftotext -bbox: its text and box, by page from 0.
struct Box {
    int page;
    double x0, y0, x1, y1;
    std::string text;
};

std::vector<Box> extract(const std::string &pdf)
{
    // Needs pdftotext on the path. Both file names go to the shell in single quotes, so the path
    // may hold spaces but no single quote.
    const std::string html = pdf + ".html";
    const std::string cmd = "pdftotext -bbox '" + pdf + "' '" + html + "'";
    EXPECT_EQ(0, std::system(cmd.c_str()));
    std::ifstream in(html);
    std::vector<Box> out;
    std::string line;
    // Starts before the first page, so the first page element makes it 0 and the numbers match the
    // indexes of the layout's pages.
    int page = -1;
    // Takes one word to a line, since the expression is searched once in each line read. The first
    // four groups are the corners of the box and the fifth is the text.
    const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">(.*)</word>)re");
    while (std::getline(in, line)) {
        if (line.find("<page ") != std::string::npos)
            ++page;
        std::smatch m;
        if (std::regex_search(line, m, word)) {
            std::string text = m[5];
            // The text is written as markup, so these five characters come as entities and are
            // turned back. Without this a word such as one holding an ampersand would not equal
            // the layout's text.
            for (auto [from, to] : {std::pair<const char *, const char *>{"&amp;", "&"},
                                    {"&lt;", "<"},
                                    {"&gt;", ">"},
                                    {"&quot;", "\""},
                                    {"&apos;", "'"}})
                for (std::size_t at; (at = text.find(from)) != std::string::npos;)
                    text.replace(at, std::strlen(from), to);
            out.push_back(Box{page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]),
                              std::stod(m[4]), text});
        }
    }
    std::remove(html.c_str()); // beside a kept sample, nothing but the PDF
    return out;
}

// Writes a PDF with write (given the descriptor) and reads its words back.
template <class Write> std::vector<Box> write_and_extract(const std::string &pdf, Write write)
{
    // An earlier file of the same name is emptied first, so no old pages can follow the new ones.
    // write only borrows the descriptor; it is closed here, before pdftotext opens the file by its
    // name.
    const int fd = ::open(pdf.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    const Status s = write(fd);
    EXPECT_TRUE(s.ok()) << s.why();
    ::close(fd);
    return extract(pdf);
}

std::vector<Box> render_and_extract(const Puzzle &p, const WorksheetOptions &o,
                                    const std::string &pdf)
{
    return write_and_extract(pdf, [&](int fd) { return worksheet_write_pdf(p, o, fd); });
}

// Every grid letter at its cell and every word of every line of text (the
// titles, each listed word, the numbers, the footers) where the layout put
// it, copies times over, and nothing else on the pages.
void expect_pdf_matches(const WorksheetLayout &l, const WorksheetOptions &o,
                        const std::vector<Box> &boxes)
{
    // The PDF holds all the pages of the first copy, then all those of the next. Fewer than one
    // copy counts as one here.
    const int pages = static_cast<int>(l.pages.size()) * std::max(1, o.copies);
    ASSERT_FALSE(boxes.empty());
    // Works because each page has a footer, so the last page has at least one word. A missing or
    // an extra page at the end shows up here.
    EXPECT_EQ(pages - 1, boxes.back().page);
    // A box can answer for one letter or word only. Without this, one printed A could stand for
    // two cells, and the last loop could not tell what is left over.
    std::vector<bool> used(boxes.size(), false);
    for (int copy = 0; copy < std::max(1, o.copies); ++copy)
        for (std::size_t k = 0; k < l.pages.size(); ++k) {
            // With two copies of three pages, page 0 of the second copy is page 3 of the PDF.
            const int page = copy * static_cast<int>(l.pages.size()) + static_cast<int>(k);
            for (const WorksheetGrid &g : l.pages[k].grids)
                for (const WorksheetCell &c : g.cells) {
                    std::string letter;
                    utf8_append(letter, c.letter);
                    const double cx = c.box.x + c.box.w / 2, cy = c.box.y + c.box.h / 2;
                    bool found = false;
                    for (std::size_t b = 0; b < boxes.size() && !found; ++b) {
                        const Box &x = boxes[b];
                        // The text must be the one letter alone. If the letters stood so close
                        // that the extraction joined two of them into one word, neither cell would
                        // find its box.
                        if (used[b] || x.page != page || x.text != letter)
                            continue;
                        // Compares centres, as the extracted box follows the font's height and not
                        // the cell. A fifth of a cell leaves room for that and is far too little
                        // to reach the same letter in the next cell, whose centre is a whole cell
                        // away.
                        if (std::fabs((x.x0 + x.x1) / 2 - cx) < g.cell * 0.2 &&
                            std::fabs((x.y0 + x.y1) / 2 - cy) < g.cell * 0.2)
                            found = used[b] = true;
                    }
                    EXPECT_TRUE(found) << "page " << page + 1 << " cell " << c.col << "," << c.row
                                       << " " << letter;
                }
        }
    for (int copy = 0; copy < std::max(1, o.copies); ++copy)
        for (std::size_t k = 0; k < l.pages.size(); ++k) {
            const int page = copy * static_cast<int>(l.pages.size()) + static_cast<int>(k);
            for (const WorksheetText &t : l.pages[k].texts) {
                // The extraction gives single words, so each line of text is split at its spaces
                // and each part looked up by itself.
                std::istringstream in(t.text);
                for (std::string part; in >> part;) {
                    bool found = false;
                    for (std::size_t b = 0; b < boxes.size() && !found; ++b) {
                        const Box &x = boxes[b];
                        const double cx = (x.x0 + x.x1) / 2, cy = (x.y0 + x.y1) / 2;
                        // The centre of the word must lie in the box of the whole line, widened by
                        // 1 point on each side for rounding. Where a word comes twice in a line,
                        // used makes the second one find another box.
                        if (!used[b] && x.page == page && x.text == part && cx >= t.x - 1 &&
                            cx <= t.x + t.width + 1 && cy >= t.y - t.ascent - 1 &&
                            cy <= t.y + t.descent + 1)
                            found = used[b] = true;
                    }
                    EXPECT_TRUE(found)
                        << "page " << page + 1 << " \"" << part << "\" of \"" << t.text << "\"";
                }
            }
        }
    // The two passes above show that nothing is missing; this one shows that nothing was printed
    // that the layout does not have.
    for (std::size_t b = 0; b < boxes.size(); ++b)
        EXPECT_TRUE(used[b]) << "page " << boxes[b].page + 1 << " \"" << boxes[b].text << "\" at "
                             << boxes[b].x0 << "," << boxes[b].y0;
}

TEST_F(WorksheetTest, PdfShowsEveryLetterAtItsCellAndEveryWord)
{
    const auto dir = enter_scratch_dir("worksheet-pdf");
    rnd_seed(777);
    // The last word holds a byte beyond ASCII, the U with diaeresis of code page 437, so the way
    // from the puzzle's byte to a letter that can be read back from the PDF is covered too.
    make({"HORSE", "COW", "PIG", "SHEEP", "GOAT", "CHICKEN", "DUCK", "GOOSE", "TURKEY", "DONKEY",
          "RABBIT", "LLAMA", "ROOSTER", "BARN OWL", "PONY",
          "M\x9A"
          "HLE"},
         1);
    Puzzle p = puzzle_from_state();
    WorksheetOptions o;
    o.copies = 2;
    expect_pdf_matches(worksheet_layout(p, o), o,
                       render_and_extract(p, o, (dir / "farm.pdf").string()));

    // A grid over several pages, in large print on Letter, without the key.
    p = synthetic(25, 99, 150, 30);
    // Starts again from the defaults, so the two copies asked for above do not carry over to this
    // PDF.
    o = WorksheetOptions{};
    o.form = WorksheetForm::LARGE;
    o.paper = WorksheetPaper::LETTER;
    o.solution = false;
    expect_pdf_matches(worksheet_layout(p, o), o,
                       render_and_extract(p, o, (dir / "big.pdf").string()));
}

// Shaped puzzles as placement makes them: a heart whose leftover letters
// spell a message, a star, a tree in large print, and the keys of the
// three on one book page; each PDF shows every letter and line where the
// layout put them.  GRIDGEN_WORKSHEET_SAMPLES, naming a directory, keeps
// the PDFs there to be looked at.
TEST_F(WorksheetTest, ShapedPuzzlesFromPlacementPrintAsLaidOut)
{
    const char *kept = std::getenv("GRIDGEN_WORKSHEET_SAMPLES");
    // A relative name is made absolute before enter_scratch_dir is called, so it is not taken from
    // the scratch directory. A variable that is unset or empty keeps nothing, and the PDFs then go
    // to the scratch directory.
    const std::filesystem::path samples =
        kept && *kept ? std::filesystem::absolute(kept) : std::filesystem::path();
    const std::filesystem::path dir = enter_scratch_dir("worksheet-shapes");
    const std::filesystem::path out = samples.empty() ? dir : samples;
    const std::vector<std::string> farm = {"HORSE",   "COW",   "PIG",     "SHEEP",    "GOAT",
                                           "CHICKEN", "DUCK",  "GOOSE",   "TURKEY",   "DONKEY",
                                           "RABBIT",  "LLAMA", "ROOSTER", "BARN OWL", "PONY"};
    const struct {
        const char *file, *title, *shape, *message;
        WorksheetForm form;
    } cases[] = {
        {"heart", "FARM FRIENDS", "heart", "HAPPY FARMING", WorksheetForm::STANDARD},
        {"star", "A STAR OF THE FARM", "star", "", WorksheetForm::STANDARD},
        {"tree", "THE FARM IN WINTER", "tree", "", WorksheetForm::LARGE},
    };
    std::vector<WorksheetBookEntry> book;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        PlaceOptions place;
        ASSERT_TRUE(shape_named(c.shape, place.shape).ok());
        place.message = c.message;
        Puzzle p;
        p.title = c.title;
        // Seeded again for each case, so a puzzle does not depend on how many numbers the ones
        // before it drew, and a case can be added or moved without changing the others.
        rnd_seed(11);
        const Status made = place_make(farm, place, p);
        ASSERT_TRUE(made.ok()) << made.why();
        // Without a mask the outline checks would be passed over, as a grid without a shape has no
        // outline, and the test would show nothing about shapes.
        ASSERT_FALSE(p.mask.empty());
        WorksheetOptions o;
        o.form = c.form;
        o.name_line = o.instructions = true;
        const WorksheetLayout l = worksheet_layout(p, o);
        expect_sound_layout(p, o, l, c.file);
        if (*c.message) {
            // Every leftover cell is the message's.
            const std::vector<std::pair<int, int>> left = leftover_cells(p);
            const std::set<std::pair<int, int>> all(left.begin(), left.end());
            // message_cells takes at most as many cells as the message has letters, 12 here. That
            // it takes them all means placement left no leftover cell beyond the message.
            EXPECT_EQ(all, message_cells(p));
            EXPECT_EQ(WORKSHEET_MESSAGE_LINE, of_role(l.pages[0], WorksheetRole::MESSAGE)[0].text);
        }
        expect_pdf_matches(l, o, render_and_extract(p, o, (out / c.file).string() + ".pdf"));
        book.push_back({std::to_string(book.size() + 1), p});
    }
    // The keys alone, in the standard form even for the tree, whose own sheet was in large print:
    // the form belongs to the book and not to the puzzle.
    WorksheetOptions keys;
    keys.sheet = false;
    const WorksheetLayout l = worksheet_book_layout(book, keys);
    expect_sound_pages(book, true, keys, l, "book keys");
    ASSERT_EQ(1u, l.pages.size());
    EXPECT_EQ(3u, l.pages[0].grids.size());
    expect_pdf_matches(l, keys, write_and_extract((out / "book-keys.pdf").string(), [&](int fd) {
                           return worksheet_write_book(book, keys, fd);
                       }));
}

// A book of four puzzles, one of them a variant pair and one too tall
// for a page.
std::vector<WorksheetBookEntry> book_entries()
{
    return {{"1", synthetic(3, 3, 2, 4)},
            {"2", synthetic(10, 10, 15, 12)},
            {"3A", synthetic(25, 99, 120, 20)},
            {"3B", synthetic(12, 8, 9, 20)}};
}

TEST(WorksheetBook, ContentsThenPuzzlesUnderTheirLabelsThenTheKeys)
{
    const std::vector<WorksheetBookEntry> entries = book_entries();
    for (const NamedOptions &n : every_options()) {
        const WorksheetOptions &o = n.o;
        const bool solution = o.solution;
        const std::string &name = n.name;
        SCOPED_TRACE(name);
        const WorksheetLayout l = worksheet_book_layout(entries, o);
        expect_sound_pages(entries, true, o, l, name);
        if (!o.sheet) {
            // The keys alone: no contents, nothing but keys.
            ASSERT_FALSE(l.pages.empty());
            EXPECT_EQ(static_cast<int>(l.pages.size()), count_kind(l, WorksheetPageKind::KEYS));
            continue;
        }
        // One page for the contents, one each for puzzles 1, 2 and 3B, and at least two for 3A,
        // whose 99 rows do not fit on one.
        ASSERT_GE(l.pages.size(), 6u);
        EXPECT_EQ(WorksheetPageKind::CONTENTS, l.pages[0].kind);
        EXPECT_EQ("CONTENTS", l.pages[0].texts.front().text);

        // Each contents line names the page its puzzle starts on.
        std::vector<std::string> lines;
        const std::vector<WorksheetText> &t = l.pages[0].texts;
        // A line of the contents is two texts on one baseline, the title and then the page number.
        // The extra step at the end of the body passes over the number, so the next turn starts on
        // the next title.
        for (std::size_t k = 0; k + 1 < t.size(); ++k) {
            if (t[k].role != WorksheetRole::CONTENTS || t[k + 1].role != WorksheetRole::CONTENTS)
                continue;
            EXPECT_NEAR(t[k].y, t[k + 1].y, EPS);
            lines.push_back(t[k].text);
            const int page = std::stoi(t[k + 1].text);
            ASSERT_LE(page, static_cast<int>(l.pages.size()));
            // Page numbers count from 1 and the pages from 0. For the answer keys, the page before
            // the one named is looked at too and must not be a key, so the number is that of the
            // first page of keys.
            const WorksheetPage &start = l.pages[page - 1];
            if (t[k].text == "ANSWER KEYS") {
                EXPECT_EQ(WorksheetPageKind::KEYS, start.kind);
                EXPECT_NE(WorksheetPageKind::KEYS, l.pages[page - 2].kind);
            } else {
                EXPECT_EQ(t[k].text, start.texts.front().text);
                EXPECT_EQ(WorksheetPageKind::PUZZLE, start.kind);
            }
            ++k;
        }
        std::vector<std::string> expected;
        for (const WorksheetBookEntry &e : entries)
            expected.push_back(e.label + ". " + e.puzzle.title);
        if (solution)
            expected.push_back("ANSWER KEYS");
        EXPECT_EQ(expected, lines);

        // Every page of a puzzle under its label; the keys last, the
        // small ones several to a page.
        bool keys = false;
        std::size_t most = 0;
        int last_key = -1;
        // Starts after the contents, which take one page for these four puzzles.
        for (std::size_t k = 1; k < l.pages.size(); ++k) {
            const WorksheetPage &pg = l.pages[k];
            if (pg.kind == WorksheetPageKind::KEYS) {
                keys = true;
                most = std::max(most, pg.grids.size());
                for (const WorksheetGrid &g : pg.grids) {
                    // Equal numbers are allowed, because the key of a tall puzzle such as 3A goes
                    // over several pages and comes up once for each piece.
                    EXPECT_GE(g.puzzle, last_key) << "keys in the puzzles' order";
                    last_key = g.puzzle;
                }
                continue;
            }
            EXPECT_FALSE(keys) << "page " << k + 1 << " after the keys";
            EXPECT_EQ(0u, pg.texts.front().text.find(entries[pg.puzzle].label + ". "))
                << pg.texts.front().text;
        }
        EXPECT_EQ(solution, keys);
        // Large print is left out, since its cells may be too big for two of these keys to share a
        // page.
        if (solution && o.form == WorksheetForm::STANDARD) {
            EXPECT_GE(most, 2u);
        }
    }
}

// Books of twelve puzzles of one size: the keys at the back fill each page
// before the next, and sit the same whatever the puzzles' titles.
TEST(WorksheetBook, KeysFillEachPageTheSameWayWhateverTheTitles)
{
    struct Case {
        const char *name;
        int cols, rows;
        WorksheetForm form;
        std::size_t at_least; // keys on a full page
    };
    const Case cases[] = {
        {"a class set, 12 x 12", 12, 12, WorksheetForm::STANDARD, 6},
        {"random puzzles, 16 x 16", 16, 16, WorksheetForm::STANDARD, 4},
        {"200 words, 25 x 33", 25, 33, WorksheetForm::STANDARD, 1},
        {"large print, 12 x 12", 12, 12, WorksheetForm::LARGE, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WorksheetOptions o;
        o.form = c.form;
        std::vector<std::vector<std::pair<double, double>>> places; // of each book's keys
        // The same book twice, with short titles and then with long ones. places gets one list for
        // each, and the two are compared at the end of the case.
        for (int title : {11, 60}) {
            std::vector<WorksheetBookEntry> entries;
            for (int k = 0; k < 12; ++k) {
                Puzzle p = synthetic(c.cols, c.rows, 10, title);
                // Two letters become spaces so that the long title can wrap. That makes three
                // words, of 20, 19 and 19 letters.
                if (title > 11)
                    p.title.replace(20, 1, " ").replace(40, 1, " ");
                entries.push_back({std::to_string(k + 1), p});
            }
            const WorksheetLayout l = worksheet_book_layout(entries, o);
            std::vector<std::size_t> per_page;
            places.emplace_back();
            for (const WorksheetPage &pg : l.pages) {
                if (pg.kind != WorksheetPageKind::KEYS)
                    continue;
                EXPECT_EQ("", worksheet_page_fault(pg));
                per_page.push_back(pg.grids.size());
                for (const WorksheetGrid &g : pg.grids)
                    places.back().push_back({g.frame.x, g.frame.y});
            }
            ASSERT_FALSE(per_page.empty());
            // The last page is left out, as it holds what remains and may be less full. It is
            // checked after the loop, where it may not hold more than the first.
            for (std::size_t k = 0; k + 1 < per_page.size(); ++k) {
                EXPECT_EQ(per_page[0], per_page[k]) << "key page " << k + 1;
                EXPECT_GE(per_page[k], c.at_least) << "key page " << k + 1;
            }
            EXPECT_LE(per_page.back(), per_page.front());
        }
        // The positions are compared exactly: a longer title may take more lines in its caption or
        // on the sheet, but it must not move a key by any amount.
        EXPECT_EQ(places[0], places[1]);
    }
}

// The book made one puzzle at a time: a puzzle the sheet cannot draw is
// refused under its label and not kept, the count of pages is known
// before the book is written, and writing stops at the first failure.
TEST(WorksheetBook, TakenOnePuzzleAtATime)
{
    WorksheetOptions o;
    WorksheetBook book(o);
    // The descriptor is not a valid one, so the message also shows that an empty book is refused
    // before anything is written.
    EXPECT_EQ("the book has no puzzles", book.write(-1).why());
    EXPECT_TRUE(book.add("1", synthetic(10, 10, 15, 12)).ok());
    // Its letters are one short of the nine cells. The label 2 can be given again right after, and
    // puzzles counts 2, because a refused puzzle leaves nothing behind in the book.
    Puzzle broken = synthetic(3, 3, 2, 4);
    broken.letters.pop_back();
    EXPECT_EQ("2: the grid's letters do not match its size", book.add("2", broken).why());
    EXPECT_TRUE(book.add("2", synthetic(12, 8, 9, 20)).ok());
    EXPECT_EQ(2, book.puzzles());
    const std::vector<WorksheetBookEntry> same = {{"1", synthetic(10, 10, 15, 12)},
                                                  {"2", synthetic(12, 8, 9, 20)}};
    EXPECT_EQ(static_cast<int>(worksheet_book_layout(same, o).pages.size()), book.page_count());

    // Its puzzles to one file and its keys to another: together the whole
    // book's pages (the contents take one page with or without the keys'
    // line).
    const int sheet = book.page_count({true, false}), keys = book.page_count({false, true});
    EXPECT_EQ(book.page_count(), sheet + keys);
    EXPECT_LT(0, keys);
    // A device on which each write fails as if the disk were full, so the error that comes back
    // has to be the system's text for ENOSPC.
    const int full = ::open("/dev/full", O_WRONLY);
    EXPECT_EQ(std::strerror(ENOSPC), book.write(full).why());
    EXPECT_EQ(std::strerror(ENOSPC), book.write(full, {false, true}).why());
    ::close(full);
    // A new book is needed for these options, as the first one was made before they changed. With
    // neither part wanted there is nothing to write, but asking for the keys in the call itself
    // overrides that, as the last check shows.
    o.sheet = o.solution = false;
    WorksheetBook nothing(o);
    EXPECT_TRUE(nothing.add("1", synthetic(3, 3, 2, 4)).ok());
    const int out = ::open("/dev/null", O_WRONLY);
    EXPECT_EQ("there is nothing to print: neither the sheet nor the answer key",
              nothing.write(out).why());
    EXPECT_TRUE(nothing.write(out, {false, true}).ok());
    ::close(out);
}

TEST_F(WorksheetTest, BookPdfShowsWhatItsLayoutPlaces)
{
    const auto dir = enter_scratch_dir("worksheet-book");
    const std::vector<WorksheetBookEntry> entries = book_entries();
    WorksheetOptions o;
    o.copies = 2;
    const std::string pdf = (dir / "book.pdf").string();
    const std::vector<Box> boxes =
        write_and_extract(pdf, [&](int fd) { return worksheet_write_book(entries, o, fd); });
    expect_pdf_matches(worksheet_book_layout(entries, o), o, boxes);
    // Each puzzle's word list under its label: "2. WORD LIST: ...", on the
    // grid's page (puzzles 1, 2, 3B) as on a page of its own (3A).
    std::set<std::string> labels, listed;
    // The extraction splits a heading at its spaces, so the label comes as a word of its own with
    // its full stop, such as 3A.
    for (const WorksheetBookEntry &e : entries)
        labels.insert(e.label + ".");
    for (std::size_t b = 0; b + 1 < boxes.size(); ++b) {
        if (boxes[b].text != "WORD" || boxes[b + 1].text != "LIST:")
            continue;
        // Ends the test before the box in front is read, as there would be none at index 0.
        ASSERT_GT(b, 0u);
        const Box &before = boxes[b - 1];
        // The word before must be a label, on the same page and, with tops less than 1 point
        // apart, on the same line. The check relies on the extraction giving the words of a line
        // in reading order.
        EXPECT_TRUE(labels.count(before.text) && before.page == boxes[b].page &&
                    std::fabs(before.y0 - boxes[b].y0) < 1)
            << "page " << boxes[b].page + 1 << ": \"" << before.text << "\" before WORD LIST";
        listed.insert(before.text);
    }
    EXPECT_EQ(labels, listed);
    const int out = ::open("/dev/null", O_WRONLY);
    EXPECT_EQ("the book has no puzzles", worksheet_write_book({}, o, out).why());
    std::vector<WorksheetBookEntry> broken = entries;
    // Entry 2 is the puzzle labelled 3A, and the message has to name it by that label and not by
    // its place in the list.
    broken[2].puzzle.cols = 0;
    EXPECT_EQ("3A: there is no puzzle to print", worksheet_write_book(broken, o, out).why());
    ::close(out);
}

TEST_F(WorksheetTest, EachCopyIsASetWithTheKeyAsAskedForIt)
{
    const auto dir = enter_scratch_dir("worksheet-sets");
    const Puzzle p = synthetic(10, 10, 15, 12);
    const WorksheetOptions o;
    const std::vector<Box> boxes = write_and_extract((dir / "sets.pdf").string(), [&](int fd) {
        return worksheet_write_sets(p, o, {true, false, true}, fd);
    });
    // Two pages with the key, one without, two with it again; each set
    // numbers its own pages.
    std::map<int, std::string> footers;
    // A footer such as page 1 of 2 comes out as four words in a row. Stopping three before the end
    // keeps b + 3 inside the list.
    for (std::size_t b = 0; b + 3 < boxes.size(); ++b)
        if (boxes[b].text == "page" && boxes[b + 2].text == "of")
            footers[boxes[b].page] = boxes[b + 1].text + "/" + boxes[b + 3].text;
    EXPECT_EQ(
        (std::map<int, std::string>{{0, "1/2"}, {1, "2/2"}, {2, "1/1"}, {3, "1/2"}, {4, "2/2"}}),
        footers);
    // Pages 1 and 4 are the second pages of the first and the third set. The set between has just
    // its page 2, so the numbers also show that the sets follow one another in the order asked
    // for.
    std::set<int> keys;
    for (const Box &b : boxes)
        if (b.text == "SOLUTION:")
            keys.insert(b.page);
    EXPECT_EQ((std::set<int>{1, 4}), keys);
    const int out = ::open("/dev/null", O_WRONLY);
    // A list with no entries asks for no set at all, and that is reported as a failure and not as
    // an empty file.
    EXPECT_FALSE(worksheet_write_sets(p, o, {}, out).ok());
    ::close(out);
}

TEST_F(WorksheetTest, FailuresAreReportedNotHidden)
{
    Puzzle p = synthetic(3, 3, 2, 4);
    const WorksheetOptions o;
    // A full disk.
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    Status s = worksheet_write_pdf(p, o, full);
    ::close(full);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(std::strerror(ENOSPC), s.why());
    // A descriptor open only for reading.
    const int in = ::open("/dev/null", O_RDONLY);
    // Only the failure itself is checked here and not its wording, while the full disk above has
    // to give the system's own message.
    s = worksheet_write_pdf(p, o, in);
    ::close(in);
    EXPECT_FALSE(s.ok());
    // Nothing to print, and a grid whose letters do not match its size.
    const int out = ::open("/dev/null", O_WRONLY);
    EXPECT_EQ("there is no puzzle to print", worksheet_write_pdf(Puzzle{}, o, out).why());
    p.letters.pop_back();
    EXPECT_FALSE(worksheet_write_pdf(p, o, out).ok());
    ::close(out);
}

} // namespace
