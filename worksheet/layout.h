// The worksheet's pages as geometry: where every cell, letter, capsule and
// line of text goes, worked out from the puzzle alone, so that drawing is a
// plain walk over it and tests can measure it.  Points (1/72 inch), from
// the top-left corner of the sheet, y downwards.
#pragma once

#include <string>
#include <vector>

#include "worksheet/worksheet.h"

struct FT_FaceRec_;

constexpr double WORKSHEET_MM = 72.0 / 25.4; // points in a millimetre
constexpr double WORKSHEET_MARGIN = 15 * WORKSHEET_MM;

struct WorksheetRect {
    double x = 0, y = 0, w = 0, h = 0;
};

enum class WorksheetRole { TITLE, HEADING, WORD, ROW_NUMBER, COLUMN_NUMBER, FOOTER, CONTENTS };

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
    char32_t letter = 0;
    bool filler = false;
};

// A rounded capsule around one word, from the centre of its first cell to
// the centre of its last.
struct WorksheetCapsule {
    int placement = 0; // the word's index in the puzzle's list
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, radius = 0;
    int tint = 0; // 0..WORKSHEET_TINTS - 1, crossing capsules differ
};
constexpr int WORKSHEET_TINTS = 4;

// The part of a grid one page shows: columns col0..col1, rows row0..row1.
// A capsule of a word that runs on past the part is clipped to its frame.
struct WorksheetGrid {
    int puzzle = 0; // which puzzle of a book, from 0
    int col0 = 1, col1 = 0, row0 = 1, row1 = 0;
    double x = 0, y = 0; // top-left corner of cell (col0, row0)
    double cell = 0;     // side of a cell
    double letter_size = 0;
    bool key = false;    // the answer key: filler grey, capsules drawn
    WorksheetRect frame; // drawn around the cells
    std::vector<WorksheetCell> cells;
    std::vector<WorksheetCapsule> capsules;
};

enum class WorksheetPageKind { PUZZLE, LIST, SOLUTION, CONTENTS, KEYS };

struct WorksheetPage {
    WorksheetPageKind kind = WorksheetPageKind::PUZZLE;
    int puzzle = 0; // which puzzle of a book, from 0
    std::vector<WorksheetText> texts;
    std::vector<WorksheetGrid> grids;
};

// One set of pages; copies repeat it.
struct WorksheetLayout {
    double width = 0, height = 0; // of the sheet
    std::vector<WorksheetPage> pages;
};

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

// The pages of one puzzle: the grid under its title, the word list, then
// the answer key when options.solution is set.
WorksheetLayout worksheet_layout(const Puzzle &puzzle, const WorksheetOptions &options);
// The pages of a book: contents, every puzzle under its label, the keys.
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
// Sides of the sheet in points.
double worksheet_paper_width(WorksheetPaper paper);
double worksheet_paper_height(WorksheetPaper paper);
