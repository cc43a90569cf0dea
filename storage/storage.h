// Puzzle files and the disk storage menu.
#pragma once

#include <cstddef>
#include <string>

#include "platform/status.h"
#include "state/state.h"

// ---------------------------------------------------------------- puzfile.cpp

void save_puzzle();
void load_puzzle();

// A puzzle file as read, before it replaces the puzzle in memory.
struct PuzFile {
    char nam[TEXT_LEN];
    // printer, char_set, auto_list_flag, spell_dic, difficulty, sort_flag,
    // mouse_state, quality: the first nsettings of them were in the file.
    i16 settings[8];
    int nsettings;
    int old_puz; // 1: the layout without settings, 201 pairs, 26 columns
    i16 i, hr, vt;
    int words_read; // entries 1..words_read of w and wd were in the file
    char w[WORD_ROWS][TEXT_LEN];
    char wd[WORD_ROWS][TEXT_LEN];
    unsigned char plot[GRID_X][GRID_Y];
    i16 ends[GRID_X][GRID_Y];
    i16 sides[GRID_X][GRID_Y];
};

// Reads the size bytes of a puzzle file at data into out.  Fails when the
// file is damaged or beyond the limits of the puzzle state, saying what is
// wrong.  Touches nothing else.
Status puzfile_parse(const char *data, std::size_t size, PuzFile &out);
// Makes a parsed file the puzzle in memory (grid, words, title, settings,
// max1), without assembling it.
void puzfile_commit(const PuzFile &f);
// Writes the puzzle in memory to fp in the puzzle file layout; false when
// the stream reports an error.
bool puzfile_write();
// Replaces name whole (files_replace): fp holds the new file while write
// runs.  On failure the old file named name is untouched.
Status puzfile_save_as(const char *name, bool (*write)());

// ---------------------------------------------------------------- textexport.cpp

// Writes the puzzle in memory (prev 1) to the text file name, through a
// temporary file as puzzles are saved: the puzzle page, the word list and
// the solution, in UTF-8 with LF line ends.
Status export_text(const char *name);
// The same text in memory, for a caller that writes it itself.
Status export_text_render(std::string &text);
// Printer pages (code page 437, CR LF) as such text.
std::string export_text_utf8(const std::string &pages);

// ---------------------------------------------------------------- diskmenu.cpp

void disk_storage();
// Reads a file name of up to 8 letters into flname; returns the key that
// ended the entry: Enter, '/' (cancelled, flname as before) or the 8th letter.
// Enter before the first letter is refused: the entry goes on.
int enter_filename(const char *x);
