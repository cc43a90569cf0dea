// The worksheet: the puzzle, its word list and its answer key drawn for
// today's printers, straight from the puzzle in memory.
#pragma once

#include <string>
#include <vector>

#include "platform/status.h"

enum class WorksheetPaper { A4, LETTER };
enum class WorksheetForm { STANDARD, LARGE };

// Where one word lies: the cells of its first and last letter as listed
// (column, row, from 1).
struct WorksheetPlacement {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int word = -1; // its entry of list (from 0), -1 when unknown
};

// One puzzle as the worksheet draws it, taken from the puzzle state.
struct WorksheetPuzzle {
    std::string title; // UTF-8
    int cols = 0, rows = 0;
    std::vector<char32_t> letters;              // cols * rows, row by row
    std::vector<bool> filler;                   // the same cells: true where no word lies
    std::vector<std::string> list;              // the word list in printed order, UTF-8
    std::vector<WorksheetPlacement> placements; // one per placed word, in list order
};

struct WorksheetOptions {
    WorksheetPaper paper = WorksheetPaper::A4;
    WorksheetForm form = WorksheetForm::STANDARD;
    bool solution = true; // the answer key pages
    bool puzzle = true;   // the puzzle and word-list pages (false: the key alone)
    int copies = 1;       // sets of pages, one after the other
};

// The paper a name means: "a4" or "letter", in any case.  Fails for any
// other name, quoting it and saying which names there are.
Status worksheet_paper_named(const std::string &name, WorksheetPaper &out);
// The worksheet's paper: GRIDGEN_PAPER when it is set, else the system's
// paper setting, else A4.  Fails, naming the variable and its value, when
// GRIDGEN_PAPER is set to no paper's name.
Status worksheet_paper(WorksheetPaper &out);
// The system's paper setting (libpaper), else A4.
WorksheetPaper worksheet_system_paper();
// worksheet_paper's choice, with the system's setting in place of a
// GRIDGEN_PAPER that names no paper.
WorksheetPaper worksheet_default_paper();

// The puzzle in memory (after remake or load and assembly).
WorksheetPuzzle worksheet_capture();

// The name of a puzzle's printout without ".pdf": the title (UTF-8) in
// lower case, each run of characters other than letters and digits as one
// "-", none at either end, at most 60 bytes; "puzzle" when nothing is left.
std::string worksheet_file_stem(const std::string &title);

// A print job of one puzzle, written as a PDF to the open descriptor fd
// (which stays open).
Status worksheet_write_pdf(const WorksheetPuzzle &puzzle, const WorksheetOptions &options, int fd);

// A print job of sets of pages of one puzzle, one after the other: set k
// with the answer key when solutions[k] is set (options.solution and
// options.copies are not used).
Status worksheet_write_sets(const WorksheetPuzzle &puzzle, const WorksheetOptions &options,
                            const std::vector<bool> &solutions, int fd);

// A puzzle book: the puzzles in order, each under its label ("1", "2",
// or "1A", "1B", ... for variants), a contents page first, and the answer
// keys at the back, several to a page where they fit.
struct WorksheetBookEntry {
    std::string label;
    WorksheetPuzzle puzzle;
};
Status worksheet_write_book(const std::vector<WorksheetBookEntry> &entries,
                            const WorksheetOptions &options, int fd);
