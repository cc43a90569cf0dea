// The command line: make, print and show puzzles and make puzzle books
// without the menus, through the same engine and files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/place.h"
#include "engine/puzzle.h"
#include "platform/status.h"
#include "themes/themes.h"
#include "worksheet/worksheet.h"

namespace CLI
{
class Option;
}

// ---------------------------------------------------------------- cli.cpp

// Runs the command named by the arguments; the exit status: 0 done, 1 bad
// input, 2 a usage error.  Never touches the terminal's mode.
int cli_main(int argc, char **argv);
// One line on standard error under the program's name, with every byte
// that could act on the terminal shown as \xNN (status_shown): file names,
// arguments and the parser's messages come from outside.
void cli_say(const std::string &line);

// ---------------------------------------------------------------- cli_help.cpp

// The help page of a command ("" for the program's own): short usage, the
// options grouped, each with its values.
std::string cli_help_page(const std::string &command);

// ---------------------------------------------------------------- cli_words.cpp

// One word of a list, as the puzzle state holds its display form.
struct CliWord {
    std::string text; // code page 437 capitals, trailing blanks and hyphens gone
    int line = 0;     // where it stands in its file (0: not from a file)
};

struct CliList {
    std::string path;  // the file as named on the command line ("-": standard input)
    std::string name;  // the file as messages name it
    std::string title; // code page 437; empty when the file gives none
    std::vector<CliWord> words;
    // What the reader changed that the user should know of, one line each
    // ("NAME: note: ..."): a file read as Windows-1252, quotes left out,
    // letters the set lacks folded to their base letters.
    std::vector<std::string> notes;
    int folded = 0; // words typed with folded letters
};

// The one reader of word files, for the command line and any menu that
// reads words from a file.  Reads a word list from the text data (UTF-8,
// else Windows-1252 when that decodes it) under the rules of a typed word
// for character set set (1..5): lines end in LF, CR LF or CR; blanks and
// tabs at both ends are dropped and a tab inside is a blank; a line with
// commas or semicolons holds several words; apostrophes and quotes are
// left out; an accent after its letter is composed with it.  On failure
// why holds one line "NAME:LINE: reason" for each of the first 20 faults,
// and a count of the rest, joined by newlines.
Status cli_parse_list(const std::string &name, const std::string &data, int set, CliList &out);
// Reads the file path ("-": standard input) and parses it as above.
Status cli_read_list(const std::string &path, int set, CliList &out);
// The title a theme gives a puzzle, in code page 437: its name in title
// case, as the menus give it.
Status cli_theme_title(const Theme &theme, int set, std::string &out);
// A title typed on the command line or given in a file, in code page 437.
Status cli_title(const std::string &utf8, int set, std::string &out);
// A hidden message typed on the command line, in code page 437 capitals:
// what a title holds, and the marks ' . , ! ? (a curly apostrophe is a
// plain one).
Status cli_message(const std::string &utf8, int set, std::string &out);
// A file's last name without its extension; empty for standard input.
std::string cli_stem_of_path(const std::string &path);
// The title a file's name gives: its base name without the extension, with
// what a title cannot hold turned into blanks; empty for standard input.
std::string cli_title_from_name(const std::string &path, int set);
// Code page 437 text as UTF-8, for messages and standard output.
std::string cli_utf8(const std::string &cp437);

// ---------------------------------------------------------------- cli_make.cpp

// How the words of a new puzzle are placed: by the faithful remake, as
// the menus place them, or, when any option of shape, size, directions or
// message is given, by place_make with those options.
struct CliPlace {
    bool used = false;
    PlaceOptions options;
};

// Makes the puzzle of list with the seed, as word entry and the menus'
// remake make it (or as place says); a faithful puzzle is left in memory.
Status cli_make_from_list(const CliList &list, const std::string &title,
                          const PuzzleSettings &settings, std::uint64_t seed, Puzzle &out,
                          const CliPlace &place = {});
// Draws words_wanted words of the word size (1 small, 2 big, 3 any) from
// the dictionary and makes the puzzle, as the automatic word list does,
// the size kept as its settings' auto_list_flag.  words gets the drawn
// words in the order drawn.
Status cli_make_random(int words_wanted, int word_size, const std::string &title,
                       const PuzzleSettings &settings, std::uint64_t seed, CliList &words,
                       Puzzle &out, const CliPlace &place = {});
// Draws words_wanted words of a theme (the child's list when the settings
// say child, else the adult's; of the word size, 1 small, 2 big, 3 any)
// with the seed and makes the puzzle of them, its theme set.  words gets
// the drawn words in the order drawn.  Fails, saying how many there are,
// when the theme has fewer.
Status cli_make_theme(const Theme &theme, int words_wanted, int word_size, const std::string &title,
                      const PuzzleSettings &settings, std::uint64_t seed, CliList &words,
                      Puzzle &out, const CliPlace &place = {});
// The words of list as the puzzle shows them, in its order.
std::vector<std::string> cli_shown_words(const CliList &list);
// The words of shown placed as place says, from the generator as it
// stands.
Status cli_make_words(const std::vector<std::string> &shown, const std::string &title,
                      const PuzzleSettings &settings, const CliPlace &place, Puzzle &out);
// A warning for a puzzle just made whose words cross to spell a listed
// word again or a rude word, which its placement rounds could not avoid;
// empty for a clean one.
std::string cli_stray_readings(const CliPlace &place);
// Loads a puzzle file as the disk menu loads it and assembles it with the
// seed, or a puzzle document (.json, or any file that starts with "{")
// as it was saved; a puzzle file is left in memory.  document says which
// it was.
Status cli_load(const std::string &path, std::uint64_t seed, Puzzle &out, bool *document = nullptr);
// Reads a plain file whole without waiting on a pipe or a device; "-" is
// standard input.
Status cli_read_file(const std::string &path, std::string &data);

// ---------------------------------------------------------------- cli_output.cpp

enum class CliKind { PDF, PUZ, TXT, PRN, JSON, HTML };

// What the outputs are made with beyond the puzzle itself.
struct CliPrint {
    bool sheet = true;    // the puzzle and its word list (false: the key alone)
    bool solution = true; // the answer key
    bool large = false;
    WorksheetPaper paper = WorksheetPaper::A4;
    bool name_line = true;    // "Name ______ Date ______" under the title
    bool instructions = true; // the line that tells the solver what to do
    bool lowercase = false;   // the grid and the list in small letters
};

// What the options of the outputs give.
struct CliOutputArgs {
    std::vector<std::string> outputs; // -o, each one file
    bool no_solution = false;
    WorksheetPaper paper = WorksheetPaper::A4;
    bool large_print = false;
    int printer = 0;
    bool letter_quality = false;
    bool quiet = false;
    std::string key; // the answer key's own file
    bool key_only = false;
    bool name_line = false, no_name_line = false;
    bool no_instructions = false;
    bool lowercase = false;
    CLI::Option *paper_given = nullptr, *printer_given = nullptr;
};

// One output: its name, kind and what of the puzzle it holds.
struct CliOutput {
    std::string path;
    CliKind kind = CliKind::PDF;
    CliPrint print;
    bool fresh = false; // the default name
};

// The print options of the arguments (the paper comes with the outputs).
// The name line is on unless names_by_default is false (books) or
// --no-name-line is given.
CliPrint cli_print_of(const CliOutputArgs &a, bool names_by_default);
// The outputs asked for: every -o, then the key's own file, each with what
// of the puzzle it holds (with a key of its own, the other PDFs hold
// none).  A usage fault when a name asks for no kind, names a file twice,
// or is one of the inputs.
Status cli_outputs_of(const CliOutputArgs &a, const CliPrint &print,
                      const std::vector<std::string> &inputs, std::vector<CliOutput> &outputs);
// Without -o, puts the default output first: STEM.pdf, or the first of
// STEM-2.pdf, ... that is free, never written over a file.
void cli_add_default(const CliOutputArgs &a, const CliPrint &print, const std::string &stem,
                     std::vector<CliOutput> &outputs);
// The worksheet options of a print: one copy on the paper and in the form
// asked for.
WorksheetOptions cli_sheet_options(const CliPrint &print);
// The kind an output file name asks for by its extension (.txt and .asc
// are both the text export).
Status cli_kind(const std::string &path, CliKind &kind);

// One file to write, its bytes, and what it holds as the message that
// names it says ("2 pages, puzzle and key").
struct CliFile {
    std::string path;
    std::string bytes;
    std::string what;
    bool fresh = false; // a default name: never written over an existing file
};
// Whether the puzzle state, and so the puzzle file and the printer bytes
// (kind PUZ or PRN), can hold p as it is: no shape, no message, at most 25
// x 99, and for a puzzle file a word's letter on every edge (a loaded
// file is trimmed to its words).  Other kinds always can.
Status cli_fits_state(CliKind kind, const Puzzle &p);
// Makes p, a puzzle not made by the faithful remake nor loaded from a
// puzzle file, the puzzle in memory with its solution drawn, for the
// writers of the puzzle file and the printer bytes.
void cli_to_state(const Puzzle &p);
// The bytes of one output of p, the puzzle in memory: the worksheet and the
// text export are drawn from p, the puzzle file and the printer bytes by
// the writers the menus use, from the puzzle state.
Status cli_render(CliKind kind, const CliPrint &print, const Puzzle &p, CliFile &file);
// Writes every file or none: each goes to a temporary file beside its
// target first, and only when all are complete are they renamed over
// their targets.  A fresh file takes the first of STEM.pdf, STEM-2.pdf, ...
// that is free when it is written; its path says which.
Status cli_write_all(std::vector<CliFile> &files);
// Writes the puzzle book, its puzzles added, straight into a temporary file
// beside path, page by page, renamed over path when complete (the first
// free name when fresh); what gets what it holds.
Status cli_write_book(std::string &path, bool fresh, const WorksheetBook &book,
                      const WorksheetOptions &options, std::string &what);
// Whether path can be written: its directory exists and takes new files,
// and what is there by that name is a plain file the user may write.
Status cli_check_output(const std::string &path);
// The name a default output would take now: STEM.pdf, else STEM-2.pdf,
// STEM-3.pdf, ...: the first that does not exist and is none of named.
std::string cli_fresh_name(const std::string &stem, const std::vector<std::string> &named);
// True when a and b name the same file: the same device and inode, or,
// for a name that does not exist yet, the same directory and last name.
bool cli_same_file(const std::string &a, const std::string &b);

// ---------------------------------------------------------------- cli_show.cpp

// A puzzle as text: the title, the grid and the word list.  With solution
// the words' letters are shown alone ("+" elsewhere), or with colour
// highlighted among the filler.
void cli_show(std::FILE *out, const Puzzle &p, bool solution, bool colour);
