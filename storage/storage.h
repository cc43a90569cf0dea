// Puzzle files and the disk storage menu.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "platform/status.h"
#include "state/state.h"

// ---------------------------------------------------------------- puzfile.cpp

void save_puzzle();
void load_puzzle();

// A puzzle file as read, before it replaces the puzzle in memory: the
// puzzle (its filler not drawn yet: letters only in word cells) and what
// the file layout keeps beside it.
struct PuzFile {
    Puzzle puzzle;
    // printer, char_set, auto_list_flag, spell_dic, difficulty, sort_flag,
    // mouse_state, quality: the first nsettings of them were in the file.
    int nsettings = 0;
    bool old_layout = false; // the layout without settings: 201 pairs, 26 columns
    // Every pair of word lines as read, from word 1: the placement forms
    // in the order placement left them, and the words as listed.
    std::vector<std::string> w, wd;
};

// Reads the size bytes of a puzzle file at data into out.  Fails when the
// file is damaged or beyond the limits of the puzzle state, saying what is
// wrong.  Touches nothing else.
Status puzfile_parse(const char *data, std::size_t size, PuzFile &out);
// Makes a parsed file the puzzle in memory (grid, words, title, settings,
// max1), without assembling it.
void puzfile_commit(const PuzFile &f);
// Makes a parsed file the puzzle in memory as the disk menu loads it: the
// commit, then the assembly (trimming, the solution, the filler).
void puzfile_load(const PuzFile &f);
// Writes the puzzle in memory to out in the puzzle file layout; false when
// the stream reports an error.
bool puzfile_write(std::FILE *out);
// Replaces name whole (files_replace) with what write puts on the stream it
// is given.  On failure the old file named name is untouched.
Status puzfile_save_as(const char *name, const std::function<bool(std::FILE *)> &write);
// The same with bytes already made.
Status puzfile_save_bytes(const char *name, const std::string &bytes);

// ---------------------------------------------------------------- docfile.cpp

// The puzzle of a document's bytes as the menus can hold it; refused with
// the reason when the text is no puzzle document this program reads, or
// its grid is larger than the puzzle state's 25 columns and 99 rows.
Status docfile_parse(const std::string &bytes, Puzzle &out);
// Makes a parsed document the puzzle in memory exactly as it is (letters,
// filler, size, shape, message, places), the solution drawn; nothing is
// trimmed or filled again.
void docfile_load(const Puzzle &p);
// The puzzle in memory as a document.
Status docfile_render(std::string &json);
// The file a name typed to save means: as typed when it ends in .json;
// else with .json (in place of a .puz typed) for a puzzle that needs the
// document, or .puz added when missing.
std::string docfile_save_name(const std::string &typed, bool document);

// ---------------------------------------------------------------- textexport.cpp

// Writes the text export of p to the file name, through a temporary file
// as puzzles are saved: the puzzle page, the word list and the solution, in
// UTF-8 with LF line ends.
Status export_text(const char *name, const Puzzle &p);
// The same text in memory, for a caller that writes it itself.
Status export_text_render(const Puzzle &p, std::string &text);
// Printer pages (code page 437, CR LF) as such text.
std::string export_text_utf8(const std::string &pages);

// ---------------------------------------------------------------- diskmenu.cpp

void disk_storage();

// ---------------------------------------------------------------- filenames.cpp

// The characters of a typed file name, its extension left out.
constexpr std::size_t STORAGE_NAME_MAX = 64;

// A file of the current directory, as the lists show it.
struct StorageFile {
    std::string name; // with its extension
    long long mtime;  // last change, seconds since 1970
};
// The plain files of the current directory whose names end in ext, or in
// also when it is given (in any case), newest first.
std::vector<StorageFile> storage_files(const char *ext, const char *also = nullptr);
// True when name ends in ext (in any case).
bool storage_ends_with(const std::string &name, const char *ext);
// name with ext added when it does not end in it (in any case).
std::string storage_with_ext(const std::string &name, const char *ext);
// name without ext when it ends in it (in any case).
std::string storage_stem(const std::string &name, const char *ext);
// The file a typed name means: name with ext added when missing, when
// there is such a file; else the one file whose name matches it ignoring
// case (and accents), so that FARM.puz, as older versions saved it, loads
// by "farm".  With also, a name that ends in neither is looked for with
// each ending.  Fails when none or several match, saying so.
Status storage_resolve(const std::string &typed, const char *ext, std::string &file,
                       const char *also = nullptr);

// What a file-name entry asks for.
struct StorageAsk {
    const char *purpose; // "to save", "to load", ...
    const char *ext;     // ".puz"
    const char *kind;    // "puzzle", as the listing names the files
    bool pick;           // the listed files can be picked (load, delete)
    bool list;           // the files are listed
    // Another ending the files may have (".json"): listed too, and a name
    // typed without either ending is given back as typed, for the caller
    // to find (storage_resolve) or to end as the puzzle needs.
    const char *also = nullptr;
};
// Reads a file name as typed on Linux: case kept; letters, digits, blanks,
// "-", "_" and "." (not first), other letters by their base letters; up
// to 64 characters, ended by Enter.  With ask.pick the listed files (newest
// first) are picked by the arrows and Enter, by their number and Enter, or
// by a click.  Returns Enter, with file the name typed (ext added, unless
// ask.also) or picked and flname it without its ending; or '/' (cancelled,
// flname as before).
int enter_filename(const StorageAsk &ask, std::string &file);
// Asks "VERB FILE?" ("DELETE ", "REPLACE "), NO under the pointer; true
// for yes.
bool storage_ask_sure(const char *verb, const std::string &file);
// True when file may be written: there is none by that name, or the user
// said yes to replacing it.
bool storage_may_write(const std::string &file);
// Asks for a name (enter_filename) until the file it names may be written
// (storage_may_write), flname as before after each no.  named makes the
// file of what was typed (none: as typed).  False when cancelled.
bool storage_enter_to_write(const StorageAsk &ask, std::string &file,
                            const std::function<std::string(const std::string &)> &named = {});
