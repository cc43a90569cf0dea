// The foreign letters of the character sets, as typed on today's keyboards.
#pragma once

// The code page 437 byte that character set char_set (1 English ..
// 5 Italian) stores for the letter c, typed in either case; -1 when the
// set does not hold it.
int charset_byte(int char_set, char32_t c);
// The first foreign character set (2..5) that holds c; 0 when none does.
int charset_holding(char32_t c);
