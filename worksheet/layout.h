// The worksheet's pages as geometry: where every cell, letter, capsule and
// line of text goes, worked out from the puzzle alone, so that drawing is a
// plain walk over it and tests can measure it.  Points (1/72 inch), from
// the top-left corner of the page, y downwards.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "worksheet/worksheet.h"

struct FT_FaceRec_;

constexpr double WORKSHEET_MM = 72.0 / 25.4; // points in a millimetre
constexpr double WORKSHEET_MARGIN = 15 * WORKSHEET_MM;
// The largest grid the sheet lays out.
constexpr int WORKSHEET_MAX_COLS = 60;
constexpr int WORKSHEET_MAX_ROWS = 99;

struct WorksheetRect {
    double x = 0, y = 0, w = 0, h = 0;
};

enum class WorksheetRole {
    TITLE,
    HEADING,
    WORD,
    ROW_NUMBER,
    COLUMN_NUMBER,
    FOOTER,
    CONTENTS,
    NAME_LINE,    // "Name ____ Date ____"
    INSTRUCTIONS, // what to find, and which ways the words go
    MESSAGE,      // the hidden message: the line that asks for it, the blank to write it on
    ANSWER,       // the hidden message spelt out on the key
};

// One line of text: its baseline starts at (x, y); it reaches width to the
// right, ascent above and descent below the baseline.
struct WorksheetText {
    std::string text; // UTF-8
    double x = 0, y = 0, size = 0;
    bool bold = false;
    double width = 0, ascent = 0, descent = 0;
    double grey = 0; // 0 black, towards 1 white
    WorksheetRole role = WorksheetRole::TITLE;
};

struct WorksheetCell {
    int col = 0, row = 0; // from 1
    WorksheetRect box;
    char32_t letter = 0; // as printed: a small letter on a lower-case sheet
    bool filler = false;
    bool message = false; // on the key: a letter of the hidden message, in its own tint
};

// A straight run of a shape's outline along the edges of cells: between a
// cell of the shape the piece draws and one outside the shape (or outside
// the grid), or, cut, between it and a cell of the shape another piece
// draws.
struct WorksheetSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // across or down, x1 <= x2, y1 <= y2
    bool cut = false;
};

// A rounded capsule around one word, from the centre of its first cell to
// the centre of its last.
struct WorksheetCapsule {
    int placement = 0; // the word's index in the puzzle's list
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, radius = 0;
    int tint = 0; // 0..WORKSHEET_TINTS - 1, crossing capsules differ
};
constexpr int WORKSHEET_TINTS = 4;

// The part of a grid one page shows: columns col0..col1, rows row0..row1,
// a cell for each of them that the puzzle's mask holds.  A capsule of a
// word that runs on past the part is clipped to its frame.  A grid of a
// shape is drawn with its outline; any other with its frame.
struct WorksheetGrid {
    int puzzle = 0; // which puzzle of a book, from 0
    int col0 = 1, col1 = 0, row0 = 1, row1 = 0;
    double x = 0, y = 0; // top-left corner of cell (col0, row0)
    double cell = 0;     // side of a cell
    double letter_size = 0;
    bool bold = false;   // the letters in bold (large print)
    bool key = false;    // the answer key: filler grey, capsules drawn
    WorksheetRect frame; // around the cells: drawn for a grid without a shape
    bool shaped = false; // the puzzle has a mask: the outline is drawn, not the frame
    std::vector<WorksheetSegment> outline; // the runs as long as they go, across then down
    std::vector<WorksheetCell> cells;
    std::vector<WorksheetCapsule> capsules;
};

enum class WorksheetPageKind { PUZZLE, LIST, SOLUTION, CONTENTS, KEYS };

struct WorksheetPage {
    WorksheetPageKind kind = WorksheetPageKind::PUZZLE;
    int puzzle = 0;               // which puzzle of a book, from 0
    double width = 0, height = 0; // of this page: wider than high in landscape
    std::vector<WorksheetText> texts;
    std::vector<WorksheetGrid> grids;
};

// One set of pages; copies repeat it.
struct WorksheetLayout {
    double width = 0, height = 0; // of the paper, upright
    std::vector<WorksheetPage> pages;
};

// ---------------------------------------------------------------- sheet_text.cpp

// Where one word lies on the sheet: the cells of its first and last letter
// as listed (column, row, from 1); x1 is 0 for a word the grid does not
// hold.
struct WorksheetPlacement {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// One entry per word of the puzzle, in list order.
std::vector<WorksheetPlacement> worksheet_placements(const Puzzle &puzzle);
// The puzzle's title and its word list as the sheet prints them (UTF-8).
std::string worksheet_title_text(const Puzzle &puzzle);
std::vector<std::string> worksheet_list_text(const Puzzle &puzzle);
// The ways the grid's words go, as a set of WORKSHEET_WAY_* bits.
constexpr unsigned WORKSHEET_WAY_ACROSS = 1, WORKSHEET_WAY_DOWN = 2, WORKSHEET_WAY_DIAGONAL = 4,
                   WORKSHEET_WAY_BACKWARDS = 8;
unsigned worksheet_ways(const Puzzle &puzzle);
// The line that tells the solver what to do ("Find the 15 words. They go
// across, down, diagonally and backwards."), for found words going ways;
// "" when there is nothing to find.
std::string worksheet_instructions(int found, unsigned ways);
// The same for a puzzle.
std::string worksheet_instructions_text(const Puzzle &puzzle);
// The line that asks for a hidden message.
extern const char *const WORKSHEET_MESSAGE_LINE;
// A letter as a lower-case sheet prints it (the foreign capitals too), and
// UTF-8 text so.
char32_t worksheet_lower(char32_t c);
std::string worksheet_lower_text(const std::string &text);
// A puzzle the worksheet can draw: a grid of at most WORKSHEET_MAX_COLS x
// WORKSHEET_MAX_ROWS with a letter for every cell, a mask of its size or
// none, and every word inside it.
Status worksheet_check(const Puzzle &puzzle);

// ---------------------------------------------------------------- layout.cpp

// The pages of one puzzle: the grid under its title, the word list, then
// the answer key, as options ask (sheet, solution).
WorksheetLayout worksheet_layout(const Puzzle &puzzle, const WorksheetOptions &options);

// Where a page goes once it is laid out, footer and all.
using WorksheetPageSink = std::function<void(const WorksheetPage &)>;

// The pages of a book, laid out as they are drawn: the puzzles are taken
// one at a time and kept only as small as the sheet needs them (letters,
// list, places), each with its count of pages, so that the contents page
// can name where each starts; pages() then hands over the pages one at a
// time, so that no more than one page's geometry is held at once.
class WorksheetBookLayout
{
  public:
    explicit WorksheetBookLayout(const WorksheetOptions &options);
    ~WorksheetBookLayout();
    WorksheetBookLayout(const WorksheetBookLayout &) = delete;
    WorksheetBookLayout &operator=(const WorksheetBookLayout &) = delete;

    // Takes the next puzzle (worksheet_check must pass) under its label.
    void add(const std::string &label, const Puzzle &puzzle);
    int puzzles() const;
    // The pages of one set of the parts: contents, puzzles, keys.
    int page_count(WorksheetParts parts) const;
    // Hands each page of one set of the parts to sink in order; false as
    // soon as go says to stop (a failed output), true when all were handed
    // over.
    bool pages(WorksheetParts parts, const WorksheetPageSink &sink,
               const std::function<bool()> &go) const;

  private:
    struct Book;
    std::unique_ptr<Book> book_;
};

// The pages of a book, all at once (for a few puzzles, and tests).
WorksheetLayout worksheet_book_layout(const std::vector<WorksheetBookEntry> &entries,
                                      const WorksheetOptions &options);

// The width of text in DejaVu Sans (Bold when bold) at size points.
double worksheet_text_width(const std::string &text, double size, bool bold);
// The advance of one character, in ems.
double worksheet_advance(char32_t c, bool bold);
// The characters of UTF-8 text (a broken sequence reads as U+FFFD).
std::u32string worksheet_chars(const std::string &text);
// The FreeType face the widths are taken from; null when the font file is
// missing (the widths are then estimated).
FT_FaceRec_ *worksheet_ft_face(bool bold);
// Sides of the sheet in points, upright.
double worksheet_paper_width(WorksheetPaper paper);
double worksheet_paper_height(WorksheetPaper paper);
