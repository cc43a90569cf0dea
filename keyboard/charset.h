// The foreign letters of the character sets, as typed on today's keyboards.
#pragma once

#include <string>

// The code page 437 byte that character set set (1 English .. 5 Italian)
// stores for the letter c, typed in either case; -1 when the set does not
// hold it.
int charset_byte(int set, char32_t c);
// The first foreign character set (2..5) that holds c; 0 when none does.
int charset_holding(char32_t c);

// The names of a character set, which are also those of the language of
// its spell-check dictionary and of its obscenity list.
struct CharsetNames {
    const char *option;   // as the command line takes it: "english"
    const char *name;     // as messages name it: "English"
    const char *caps;     // as the menus show it: "ENGLISH"
    const char *hunspell; // the spell-check dictionary's base name: "en_US"
    const char *lang;     // ISO 639-1: "en"
};
constexpr int CHARSET_COUNT = 5;
// The names of set 1 English .. 5 Italian; English's for any other value.
const CharsetNames &charset_names(int set);
// The plain letters a Latin letter is written with, in its own case: "e"
// for é, "E" for È, "ss" for ß, "AE" for Æ, "oe" for œ; an ASCII letter or
// digit as itself; "" for any other character.
std::string charset_base(char32_t c);
// What character set set (1..5) stores for the typed character c,
// as code page 437 bytes: a capital, a digit, the blank or the hyphen as
// typed (small letters made capitals), a letter the set holds as the
// set's letter, and a letter it lacks folded to the capitals of its base
// letters (â -> A, ß -> SS, œ -> OE; under English every accent folds).
// "" for what no word can hold.
std::string charset_typed(int set, char32_t c);
// The capital of a Latin letter (Latin-1 and Latin Extended-A); c when it
// has none.
char32_t charset_upper(char32_t c);
