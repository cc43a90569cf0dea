// Code page 437, the console's and the printer's character set.
#pragma once

#include <string>

char32_t cp437_to_unicode(unsigned char byte);
std::string cp437_to_utf8(unsigned char byte);
// Appends c (below U+10000) to out as UTF-8.
void utf8_append(std::string &out, char32_t c);
std::string cp437_string_to_utf8(const char *text);
// The code page 437 byte of a character (printable ASCII or 0x80..0xFF),
// -1 when it has none.
int unicode_to_cp437(char32_t c);
