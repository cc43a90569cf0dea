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

// The base letters of U+00C0..U+00FF and U+0100..U+017F, one word each
// ("-" for the signs among them).
const char *const latin1_bases[64] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  "-", "O", "U", "U", "U", "U", "Y", "TH", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "-", "o", "u", "u", "u", "u", "y", "th", "y",
};
const char *const extended_a_bases[128] = {
    "A", "a", "A",  "a",  "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",
    "D", "d", "E",  "e",  "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",
    "G", "g", "G",  "g",  "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",
    "l", "L", "l",  "N",  "n", "N", "n", "N", "n", "n", "N", "n", "O", "o", "O", "o",
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",
    "S", "s", "T",  "t",  "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",
    "U", "u", "U",  "u",  "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s",
};

// Latin-1 letters folded to small: the capitals U+00C0..U+00DE but the
// multiplication sign.
char32_t charset_fold(char32_t c)
{
    // U+00DF is left alone, since adding 0x20 would turn it into U+00FF, a different letter.
    // U+00C9 becomes U+00E9.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    return c;
}

} // namespace

// Finds the byte by decoding each stored letter from CP437 and comparing both sides folded, so
// U+00E9 and U+00C9 give the same byte. Returns -1 when the set is out of range or lacks the
// letter.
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
    // The search starts past English, and the lowest-numbered set wins when several hold the
    // letter; 0 means none does.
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
    // A set out of range gets the English names, so the reference is valid for every argument.
    return names[set >= 1 && set <= CHARSET_COUNT ? set - 1 : 0];
}

std::string charset_base(char32_t c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return std::string(1, static_cast<char>(c));
    const char *base = nullptr;
    // The bounds match the table sizes, 64 and 128 entries; U+0152 reads entry 0x52, "OE".
    if (c >= 0xC0 && c <= 0xFF)
        base = latin1_bases[c - 0xC0];
    else if (c >= 0x100 && c <= 0x17F)
        base = extended_a_bases[c - 0x100];
    else if (c == 0x1E9E) // capital sharp s
        base = "SS";
    if (base == nullptr || base[0] == '-')
        return "";
    return base;
}

// Turns one typed character into the capitals or set byte to store; the result may be empty or two
// characters long.
std::string charset_typed(int set, char32_t c)
{
    if (c >= 'a' && c <= 'z')
        return std::string(1, static_cast<char>(c - 'a' + 'A'));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-')
        return std::string(1, static_cast<char>(c));
    if (c < 0x80)
        return "";
    // The set's own byte must be tried before the base letter, or a letter the set holds would
    // lose its accent.
    if (int b = charset_byte(set, c); b >= 0)
        return std::string(1, static_cast<char>(b));
    // U+00DF, when the set lacks it, comes back as "ss" and leaves as "SS".
    std::string base = charset_base(c);
    for (char &letter : base)
        if (letter >= 'a' && letter <= 'z')
            letter = static_cast<char>(letter - 'a' + 'A');
    return base;
}

char32_t charset_upper(char32_t c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    // Subtracting 0x20 here would give U+00DF, so this letter's capital is named outright.
    if (c == 0xFF)
        return 0x178;
    // Capital and small letters alternate in this block, but which of them is odd changes between
    // ranges: U+0101 goes to U+0100 here, while U+013A goes to U+0139 below.
    bool odd = c & 1;
    if (((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) && odd)
        return c - 1;
    if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && !odd)
        return c - 1;
    return c;
}
