// The help pages of the command line, written as the manual page puts
// them: a short usage, the options grouped, each with its values.
#include <string>

#include "shell/cli.h"

namespace
{

const char *const MAIN_HELP =
    R"(Usage: gridgen                      the full-screen program
       gridgen make WORDFILE [options] [-o FILE]...
       gridgen make --random N [options] [-o FILE]...
       gridgen print FILE.puz [options] [-o FILE]...
       gridgen show FILE.puz [--solution]
       gridgen book LIST... [options] [-o BOOK.pdf]
       gridgen book --random N --count K [options] [-o BOOK.pdf]
       gridgen COMMAND --help | --version

Makes word-search puzzles, their answer keys and puzzle books.

Commands:
  make    make one puzzle from a word list or from random words
  print   write the outputs of a saved puzzle file
  show    print a saved puzzle's grid and word list on the terminal
  book    make a puzzle book: one PDF, the keys at the back

Run 'gridgen COMMAND --help' for the options of a command.
Exit status: 0 done, 1 bad input (nothing is written), 2 wrong usage.
See gridgen(6) for word files and examples.
)";

const char *const MAKE_HELP_HEAD =
    R"(Usage: gridgen make WORDFILE [options] [-o FILE]...
       gridgen make --random N [options] [-o FILE]...

Makes one puzzle and writes it to each -o FILE.  Without -o it writes
STEM.pdf here (STEM: the word file's name, else the title's), never over a
file that is there: then STEM-2.pdf, STEM-3.pdf, ...

Words:
  WORDFILE, --words FILE   the word list, one word a line or several split
                           by commas (- for standard input)
  --random N               draw N words (1 to 200) from the dictionary
  --word-size SIZE         of drawn words: small (3 to 5 letters), big (6 or
                           7), any (the default)
  --charset SET            the letters words may hold besides A to Z:
                           english (the default), french, spanish, german,
                           italian
  --spell LANG             warn of words that LANG's dictionary lacks (the
                           names of --charset)

Puzzle:
  --title TEXT             at most 60 characters (default: the file's title
                           line, else its name, else WORD SEARCH)
  --child | --adult        across and down, never crossing; or also both
                           diagonals, backwards and crossing (the default)
  --no-sort                list the words in their own order, not A to Z
  --seed N                 0 to 18446744073709551615: the same seed, the
                           same puzzle (default: GRIDGEN_SEED, else the clock)

)";

const char *const PRINT_HELP_HEAD =
    R"(Usage: gridgen print FILE.puz [options] [-o FILE]...

Writes the outputs of a saved puzzle file, loaded as the menus load it.
The filler letters are drawn afresh, as on every load.  Without -o it
writes STEM.pdf here (STEM: the puzzle file's name), never over a file that
is there: then STEM-2.pdf, STEM-3.pdf, ...

Puzzle:
  --seed N                 the seed of the filler letters, 0 to
                           18446744073709551615

)";

// The outputs of make and print, around the line of the printer.
const char *const OUTPUTS_HELP =
    R"(Outputs:
  -o, --output FILE        one output; give -o again for each other.  By
                           its extension: .pdf worksheet, .puz puzzle file,
                           .txt or .asc text export, .prn printer bytes
)";
const char *const MAKE_PRINTER_HELP =
    R"(  --printer N              the printer of .prn: 0 standard ASCII (the
                           default; English only), 1 Epson FX, 2 IBM Pro
                           Printer II, 3 IBM Graphics Printer, 4 Epson LQ
)";
const char *const PRINT_PRINTER_HELP =
    R"(  --printer N              the printer of .prn (default: the file's): 0
                           standard ASCII (English only), 1 Epson FX, 2 IBM
                           Pro Printer II, 3 IBM Graphics Printer, 4 Epson LQ
)";
const char *const OUTPUTS_HELP_END =
    R"(  --letter-quality         letter quality (.prn, printers 1 to 3)
  --quiet                  do not name the files written

)";

// The sheet of make and print.
const char *const SHEET_HELP =
    R"(Sheet (.pdf):
  --paper a4|letter        default: GRIDGEN_PAPER, else the system's, else a4
  --large-print            large cells and a large word list
  --no-solution            leave the answer key out (.pdf, .prn)
  --key FILE.pdf           the answer key in a file of its own, not in the
                           sheet
  --key-only               the answer key alone
  --name-line | --no-name-line
                           a "Name ____ Date ____" line under the title (on)
  --no-instructions        leave out the line that tells the solver what to
                           do
  --lowercase              the grid and the list in small letters
)";

const char *const SHOW_HELP =
    R"(Usage: gridgen show FILE.puz [--solution]

Prints a saved puzzle's title, grid and word list on standard output.

  --solution               show where the words lie: in colour on a
                           terminal (unless NO_COLOR is set), else with + in
                           every cell no word uses
)";

const char *const BOOK_HELP =
    R"(Usage: gridgen book LIST... [options] [-o BOOK.pdf]
       gridgen book --random N --count K [options] [-o BOOK.pdf]

Makes a puzzle book, one PDF: a contents page, the puzzles numbered, and
the answer keys at the back.  One puzzle of each LIST file, or K puzzles
of N random words.  Without -o it writes book.pdf here (or the title's
name), never over a file that is there: then book-2.pdf, ...

Words:
  LIST...                  word lists, one puzzle each (- for standard
                           input, once)
  --random N               draw N words (1 to 200) for each puzzle
  --count K                with --random: K puzzles (1 to 1000)
  --variants K             K different puzzles (1 to 26) of each list,
                           labelled 1A, 1B, ...; a book holds at most 1000
                           puzzles, variants included
  --word-size SIZE         of drawn words: small, big, any (the default)
  --charset SET            english (the default), french, spanish, german,
                           italian
  --spell LANG             warn of words that LANG's dictionary lacks

Puzzle:
  --title TEXT             every puzzle's title, at most 60 characters
  --child | --adult        a child's puzzles or an adult's (the default)
  --no-sort                list the words in their own order, not A to Z
  --seed N                 puzzle n (from 0, variants included) is made
                           with seed N + n, as make makes it

Output:
  -o, --output BOOK.pdf    the book
  --quiet                  do not name the file written

Sheet:
  --paper a4|letter        default: GRIDGEN_PAPER, else the system's, else a4
  --large-print            large cells and a large word list
  --no-solution            leave the answer keys out
  --name-line | --no-name-line
                           a "Name ____ Date ____" line under each title (off)
  --no-instructions        leave out the line that tells the solver what to
                           do
  --lowercase              the grids and the lists in small letters
)";

} // namespace

std::string cli_help_page(const std::string &command)
{
    if (command == "make")
        return std::string(MAKE_HELP_HEAD) + OUTPUTS_HELP + MAKE_PRINTER_HELP + OUTPUTS_HELP_END +
               SHEET_HELP;
    if (command == "print")
        return std::string(PRINT_HELP_HEAD) + OUTPUTS_HELP + PRINT_PRINTER_HELP + OUTPUTS_HELP_END +
               SHEET_HELP;
    if (command == "show")
        return SHOW_HELP;
    if (command == "book")
        return BOOK_HELP;
    return MAIN_HELP;
}
