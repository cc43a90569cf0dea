// The foreign letters of the character sets, as typed on today's keyboards.
#pragma once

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
