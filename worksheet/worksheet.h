// The worksheet: the puzzle, its word list and its answer key drawn for
// today's printers, from a Puzzle.
#pragma once

#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "platform/status.h"

enum class WorksheetPaper { A4, LETTER };
enum class WorksheetForm { STANDARD, LARGE };

struct WorksheetOptions {
    WorksheetPaper paper = WorksheetPaper::A4;
    WorksheetForm form = WorksheetForm::STANDARD;
    bool sheet = true;         // the puzzle and its word list (false: the key alone)
    bool solution = true;      // the answer key pages
    int copies = 1;            // sets of pages, one after the other
    bool name_line = false;    // "Name ______ Date ______" under the title
    bool instructions = false; // a line that tells the solver what to do
    bool lowercase = false;    // the grid and the list in small letters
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

// The name of a puzzle's printout without ".pdf": the title (UTF-8) in
// lower case, each run of characters other than letters and digits as one
// "-", none at either end, at most 60 bytes; "puzzle" when nothing is left.
std::string worksheet_file_stem(const std::string &title);

// A print job of one puzzle, written as a PDF to the open descriptor fd
// (which stays open).
Status worksheet_write_pdf(const Puzzle &puzzle, const WorksheetOptions &options, int fd);

// A print job of sets of pages of one puzzle, one after the other: set k
// with the answer key when solutions[k] is set (options.solution and
// options.copies are not used).
Status worksheet_write_sets(const Puzzle &puzzle, const WorksheetOptions &options,
                            const std::vector<bool> &solutions, int fd);

// A puzzle book: the puzzles in order, each under its label ("1", "2",
// or "1A", "1B", ... for variants), a contents page first, and the answer
// keys at the back, several to a page where they fit.
struct WorksheetBookEntry {
    std::string label;
    Puzzle puzzle;
};
Status worksheet_write_book(const std::vector<WorksheetBookEntry> &entries,
                            const WorksheetOptions &options, int fd);
