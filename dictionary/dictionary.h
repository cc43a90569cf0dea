// The coded dictionary, the automatic word list and the spell check.
#pragma once

#include <string>
#include <vector>

#include "platform/status.h"

// ---------------------------------------------------------------- dicfile.cpp

// The program's key; its first maxletters bytes code the records.
extern const char code[14];
void decode(const char *encrypt, const char *key, char *translate);
void encode(const char *message, const char *key, char *encrypt);

// ---------------------------------------------------------------- autolist.cpp

void make_list();
void find_words(int num_words);
// Draws num_words words as find_words does and gives them, as listed, in
// the order drawn.
std::vector<std::string> auto_words(int num_words);

// ---------------------------------------------------------------- thememenu.cpp

// theme_menu's answer for the dictionary's words.
constexpr int THEME_ANY_WORDS = -1;
// Asks which words the automatic list takes: ANY WORDS (THEME_ANY_WORDS:
// find_words draws them as ever), a curated theme from a menu of pages, or
// a typed topic looked up in WordNet.  For a theme it draws up to
// num_words different words into wd and w from slot 1 and returns how
// many; a puzzle without a name takes the theme's title.
int theme_menu(int num_words);
// A letter (0 for A .. 25 for Z) drawn with chances in proportion to
// records, the words of each letter's file, with one draw of the
// generator; -1 when every count is 0.
int autolist_draw_letter(const long (&records)[26]);

// ---------------------------------------------------------------- spell.cpp

// Not 0 when item passes the spell check of the dictionary spell_dic, or
// the user keeps it.  A suggestion the user chooses replaces its part of
// item in place (item stays within 65 characters).
int scan_check(char *item);

// A word a dictionary lacks, with its suggestions (code page 437 capitals).
struct SpellMiss {
    std::string word;
    std::vector<std::string> suggestions;
};
// Checks every word of item in the dictionary lang (1..5, as spell_dic)
// without a dialogue: misses gets the words it lacks.  Fails only when the
// dictionary cannot be loaded.
Status spell_unknown(const char *item, int lang, std::vector<SpellMiss> &misses);
