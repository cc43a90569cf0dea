// Builds the theme data the program reads: the curated themes, their words
// taken from WordNet by the rules of themes/themes.h, and the word lists a
// look-up of any other noun filters by.
//
//   mkthemes THEMES WORDNETDIR DICTDIR SMALL LARGE EXCLUDE OUTDIR [--report]
//
// THEMES is data/themes.txt; DICTDIR the coded puzzle dictionary mkdict
// built; SMALL and LARGE Debian's small and large American word lists;
// EXCLUDE data/dictionary-exclude.txt.  Writes OUTDIR/curated.txt,
// OUTDIR/common.txt (the common words in small letters and the proper
// names of the large list, sorted byte by byte) and OUTDIR/exclude.txt
// (the exclusions and the words of [all themes], capitals as a grid spells
// them).
// --report prints every theme's words and the common words under it that
// are left out, for reading them over: those the rules leave out, and
// marked '*' those left out as names, plurals or dropped words; then the
// names of two known words under it, meaning it first, that the adult's
// list leaves out, for taking by hand.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "themes/themes.h"
#include "themes/wordnet.h"

namespace
{

bool mkthemes_read(const std::string &path, std::string &out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "mkthemes: cannot read " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The lines of a file, a carriage return and blanks trimmed.
bool mkthemes_lines(const std::string &path, std::vector<std::string> &out)
{
    std::string text;
    if (!mkthemes_read(path, text))
        return false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == text.npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        out.push_back(line);
    }
    return true;
}

// The common words: the puzzle dictionary's and the small list's words in
// small letters, and the names (capitalised) of both lists; the known
// words: the large list's in small letters.
bool mkthemes_common(const char *dict_dir, const char *small, const char *large,
                     std::set<std::string> &out, std::vector<std::string> &known)
{
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::string bytes;
        if (!mkthemes_read(std::string(dict_dir) + "/" + letter + ".dic", bytes))
            return false;
        for (std::size_t k = 0; k + 7 <= bytes.size(); k += 7) {
            char plain[15];
            decode(bytes.data() + k, code, plain);
            std::string word(plain, std::strcspn(plain, " "));
            for (char &c : word)
                c = static_cast<char>(c - 'A' + 'a');
            if (theme_letters(word))
                out.insert(word);
        }
    }
    std::vector<std::string> lines;
    if (!mkthemes_lines(small, lines))
        return false;
    for (const std::string &word : lines)
        if (theme_letters(word))
            out.insert(word);
    lines.clear();
    if (!mkthemes_lines(large, lines))
        return false;
    for (const std::string &word : lines)
        if (theme_letters(word) && word[0] >= 'A' && word[0] <= 'Z')
            out.insert(word);
        else if (theme_letters(word))
            known.push_back(word);
    return true;
}

bool mkthemes_write(const std::filesystem::path &file, const std::string &text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "mkthemes: cannot write " << file.string() << "\n";
        return false;
    }
    return true;
}

void mkthemes_print_list(const char *head, const std::vector<std::string> &words)
{
    std::cout << "  " << head << " (" << words.size() << "):";
    for (const std::string &w : words)
        std::cout << " " << w;
    std::cout << "\n";
}

// The words under a theme that its adult's list leaves out, once each, as
// entry writes them for the report (empty: none), sorted.
template <class Entry>
std::vector<std::string> mkthemes_not_taken(const WordNet &wn, const ThemeSpec &spec,
                                            const Theme &theme, Entry entry)
{
    ThemeSynsets synsets;
    std::vector<std::string> out;
    if (!theme_synsets(wn, spec, synsets).ok())
        return out;
    std::set<std::string> seen;
    for (std::uint32_t offset : synsets.members) {
        WnSynset s;
        wn.synset(offset, s);
        for (const WnLemma &l : s.lemmas) {
            std::string shown = theme_shown(l.word);
            if (seen.count(shown) ||
                std::binary_search(theme.adult.begin(), theme.adult.end(), shown))
                continue;
            std::string written = entry(synsets, l.word, shown);
            if (!written.empty()) {
                seen.insert(shown);
                out.push_back(written);
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The common single words under a theme that it leaves out: those the
// rules leave out, and marked '*' those left out as names, plurals or
// dropped words.
std::vector<std::string> mkthemes_left_out(const WordNet &wn, const ThemeLexicon &lexicon,
                                           const ThemeSpec &spec, const Theme &theme)
{
    return mkthemes_not_taken(
        wn, spec, theme,
        [&](const ThemeSynsets &synsets, const std::string &lemma, const std::string &shown) {
            if (!theme_letters(lemma) || !lexicon.common(lemma))
                return std::string();
            return shown + (theme_rule(wn, synsets, lemma) == ThemeRule::none ? "" : "*");
        });
}

// The names of two known words under a theme, meaning it first, that its
// adult's list leaves out: those a curator may take by hand.
std::vector<std::string> mkthemes_names_left_out(const WordNet &wn, const ThemeLexicon &lexicon,
                                                 const ThemeSpec &spec, const Theme &theme)
{
    auto known = [&](std::string part) {
        if (!theme_letters(part))
            return false;
        if (lexicon.known(part))
            return true;
        for (char &c : part)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return lexicon.known(part);
    };
    return mkthemes_not_taken(
        wn, spec, theme,
        [&](const ThemeSynsets &synsets, const std::string &lemma, const std::string &shown) {
            std::size_t blank = lemma.find('_');
            if (blank == lemma.npos || lemma.find('_', blank + 1) != lemma.npos ||
                !known(lemma.substr(0, blank)) || !known(lemma.substr(blank + 1)) ||
                theme_rule(wn, synsets, lemma) == ThemeRule::none)
                return std::string();
            return shown;
        });
}

} // namespace

int main(int argc, char **argv)
{
    bool report = argc == 9 && std::strcmp(argv[8], "--report") == 0;
    if (argc != 8 && !report) {
        std::cerr << "usage: mkthemes THEMES WORDNETDIR DICTDIR SMALL LARGE EXCLUDE OUTDIR "
                     "[--report]\n";
        return 2;
    }
    std::string spec_text;
    if (!mkthemes_read(argv[1], spec_text))
        return 1;
    std::vector<ThemeSpec> specs;
    ThemeAll all;
    Status parsed = theme_specs_parse(spec_text, specs, all);
    if (!parsed.ok()) {
        std::cerr << "mkthemes: " << argv[1] << ": " << parsed.why() << "\n";
        return 1;
    }
    WordNet wn;
    Status opened = wn.open(argv[2]);
    if (!opened.ok()) {
        std::cerr << "mkthemes: " << opened.why() << "\n";
        return 1;
    }

    std::set<std::string> common;
    std::vector<std::string> known;
    if (!mkthemes_common(argv[3], argv[4], argv[5], common, known))
        return 1;
    std::vector<std::string> excluded_lines, excluded;
    if (!mkthemes_lines(argv[6], excluded_lines))
        return 1;
    for (std::string word : excluded_lines) {
        if (word.empty() || word[0] == '#')
            continue;
        for (char &c : word)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        excluded.push_back(word);
    }
    // What no theme takes: excluded as a word and as a name, as the grid
    // spells it.
    for (const std::string &word : all.never) {
        std::string placed;
        for (char c : word)
            if (c != '_' && c != '-' && c != ' ')
                placed += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        excluded.push_back(placed);
    }
    ThemeLexicon lexicon;
    // The large list's words and those known by hand, less the odd ones.
    std::vector<std::string> odd;
    for (const std::string &word : all.odd)
        odd.push_back(wordnet_key(word));
    for (const std::string &word : all.known)
        known.push_back(wordnet_key(word));
    lexicon.set(std::vector<std::string>(common.begin(), common.end()), excluded, known, odd);

    std::set<std::string> taken; // the adult's words of all the themes
    std::string curated = "# The curated themes (made by mkthemes from data/themes.txt): name, "
                          "other names, kind, the child's words, the adult's own words.\n";
    for (const ThemeSpec &spec : specs) {
        Theme theme;
        Status made = theme_make(wn, lexicon, spec, theme);
        if (!made.ok()) {
            std::cerr << "mkthemes: " << made.why() << "\n";
            return 1;
        }
        curated += theme_curated_line(theme, spec);
        taken.insert(theme.adult.begin(), theme.adult.end());
        if (report) {
            std::cout << spec.name << ": " << theme.child.size() << " / " << theme.adult.size()
                      << "\n";
            mkthemes_print_list("child", theme.child);
            mkthemes_print_list("adult only", theme_adult_only(theme));
            mkthemes_print_list("left out", mkthemes_left_out(wn, lexicon, spec, theme));
            mkthemes_print_list("names left out",
                                mkthemes_names_left_out(wn, lexicon, spec, theme));
        }
    }

    if (report) {
        // The words known by hand that no curated theme takes: a misspelt
        // one, or one for looked-up themes only.
        std::vector<std::string> unused;
        for (const std::string &word : all.known) {
            if (!taken.count(theme_shown(word)))
                unused.push_back(word);
        }
        mkthemes_print_list("known by hand, in no curated theme", unused);
    }

    std::error_code ec;
    std::filesystem::path out_dir(argv[7]);
    std::filesystem::create_directories(out_dir, ec);
    if (ec) {
        std::cerr << "mkthemes: cannot make " << out_dir.string() << ": " << ec.message() << "\n";
        return 1;
    }
    if (!mkthemes_write(out_dir / "curated.txt", curated) ||
        !mkthemes_write(out_dir / "common.txt", lexicon.common_text()) ||
        !mkthemes_write(out_dir / "exclude.txt", lexicon.excluded_text()))
        return 1;
    std::cout << "mkthemes: " << specs.size() << " themes in " << out_dir.string() << "\n";
    return 0;
}
