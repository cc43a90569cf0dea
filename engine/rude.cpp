// The obscenity lists, folded to the capitals a grid spells them with.
#include "engine/rude.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "keyboard/charset.h"
#include "platform/cp437.h"

// Reduces the compiled-in lists to bare capitals, one language at a time. rude_words passes each
// matching entry through rude_fold_utf8, which folds character by character with rude_fold, and
// keeps the finished list in a static map, so later calls for that language return it directly.
const char *rude_language(int set) { return charset_names(set).lang; }

std::string rude_fold(char32_t c)
{
    const bool latin = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       (c >= 0xC0 && c <= 0xFF) || c == 0x152 || c == 0x153;
    if (!latin)
        return "";
    std::string plain = charset_base(c);
    for (char &letter : plain)
        if (letter >= 'a' && letter <= 'z')
            letter = static_cast<char>(letter - 'a' + 'A');
    return plain;
}

bool rude_fold_utf8(const std::string &text, std::string &out)
{
    out.clear();
    for (char32_t c : utf8_decode(text)) {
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
    // Entered before any source is looked at, so an unknown language also gets a lasting, empty
    // list; references into a std::map survive later insertions.
    std::vector<std::string> &words = folded[lang];
    for (int s = 0; s < rude_source_count; ++s) {
        if (std::strcmp(rude_sources[s].lang, lang) != 0)
            continue;
        for (int k = 0; k < rude_sources[s].count; ++k) {
            std::string word;
            // An entry of blanks or hyphens alone folds successfully to nothing, hence the second
            // test.
            if (rude_fold_utf8(rude_sources[s].words[k], word) && !word.empty())
                words.push_back(word);
        }
    }
    std::sort(words.begin(), words.end());
    // std::unique drops only neighbouring duplicates, so the sort must come first.
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}
