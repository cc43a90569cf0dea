// The obscenity lists the fill keeps out of the grid, mkdict keeps out of the
// dictionary and the themes keep out of their words: English, French,
// Spanish, German and Italian, compiled in (cmake/rude-words.cmake) from the
// npm packages naughty-words and cuss (English) and from our own English
// list, data/rude-words.txt.
#pragma once

#include <string>
#include <vector>

// ---------------------------------------------------------------- rude_lists.cpp (generated)

// One language's list from one source as the source has it: UTF-8
// entries, any case, some of several words.
struct RudeSource {
    const char *lang; // "en", "fr", "es", "de", "it"
    const char *const *words;
    int count;
    const char *from; // "naughty-words 1.2.0", "cuss 2.2.0", "data/rude-words.txt"
};
extern const RudeSource rude_sources[];
extern const int rude_source_count;

// ---------------------------------------------------------------- rude.cpp

// The language of the list that goes with character set 1 English ..
// 5 Italian; "en" for any other value.
const char *rude_language(int set);
// The words of one language, the union of all its sources, as a grid can
// spell them: capitals A-Z, accents dropped, blanks, hyphens and
// apostrophes taken out; sorted, each once.  Entries holding anything else
// (digits, other scripts) are left out.  Empty for an unknown language.
const std::vector<std::string> &rude_words(const char *lang);
// The plain capitals of one Unicode letter: "E" for U+00E9, "SS" for
// U+00DF; empty when c is no Latin letter.
std::string rude_fold(char32_t c);
// Folds a UTF-8 text as rude_words folds the entries; false (out empty)
// when it holds anything but letters, blanks, hyphens and apostrophes.
bool rude_fold_utf8(const std::string &text, std::string &out);
