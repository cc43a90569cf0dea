// The foreign letters of the character sets, as typed on today's keyboards.
#include "keyboard/charset.h"

#include "platform/cp437.h"

namespace
{

// The letters each set stores, 1 English .. 5 Italian, as the Ctrl keys
// give them.
const char *const charset_letters[6] = {
    "", "", "\x8F\x80\x90\x9A", "\xA5", "\x8E\x99\x9A", "\x90\x97\x8F\x95\x8A",
};

// Latin-1 letters folded to small: the capitals U+00C0..U+00DE but the
// multiplication sign.
char32_t charset_fold(char32_t c)
{
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    return c;
}

} // namespace

int charset_byte(int set, char32_t c)
{
    if (set < 1 || set > 5)
        return -1;
    for (const char *p = charset_letters[set]; *p; ++p) {
        unsigned char b = static_cast<unsigned char>(*p);
        if (charset_fold(cp437_to_unicode(b)) == charset_fold(c))
            return b;
    }
    return -1;
}

int charset_holding(char32_t c)
{
    for (int set = 2; set <= 5; ++set)
        if (charset_byte(set, c) >= 0)
            return set;
    return 0;
}

const CharsetNames &charset_names(int set)
{
    static const CharsetNames names[CHARSET_COUNT] = {
        {"english", "English", "ENGLISH", "en_US", "en"},
        {"french", "French", "FRENCH", "fr_FR", "fr"},
        {"spanish", "Spanish", "SPANISH", "es_ES", "es"},
        {"german", "German", "GERMAN", "de_DE", "de"},
        {"italian", "Italian", "ITALIAN", "it_IT", "it"},
    };
    return names[set >= 1 && set <= CHARSET_COUNT ? set - 1 : 0];
}
