// String helpers on NUL-terminated byte strings, positions from 1.
#pragma once

#include <cstdio>

// The first position characters; empty when position <= 0 or when it is
// the whole length or more.  sub_str may be source_str.
void left(const char *source_str, int position, char *sub_str);
// The last position characters, empty in the same cases as left.
void right(const char *source_str, int position, char *sub_str);
// chars characters from 1-based position on; no checking.
void mid(const char *str, int position, int chars, char *substr);
// The 1-based position of target in dest at or after start; 0 when none.
int instr(int start, const char *dest, const char *target);
// Writes spaces blanks to out (none when spaces is below 1).
void tab(std::FILE *out, int spaces);
// Removes every blank and hyphen: the placement form of a word.
void strip_spaces(char *word);
