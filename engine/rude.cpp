// The obscenity lists, folded to the capitals a grid spells them with.
#include "engine/rude.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace
{

// Plain capitals of U+00C0..U+00FF, "" for the two signs among them.
const char *const rude_latin1[64] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "SS",
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "Y",
};

// The next code point of a UTF-8 text from p; U+FFFD for a bad sequence.
char32_t rude_next(const std::string &text, std::size_t &p)
{
    unsigned char b = static_cast<unsigned char>(text[p++]);
    int more = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (more < 0)
        return 0xFFFD;
    char32_t c = more == 0 ? b : b & (0x3F >> more);
    for (int k = 0; k < more; ++k) {
        if (p >= text.size() || (static_cast<unsigned char>(text[p]) & 0xC0) != 0x80)
            return 0xFFFD;
        c = (c << 6) | (static_cast<unsigned char>(text[p++]) & 0x3F);
    }
    return c;
}

} // namespace

const char *rude_language(int char_set)
{
    static const char *const languages[6] = {"en", "en", "fr", "es", "de", "it"};
    return char_set >= 1 && char_set <= 5 ? languages[char_set] : "en";
}

std::string rude_fold(char32_t c)
{
    if (c >= 'a' && c <= 'z')
        return std::string(1, static_cast<char>(c - 'a' + 'A'));
    if (c >= 'A' && c <= 'Z')
        return std::string(1, static_cast<char>(c));
    if (c >= 0xC0 && c <= 0xFF)
        return rude_latin1[c - 0xC0];
    if (c == 0x152 || c == 0x153)
        return "OE";
    return "";
}

bool rude_fold_utf8(const std::string &text, std::string &out)
{
    out.clear();
    for (std::size_t p = 0; p < text.size();) {
        char32_t c = rude_next(text, p);
        if (c == ' ' || c == '-' || c == '\'' || c == 0x2019)
            continue;
        std::string plain = rude_fold(c);
        if (plain.empty()) {
            out.clear();
            return false;
        }
        out += plain;
    }
    return true;
}

const std::vector<std::string> &rude_words(const char *lang)
{
    static std::map<std::string, std::vector<std::string>> folded;
    auto found = folded.find(lang);
    if (found != folded.end())
        return found->second;
    std::vector<std::string> &words = folded[lang];
    for (int s = 0; s < rude_source_count; ++s) {
        if (std::strcmp(rude_sources[s].lang, lang) != 0)
            continue;
        for (int k = 0; k < rude_sources[s].count; ++k) {
            std::string word;
            if (rude_fold_utf8(rude_sources[s].words[k], word) && !word.empty())
                words.push_back(word);
        }
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}
