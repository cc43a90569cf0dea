// Code page 437, the console's and the printer's character set.
#pragma once

#include <string>

char32_t cp437_to_unicode(unsigned char byte);
std::string cp437_to_utf8(unsigned char byte);
// Appends c to out as UTF-8.
void utf8_append(std::string &out, char32_t c);
// Decodes the UTF-8 character at text[pos] into c and moves pos past it.
// False for a malformed sequence (a stray or cut byte, an overlong form, a
// surrogate, a value beyond U+10FFFF): c is then U+FFFD and pos has moved
// on by one byte.
bool utf8_next(const std::string &text, std::size_t &pos, char32_t &c);
// The characters of UTF-8 text; each byte of a malformed sequence reads as
// U+FFFD.
std::u32string utf8_decode(const std::string &text);
// UTF-8 text of the characters of text, at most n of them: a longer text
// keeps n - mark's length and ends in mark ("..." or "~").
std::string utf8_cut(const std::u32string &text, std::size_t n, const char32_t *mark = U"");
std::string cp437_string_to_utf8(const char *text);
// The code page 437 byte of a character (printable ASCII or 0x80..0xFF),
// -1 when it has none.
int unicode_to_cp437(char32_t c);
