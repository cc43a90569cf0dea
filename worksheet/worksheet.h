// The worksheet: the puzzle, its word list and its answer key drawn for
// today's printers, from a Puzzle.
#pragma once

#include <memory>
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
// (which stays open).  Fails, writing nothing, when options ask for
// neither the sheet nor the key.  Written, *pages (when given) is the
// pages of one set, as worksheet_page_count counts them.
Status worksheet_write_pdf(const Puzzle &puzzle, const WorksheetOptions &options, int fd,
                           int *pages = nullptr);

// A print job of sets of pages of one puzzle, one after the other: set k
// with the answer key when solutions[k] is set (options.solution and
// options.copies are not used).
Status worksheet_write_sets(const Puzzle &puzzle, const WorksheetOptions &options,
                            const std::vector<bool> &solutions, int fd);

// The pages of one set of worksheet_write_pdf's job (copies not counted);
// 0 for a puzzle it cannot draw.
int worksheet_page_count(const Puzzle &puzzle, const WorksheetOptions &options);

// A puzzle book: the puzzles in order, each under its label ("1", "2",
// or "1A", "1B", ... for variants), a contents page first, and the answer
// keys at the back, several to a page.  options.sheet false: the keys
// alone, without a contents page; options.copies: sets of the whole book.
//
// Made one puzzle at a time, so that a book of any length costs little
// memory: add() keeps of each puzzle only what its pages show (a few
// kilobytes; the Puzzle may go at once), and write() draws the pages one
// by one into the PDF, each written out before the next is drawn.
//
//     WorksheetBook book(options);
//     for (each puzzle made)
//         if (Status s = book.add(label, puzzle); !s) ...;  // nothing written yet
//     Status s = book.write(fd);           // or book.write(fd, {true, false}) and
//                                          // book.write(key_fd, {false, true})

// Which pages of a book to write: the contents and the puzzles, the keys.
struct WorksheetParts {
    bool sheet = true;
    bool solution = true;
};

class WorksheetBook
{
  public:
    explicit WorksheetBook(const WorksheetOptions &options);
    ~WorksheetBook();
    WorksheetBook(const WorksheetBook &) = delete;
    WorksheetBook &operator=(const WorksheetBook &) = delete;

    // Takes the next puzzle.  Fails, taking nothing, for a puzzle the
    // worksheet cannot draw; the reason starts with "LABEL: ".
    Status add(const std::string &label, const Puzzle &puzzle);
    int puzzles() const;
    // The pages of one set, as write() would write them.
    int page_count() const;
    int page_count(WorksheetParts parts) const;
    // Writes the book as a PDF to fd (which stays open): the parts the
    // options ask for (sheet, solution), or the parts given, so that the
    // same book can write its puzzles to one file and its keys to another.
    // Fails for a book without puzzles, for no part, and on the first
    // failed write (drawing stops there).  May be called again.  Written,
    // *pages (when given) is the pages of one set, as page_count() counts.
    Status write(int fd, int *pages = nullptr) const;
    Status write(int fd, WorksheetParts parts, int *pages = nullptr) const;

  private:
    struct Writer;
    std::unique_ptr<Writer> writer_;
};

// The same for puzzles already made, all held by the caller.
struct WorksheetBookEntry {
    std::string label;
    Puzzle puzzle;
};
Status worksheet_write_book(const std::vector<WorksheetBookEntry> &entries,
                            const WorksheetOptions &options, int fd);
