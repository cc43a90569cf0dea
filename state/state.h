// The one puzzle of gridgen and everything the subsystems share about it.
//
// The faithful subsystems read and write these variables in place; no
// function of theirs receives the puzzle as an argument.  Tables are
// indexed from 1; element 0 is not data (trimming shifts into it).  Texts
// are NUL-terminated code page 437 byte strings.  Integers are 16 bits wide
// unless noted.
//
// The variables live in namespace state.  A faithful file opens it with
// one line, "using namespace state;"; new code names what it reads
// (state::hr), and takes a Puzzle (engine/puzzle.h) where it can, so that
// a local named like a global never stands in for it unseen.
#pragma once

#include <cstdint>
#include <cstdio>

#include "state/limits.h"

namespace state
{

// ---------------------------------------------------------------- engine

// Word lists: wd as shown (capitals, inner blanks and hyphens kept), w as
// placed (blanks and hyphens removed).  While a list is typed or edited,
// i is one past the last word; after remake and after a load, the count.
extern char wd[WORD_ROWS][TEXT_LEN];
extern char w[WORD_ROWS][TEXT_LEN];
extern i16 i;

extern char nam[TEXT_LEN]; // puzzle title, at most 60 characters
extern i16 len_title;      // length of nam, taken at each printout

// Grid of hr columns and vt rows, addressed [column][row].
extern i16 hr;                             // 1..25 after sizing
extern i16 vt;                             // 1..99 after sizing
extern unsigned char plot[GRID_X][GRID_Y]; // letter byte, 0 = empty cell
extern i16 ends[GRID_X][GRID_Y];           // first/last letter marks
extern i16 sides[GRID_X][GRID_Y];          // inner letter marks
extern char pln[GRID_Y][TEXT_LEN];         // puzzle lines 1..vt
// Solution matrix: line k at (k - 1) * MAT_WIDTH holds row k with its
// strokes.  Intermediate matrix: the strokes printed above row k.
extern char *sln;
extern char *uln;

// Placement working variables (written by remake and its helpers).
extern i16 j;       // word being placed; also the loop counter of the draw
extern i16 l;       // length of word j of w
extern i16 count;   // letters of all words of w
extern i16 max;     // longest word of w
extern i16 max1;    // longest word of wd, blanks included
extern i16 l2;      // length of the current word of wd
extern i16 dirs;    // 2 in child mode, 4 in adult mode
extern i16 d1;      // rotating first direction, 1..dirs
extern i16 d;       // direction being tried, 1..dirs
extern i16 dird[5]; // per direction 1..4: used in this remake
extern i16 dir;     // direction code of the attempt, 0..3
extern i16 ch;      // 1 or 2: adult alternation of reversed words
extern i16 sw;      // attempts in the current pass
extern i16 no;      // last fit test: 1 failed, 0 fits
extern i16 ct;      // passes since the last growth
extern i16 cn;      // fit tests for the current word
extern i16 expand;  // growths of the grid in this remake
extern i16 v;       // loop counter

// Beyond the two faithful kinds of puzzle: a puzzle of the second
// placement routine, or of a puzzle document, may have a shape and a
// hidden message (engine/puzzle.cpp carries them to and from a Puzzle).
// remake makes neither, and clears them.
extern i16 masked;                             // 1: only the cells of in_shape are the puzzle's
extern unsigned char in_shape[GRID_X][GRID_Y]; // with masked: 1 a cell of the shape, 0 none
// The shape REGENERATE places into: the cells as loaded or made, before a
// message took spare cells out, so that regenerating does not wear the
// shape away.  1 a cell, 0 none.
extern unsigned char made_shape[GRID_X][GRID_Y];
extern char hidden_msg[MESSAGE_LEN]; // what the leftover letters spell; "" none
extern char puz_theme[TEXT_LEN];     // the theme the words were drawn from; "" none
extern std::uint64_t puz_seed;       // 64 bits: the seed it was made with; 0 unknown
// Word k of wd's place as the routine or the document gave it: column,
// row, step across, step down; column 0 when unknown.  Taken only where
// the grid's letters and marks agree with it.
extern i16 word_at[WORD_ROWS][4];

// ---------------------------------------------------------------- settings

extern i16 difficulty;     // 0 child, 1 adult
extern i16 char_set;       // 1 English, 2 French, 3 Spanish, 4 German, 5 Italian
extern i16 printer;        // 0 ASCII, 1 Epson FX, 2 IBM Pro II, 3 IBM Graphics, 4 Epson LQ
extern i16 quality;        // 0 draft, 1 letter quality
extern i16 sort_flag;      // 1: the printed word list is alphabetical
extern i16 auto_list_flag; // 0 typed; 1 small, 2 big, 3 unrestricted words drawn
extern i16 spell_dic;      // 0 none; 1..5 in the order of the character sets
extern i16 mouse_state;    // 1 when the user chose to use the mouse
extern i16 maxletters;     // record length of the dictionary, 7
extern char dicdir[14];    // dictionary directory, "zbdic.fd/"

// The printed sheet, kept in the defaults file (a puzzle file has none of
// it); the environment (GRIDGEN_PAPER, GRIDGEN_SHEET, GRIDGEN_PRINTER)
// goes before it.
extern i16 sheet_paper;                 // 0 the system's, 1 A4, 2 Letter
extern i16 sheet_large;                 // 1: the large-print form
extern i16 sheet_key;                   // answer key: 0 with the sheet, 1 own file, 2 none
extern char sheet_dest[SHEET_DEST_LEN]; // "" a PDF here; lp, lp:QUEUE, dotmatrix:P, raw:P
extern i16 sheet_name_line;             // 1: a Name and Date line under the title
extern i16 sheet_lower;                 // 1: the grid and the list in small letters

// ---------------------------------------------------------------- status

extern i16 prev;         // a puzzle is in memory
extern i16 saved;        // nothing would be lost by quitting
extern i16 change;       // the list was changed in editing: remake it
extern i16 create_flag;  // a list is typed or edited: arrows scroll it
extern i16 edit_flag;    // a word is edited: arrows scroll the list too
extern i16 ed_list_flag; // the word editor runs for the list editor
extern i16 sol_flag;     // the solution is printed with this copy
extern i16 list_kept;    // with prev 0: the list of a stopped remake, for editing

// ---------------------------------------------------------------- files

extern FILE *fp;                      // the shared stream: printer or file
extern i16 tbpuz;                     // left margin of puzzle and solution lines
extern char flname[FLNAME_LEN];       // puzzle file name without extension, as typed or picked
extern char asc_name[FLNAME_LEN + 4]; // flname + ".asc"

// ---------------------------------------------------------------- keyboard

extern char menu[MENU_LINES][MENU_WIDTH]; // line 0 title, 1.. items
extern char blank[76];                    // 75 blanks, to wipe a row
extern i16 st;                            // first word in the list window
extern i16 z;                             // last word in the list window
extern i16 mouseh, mousev, button;        // last mouse column, row, left button
extern i16 mouse_flag;                    // the mouse changed during a wait
extern i16 old_index;                     // mouse row at the previous event

} // namespace state

// ---------------------------------------------------------------- lifecycle

// Allocates sln and uln zero-filled; false when memory runs out.
bool state_alloc_matrices();
void state_free_matrices();
// Puts every variable back to its start-up value: zero, except blank (75
// blanks), old_index 100 and the defaults start-up sets (char_set 1,
// sort_flag 1, difficulty 1, saved 1, maxletters 7, dicdir, the sheet's
// name line 1); clears the matrices when they are allocated.
void state_reset();
// Puts the printed sheet's settings back to their start-up values: the
// system's paper, the standard form, the key with the sheet, capitals, a
// name line, a PDF here.
void state_reset_sheet();
// The start of line k (1-based) of a matrix.
inline char *mat_line(char *m, int k) { return m + (k - 1) * MAT_WIDTH; }
