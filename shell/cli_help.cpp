// The help pages of the command line, written as the manual page puts
// them: a short usage, the options grouped, each with its values.
#include <string>

#include "shell/cli.h"

namespace
{

// Holds the help texts as raw string literals and hands out the page for a command name. A page
// that stands alone is one literal; the pages of make and print are joined from blocks, so what
// the two commands share is written once and only the parts that differ are kept apart. The blocks
// are joined with nothing between them, so the blank line at the end of a block is what parts it
// from the next group. Nothing here keeps state: cli_help_page compares the name, builds a new
// string and returns it.
const char *const MAIN_HELP =
    R"(Usage: gridgen                      the full-screen program
       gridgen make WORDFILE [options] [-o FILE]...
       gridgen make --random N [options] [-o FILE]...
       gridgen make --theme NAME [--random N] [options] [-o FILE]...
       gridgen print FILE.puz|FILE.json [options] [-o FILE]...
       gridgen show FILE.puz|FILE.json [--solution]
       gridgen book LIST... [options] [-o BOOK.pdf]
       gridgen book --random N --count K [options] [-o BOOK.pdf]
       gridgen book --theme A --theme B... [--count K] [options] [-o BOOK.pdf]
       gridgen themes [NAME]
       gridgen COMMAND --help | --version

Makes word-search puzzles, their answer keys and puzzle books.

Commands:
  make    make one puzzle from a word list or from random words
  print   write the outputs of a saved puzzle file
  show    print a saved puzzle's grid and word list on the terminal
  book    make a puzzle book: one PDF, the keys at the back (or one web page)
  themes  list the themes words can be drawn from, or one theme's words

Run 'gridgen COMMAND --help' for the options of a command.
Exit status: 0 done, 1 bad input (nothing is written), 2 wrong usage.
See gridgen(6) for word files and examples.
)";

// The top of make's page only: the shape, output and sheet groups come from the blocks joined
// after it. The text is a raw literal, so its line breaks and its column of spaces reach the
// reader just as typed, and a new option has to be lined up by hand. The top value of --seed is 2
// to the power 64 less 1, the largest a std::uint64_t holds, which is the type the makers take
// their seed in. The blank line at the end keeps "Shape" from running on from the puzzle options.
const char *const MAKE_HELP_HEAD =
    R"(Usage: gridgen make WORDFILE [options] [-o FILE]...
       gridgen make --random N [options] [-o FILE]...
       gridgen make --theme NAME [--random N] [options] [-o FILE]...

Makes one puzzle and writes it to each -o FILE.  Without -o it writes
STEM.pdf here (STEM: the word file's name, else the title's), never over a
file that is there: then STEM-2.pdf, STEM-3.pdf, ...

Words:
  WORDFILE, --words FILE   the word list, one word a line or several split
                           by commas (- for standard input)
  --random N               draw N words (1 to 200) from the dictionary, or
                           from the theme
  --theme NAME             draw the words from a theme: one of 'gridgen
                           themes', or any noun ("dinosaur"); 15 words
                           unless --random says, the title the theme's
  --word-size SIZE         of drawn words: small (3 to 5 letters), big (6 or
                           7; of a theme, 6 or more), any (the default)
  --charset SET            the letters words may hold besides A to Z:
                           english (the default), french, spanish, german,
                           italian
  --spell LANG             warn of words that LANG's dictionary lacks (the
                           names of --charset)

Puzzle:
  --title TEXT             at most 60 characters (default: the file's title
                           line, else its name, else WORD SEARCH)
  --child | --adult        across and down, never crossing; or also both
                           diagonals, backwards and crossing (the default);
                           a theme's words for a child or an adult
  --no-sort                list the words in their own order, not A to Z
  --seed N                 0 to 18446744073709551615: the same seed, the
                           same puzzle (default: GRIDGEN_SEED, else the clock)

)";

// The placement options of make and book.
const char *const PLACE_HELP =
    R"(Shape (any of these places the words anew, not as the menus do):
  --directions LIST        the ways words run, by name or level, commas
                           between: across, down, down-right (or
                           diagonal-down), up-right (or diagonal-up), back,
                           up, up-left, down-left; 1 across and down, 2 and
                           the diagonals, 3 and all backwards (default: 1
                           for --child, else 3)
  --no-crossing            no two words share a letter
  --size WxH               the grid's columns and rows, 1 to 60 each (a .puz
                           or .prn holds at most 25 columns)
  --shape NAME             the grid in a shape: square, circle, heart, star,
                           diamond, triangle, hexagon, octagon, cross, tree,
                           pumpkin, apple, fish, cat, house, moon, snowman,
                           egg, bell, butterfly, cloud
  --mask FILE              the grid in the shape of a picture: text of #
                           (in) and . (out), or a PNG (dark pixels in)
  --message TEXT           the letters no word uses spell TEXT, row by row
  A shaped grid or a message needs .json to be kept (not .puz or .prn).

)";

// The top of print's page. No shape group follows it, because a saved puzzle already has its words
// placed; the output block comes straight after, so the blank line at the end is needed here too.
// STEM has one source here, the puzzle file's name, where make can also fall back on the title.
const char *const PRINT_HELP_HEAD =
    R"(Usage: gridgen print FILE.puz|FILE.json [options] [-o FILE]...

Writes the outputs of a saved puzzle file, loaded as the menus load it, or
of a puzzle document (.json) as it was saved.  The filler letters follow
from the puzzle itself: a reprint is the same sheet.  Without -o it writes
STEM.pdf here (STEM: the puzzle file's name), never over a file that is
there: then STEM-2.pdf, STEM-3.pdf, ...

Puzzle:
  --seed N                 0 to 18446744073709551615 (kept for older
                           scripts: the filler no longer depends on it)

)";

// The outputs of make and print, around the line of the printer.
const char *const OUTPUTS_HELP =
    R"(Outputs:
  -o, --output FILE        one output; give -o again for each other.  By
                           its extension: .pdf worksheet, .puz puzzle file,
                           .json puzzle document (keeps everything), .html
                           web page to play, .txt or .asc text export, .prn
                           printer bytes
)";
// The middle of the "Outputs" group on make's page, kept apart because its default differs from
// print's: a new puzzle has no printer of its own, so make starts from 0. It goes between
// OUTPUTS_HELP and OUTPUTS_HELP_END, so it opens with the two-space indent of an option and ends
// with a single line break. A blank line at either end would split the group in two.
const char *const MAKE_PRINTER_HELP =
    R"(  --printer N              the printer of .prn: 0 standard ASCII (the
                           default; English only), 1 Epson FX, 2 IBM Pro
                           Printer II, 3 IBM Graphics Printer, 4 Epson LQ
)";
// The same option for print, where the default is the printer kept in the puzzle file. The numbers
// and names of the printers are written out in both blocks, so a change to the list has to be made
// in each, or the two pages will disagree.
const char *const PRINT_PRINTER_HELP =
    R"(  --printer N              the printer of .prn (default: the file's): 0
                           standard ASCII (English only), 1 Epson FX, 2 IBM
                           Pro Printer II, 3 IBM Graphics Printer, 4 Epson LQ
)";
// Closes the "Outputs" group. It has to come after one of the printer blocks, since "printers 1 to
// 3" points to the numbers listed there. The empty line at its end separates the group from "Sheet
// (.pdf)", which follows it on both pages.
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

// A whole page by itself: show writes to standard output and makes no files, so none of the output
// or sheet blocks belong on it. The "+" described here is the mark cli_show puts in the cells
// outside the words when it is not using colour, so the two have to change together.
const char *const SHOW_HELP =
    R"(Usage: gridgen show FILE.puz|FILE.json [--solution]

Prints a saved puzzle's title, grid and word list on standard output; of
a shaped grid only its cells, and of a hidden message the line that says
so (with --solution, the message).

  --solution               show where the words lie: in colour on a
                           terminal (unless NO_COLOR is set), else with + in
                           every cell no word uses
)";

// A whole page that shares no block with make, though many options look alike. The name line is
// off by default in a book and on for a single sheet, and there is no printer and no separate key
// file, so SHEET_HELP would be wrong here. The shape options are listed by name only, with their
// meaning left to make's page: an option added to PLACE_HELP needs its name added to that line.
// Two worked cases: with --seed 100 the fourth puzzle is n = 3 and gets seed 103; with --variants
// 26 the limit of 1000 allows 38 lists (988 puzzles), since 39 would need 1014.
const char *const BOOK_HELP =
    R"(Usage: gridgen book LIST... [options] [-o BOOK.pdf]
       gridgen book --random N --count K [options] [-o BOOK.pdf]
       gridgen book --theme A --theme B... [--count K] [options] [-o BOOK.pdf]
       gridgen book --themes all [--count K] [options] [-o BOOK.pdf]

Makes a puzzle book, one PDF: a contents page, the puzzles numbered, and
the answer keys at the back; or, as BOOK.html, one web page with a section
for each puzzle.  One puzzle of each LIST file, K puzzles of N random
words, or K puzzles of the themes in turn, each titled by its theme.
Without -o it writes book.pdf here (or the title's name), never over a
file that is there: then book-2.pdf, ...

Words:
  LIST...                  word lists, one puzzle each (- for standard
                           input, once)
  --random N               draw N words (1 to 200) for each puzzle
  --count K                K puzzles (1 to 1000) of random words or of the
                           themes in turn (default: one each theme)
  --theme NAME             a theme for the puzzles (give it again for
                           each other); 15 words each unless --random says
  --themes all             every curated theme in turn
  --variants K             K different puzzles (1 to 26) of each list,
                           labelled 1A, 1B, ..., all at one grid size (the
                           largest); a book holds at most 1000 puzzles,
                           variants included
  --word-size SIZE         of drawn words: small, big, any (the default)
  --charset SET            english (the default), french, spanish, german,
                           italian
  --spell LANG             warn of words that LANG's dictionary lacks

Puzzle:
  --title TEXT             every puzzle's title, at most 60 characters
                           (default: the list's, or the theme's)
  --child | --adult        a child's puzzles or an adult's (the default)
  --no-sort                list the words in their own order, not A to Z
  --seed N                 puzzle n (from 0, variants included) is made
                           with seed N + n, as make makes it

  --directions, --no-crossing, --size, --shape, --mask, --message
                           as for make (see gridgen make --help)

Output:
  -o, --output BOOK.pdf    the book (BOOK.html: a web page of it)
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

// The two counts this page speaks of are the limits a draw runs into: cli_make_theme fails when
// more words are asked for than the theme has for a child or for an adult, so the listing tells
// the user beforehand what --random can be.
const char *const THEMES_HELP =
    R"(Usage: gridgen themes [NAME]

Without NAME, lists the curated themes, each with the number of words a
child's puzzle and an adult's may draw.  With NAME (a theme, or any noun
WordNet knows: gridgen themes dinosaur), prints the theme's words: a
child's, those an adult's list adds, and the less common ones a looked-up
adult's list takes when it runs short.  Draw from one with make --theme
NAME or book --theme NAME.
)";

} // namespace

// Matches the name exactly, small letters included, and tests one command after another. The
// caller gets a string of its own. A name that matches nothing is not reported as a fault but gets
// the program's own page, so a caller that wants to refuse an unknown command has to check the
// name itself.
std::string cli_help_page(const std::string &command)
{
    // The order of the parts is the order on the page: words and puzzle, shape, outputs, sheet.
    // The first part is turned into a std::string because two plain character pointers cannot be
    // added; from there each + appends to that string.
    if (command == "make")
        return std::string(MAKE_HELP_HEAD) + PLACE_HELP + OUTPUTS_HELP + MAKE_PRINTER_HELP +
               OUTPUTS_HELP_END + SHEET_HELP;
    // The same frame as make without the shape group and with print's own printer block, which
    // must stay between the two output blocks.
    if (command == "print")
        return std::string(PRINT_HELP_HEAD) + OUTPUTS_HELP + PRINT_PRINTER_HELP + OUTPUTS_HELP_END +
               SHEET_HELP;
    if (command == "show")
        return SHOW_HELP;
    if (command == "book")
        return BOOK_HELP;
    if (command == "themes")
        return THEMES_HELP;
    // Reached for the empty name, which asks for the program's page, and for any name not tested
    // above. A new command needs its own test before this line, or its --help will show the
    // general page.
    return MAIN_HELP;
}
