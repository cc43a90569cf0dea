// The coded dictionary, the automatic word list and the spell check.
#pragma once

// ---------------------------------------------------------------- dicfile.cpp

// The program's key; its first maxletters bytes code the records.
extern const char code[14];
void decode(const char *encrypt, const char *key, char *translate);
void encode(const char *message, const char *key, char *encrypt);

// ---------------------------------------------------------------- autolist.cpp

void make_list();
void find_words(int num_words);

// ---------------------------------------------------------------- spell.cpp

// Not 0 when item passes the spell check of the dictionary spell_dic, or
// the user keeps it.  A suggestion the user chooses replaces its part of
// item in place (item stays within 65 characters).
int scan_check(char *item);
