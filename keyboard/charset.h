// The foreign letters of the character sets, as typed on today's keyboards.
#pragma once

#include <string>

// The code page 437 byte that character set char_set (1 English ..
// 5 Italian) stores for the letter c, typed in either case; -1 when the
// set does not hold it.
int charset_byte(int char_set, char32_t c);
// The first foreign character set (2..5) that holds c; 0 when none does.
int charset_holding(char32_t c);
// The plain letters a Latin letter is written with, in its own case: "e"
// for é, "E" for È, "ss" for ß, "AE" for Æ, "oe" for œ; an ASCII letter or
// digit as itself; "" for any other character.
std::string charset_base(char32_t c);
// What character set char_set (1..5) stores for the typed character c,
// as code page 437 bytes: a capital, a digit, the blank or the hyphen as
// typed (small letters made capitals), a letter the set holds as the
// set's letter, and a letter it lacks folded to the capitals of its base
// letters (â -> A, ß -> SS, œ -> OE; under English every accent folds).
// "" for what no word can hold.
std::string charset_typed(int char_set, char32_t c);
// The capital of a Latin letter (Latin-1 and Latin Extended-A); c when it
// has none.
char32_t charset_upper(char32_t c);
