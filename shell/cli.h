// The command line: make, print and show puzzles and make puzzle books
// without the menus, through the same engine and files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "platform/status.h"
#include "worksheet/worksheet.h"

// ---------------------------------------------------------------- cli.cpp

// Runs the command named by the arguments; the exit status: 0 done, 1 bad
// input, 2 a usage error.  Never touches the terminal's mode.
int cli_main(int argc, char **argv);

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
};

// Reads a word list from the UTF-8 text data under the rules of a typed
// word for character set set (1..5).  On failure why holds one line
// "NAME:LINE: reason" for each fault, joined by newlines.
Status cli_parse_list(const std::string &name, const std::string &data, int set, CliList &out);
// Reads the file path ("-": standard input) and parses it as above.
Status cli_read_list(const std::string &path, int set, CliList &out);
// A title typed on the command line or given in a file, in code page 437.
Status cli_title(const std::string &utf8, int set, std::string &out);
// The title a file's name gives: its base name without the extension, with
// what a title cannot hold turned into blanks; empty for standard input.
std::string cli_title_from_name(const std::string &path, int set);
// Code page 437 text as UTF-8, for messages and standard output.
std::string cli_utf8(const std::string &cp437);

// ---------------------------------------------------------------- cli_make.cpp

// Makes the puzzle of list with the seed, as word entry and the menus'
// remake make it; it is left in memory and given in out.
Status cli_make_from_list(const CliList &list, const std::string &title,
                          const PuzzleSettings &settings, std::uint64_t seed, Puzzle &out);
// Draws words_wanted words of the word size of settings.auto_list_flag (1
// small, 2 big, 3 any) from the dictionary and makes the puzzle, as the
// automatic word list does.  words gets the drawn words in the order drawn.
Status cli_make_random(int words_wanted, const std::string &title, const PuzzleSettings &settings,
                       std::uint64_t seed, CliList &words, Puzzle &out);
// Loads a puzzle file as the disk menu loads it and assembles it with the
// seed; it is left in memory and given in out.
Status cli_load(const std::string &path, std::uint64_t seed, Puzzle &out);
// Reads a plain file whole without waiting on a pipe or a device; "-" is
// standard input.
Status cli_read_file(const std::string &path, std::string &data);

// ---------------------------------------------------------------- cli_output.cpp

enum class CliKind { PDF, PUZ, TXT, PRN };

// What the outputs are made with beyond the puzzle itself.
struct CliPrint {
    bool solution = true;
    bool large = false;
    WorksheetPaper paper = WorksheetPaper::A4;
};

// The worksheet options of a print: one copy on the paper and in the form
// asked for.
WorksheetOptions cli_sheet_options(const CliPrint &print);
// The kind an output file name asks for by its extension.
Status cli_kind(const std::string &path, CliKind &kind);
// The bytes of one output of p, the puzzle in memory: the worksheet and the
// text export are drawn from p, the puzzle file and the printer bytes by
// the writers the menus use, from the puzzle state.
Status cli_render(CliKind kind, const CliPrint &print, const Puzzle &p, std::string &bytes);
// The bytes of a puzzle book of the entries.
Status cli_render_book(const std::vector<WorksheetBookEntry> &entries,
                       const WorksheetOptions &options, std::string &bytes);
// One file to write and its bytes.
struct CliFile {
    std::string path;
    std::string bytes;
};
// Writes every file or none: each goes to a temporary file beside its
// target first, and only when all are complete are they renamed over
// their targets.
Status cli_write_all(const std::vector<CliFile> &files);

// ---------------------------------------------------------------- cli_show.cpp

// A puzzle as text: the title, the grid and the word list.  With solution
// the words' letters are shown alone ("+" elsewhere), or with colour
// highlighted among the filler.
void cli_show(std::FILE *out, const Puzzle &p, bool solution, bool colour);
