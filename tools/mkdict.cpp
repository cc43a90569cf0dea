// Builds the 26 coded letter files of the puzzle dictionary from a word
// list of one word a line.
//
//   mkdict WORDLIST WORDNETDIR OUTDIR [--exclude LIST]... [--extra LIST]...
//          [--report]
//
// An --exclude LIST names words to leave out; an --extra LIST adds words
// where the word list has too few (it has no common word of 3 to 7 letters
// beginning with X), taken as they are, without the look-up in WordNet.
// Both are of one word a line, any case, '#' starting a comment line.
//
// Kept: words of 3 to 7 small letters a-z (so no proper nouns, no
// apostrophes, no accents) with a vowel (so no abbreviation such as RPM),
// no Roman numeral, no word of the obscenity lists compiled into the
// program (English, French, Spanish, German, Italian) and none of the
// exclusion lists; and only words in use: a lemma of WordNet 3.0, or an
// inflection of one, in a sense its sense-tagged texts count at least once,
// or a noun that names only animals, foods or plants (so no rare, archaic
// or dialect word: YOCK, ZINCKED, OFFED).  Upper-cased, deduplicated and
// filed by first letter, each in a record of maxletters bytes padded with
// blanks and coded with the program's key.
// --report lists the words the look-up leaves out, for reading them over.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "engine/rude.h"
#include "state/state.h"
#include "themes/wordnet.h"

using namespace state;

namespace
{

constexpr int MKDICT_SHORTEST = 3;

// True for a Roman numeral written the usual way (xxvi, clix): the list
// has them as words, but they make poor puzzle words.  "mix" is a word too.
bool mkdict_numeral(const std::string &word)
{
    static const std::regex numeral("m{0,3}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})");
    return word != "mix" && std::regex_match(word, numeral);
}

// True for a word of MKDICT_SHORTEST to maxletters small letters with a
// vowel among them: a word without one is an abbreviation (rpm).
bool mkdict_wanted(const std::string &word)
{
    if (word.size() < MKDICT_SHORTEST || word.size() > static_cast<std::size_t>(maxletters))
        return false;
    for (char c : word)
        if (c < 'a' || c > 'z')
            return false;
    return word.find_first_of("aeiouy") != std::string::npos && !mkdict_numeral(word);
}

// Adds the words of the obscenity lists, in small letters.
void mkdict_add_rude(std::set<std::string> &out)
{
    for (const char *lang : {"en", "fr", "es", "de", "it"})
        for (std::string word : rude_words(lang)) {
            for (char &c : word)
                c = static_cast<char>(c - 'A' + 'a');
            out.insert(word);
        }
}

// Strips a trailing carriage return and surrounding blanks.
std::string mkdict_trim(std::string line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : line.substr(start);
}

// The words to leave out, in small letters; '#' starts a comment line.
bool mkdict_read_exclusions(const char *path, std::set<std::string> &out)
{
    std::ifstream in(path);
    if (!in) {
        std::cerr << "mkdict: cannot read " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        line = mkdict_trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        for (char &c : line)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        out.insert(line);
    }
    return true;
}

// Writes the coded records of one letter file.
bool mkdict_write(const std::filesystem::path &file, const std::set<std::string> &words)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string &word : words) {
        char plain[16], coded[16];
        std::memset(plain, ' ', sizeof plain);
        std::memcpy(plain, word.data(), word.size());
        encode(plain, code, coded);
        out.write(coded, maxletters);
    }
    out.close();
    if (!out) {
        std::cerr << "mkdict: cannot write " << file.string() << "\n";
        return false;
    }
    return true;
}

// True when some sense of lemma, as pos, is counted in the tagged texts.
bool mkdict_counted(const WordNet &wn, const std::string &lemma, WnPos pos)
{
    for (const WnSense &sense : wn.senses(lemma, pos))
        if (sense.count > 0)
            return true;
    return false;
}

// True when every sense of the noun lemma names an animal, a food or a
// plant: ZEBRA, PUMPKIN, ONION, things a child names that the tagged texts,
// news and fiction, seldom tag.
bool mkdict_names_living_thing(const WordNet &wn, const std::string &lemma)
{
    const std::vector<WnSense> senses = wn.senses(lemma, WnPos::noun);
    for (const WnSense &sense : senses)
        if (sense.lex_file != LEX_ANIMAL && sense.lex_file != LEX_FOOD &&
            sense.lex_file != LEX_PLANT)
            return false;
    return !senses.empty();
}

// True for a word in use: a lemma counted in the tagged texts, or an
// inflection of one (dogs, boxes, walked, mice), as any part of speech; or
// the name of a living thing or a food as WordNet writes it (its plurals,
// TROUTS and COGNACS among them, are odd for a mass noun: left out).
bool mkdict_in_use(const WordNet &wn, const std::string &word)
{
    for (WnPos pos : {WnPos::noun, WnPos::verb, WnPos::adj, WnPos::adv}) {
        if (mkdict_counted(wn, word, pos))
            return true;
        for (const std::string &base : wn.base_forms(word, pos))
            if (mkdict_counted(wn, base, pos))
                return true;
    }
    return mkdict_names_living_thing(wn, word);
}

// Files the wanted words of one list by their first letter, in capitals;
// with wn, only those in use, the others into unused.
bool mkdict_read_words(const char *path, const std::set<std::string> &excluded, const WordNet *wn,
                       std::set<std::string> (&letters)[26], std::set<std::string> &unused)
{
    std::ifstream in(path);
    if (!in) {
        std::cerr << "mkdict: cannot read " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        line = mkdict_trim(line);
        if (!mkdict_wanted(line) || excluded.count(line))
            continue;
        if (wn && !mkdict_in_use(*wn, line)) {
            unused.insert(line);
            continue;
        }
        for (char &c : line)
            c = static_cast<char>(c - 'a' + 'A');
        letters[line[0] - 'A'].insert(line);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // mkdict WORDLIST WORDNETDIR OUTDIR, then its options in any order.
    std::vector<const char *> exclude_lists, extra_lists;
    bool report = false, usage = argc < 4;
    for (int k = 4; k < argc && !usage; ++k) {
        const bool listed = k + 1 < argc;
        if (std::strcmp(argv[k], "--report") == 0)
            report = true;
        else if (std::strcmp(argv[k], "--exclude") == 0 && listed)
            exclude_lists.push_back(argv[++k]);
        else if (std::strcmp(argv[k], "--extra") == 0 && listed)
            extra_lists.push_back(argv[++k]);
        else
            usage = true;
    }
    if (usage) {
        std::cerr << "usage: mkdict WORDLIST WORDNETDIR OUTDIR [--exclude LIST]... "
                     "[--extra LIST]... [--report]\n";
        return 2;
    }
    state_reset();

    // Every part of speech is looked up: without one, words in use would be
    // left out unsaid.
    const std::filesystem::path wordnet_dir(argv[2]);
    WordNet wn;
    if (Status opened = wn.open(wordnet_dir.string()); !opened) {
        std::cerr << "mkdict: " << opened.why() << "\n";
        return 1;
    }
    for (const char *name : {"index.verb", "index.adj", "index.adv", "verb.exc", "adj.exc"})
        if (!std::filesystem::is_regular_file(wordnet_dir / name)) {
            std::cerr << "mkdict: WordNet is not installed whole: " << wordnet_dir.string()
                      << " has no " << name << "\n";
            return 1;
        }

    std::set<std::string> excluded;
    for (const char *path : exclude_lists)
        if (!mkdict_read_exclusions(path, excluded))
            return 1;
    mkdict_add_rude(excluded);

    std::set<std::string> letters[26], unused;
    if (!mkdict_read_words(argv[1], excluded, &wn, letters, unused))
        return 1;
    for (const char *path : extra_lists)
        if (!mkdict_read_words(path, excluded, nullptr, letters, unused))
            return 1;
    // The automatic list draws a letter first: each file must hold a word.
    for (int k = 0; k < 26; ++k)
        if (letters[k].empty()) {
            std::cerr << "mkdict: no word begins with " << static_cast<char>('A' + k)
                      << ": add one to the extra list\n";
            return 1;
        }

    std::error_code ec;
    std::filesystem::path out_dir(argv[3]);
    std::filesystem::create_directories(out_dir, ec);
    if (ec) {
        std::cerr << "mkdict: cannot make " << out_dir.string() << ": " << ec.message() << "\n";
        return 1;
    }
    std::size_t total = 0;
    for (int k = 0; k < 26; ++k) {
        std::string name(1, static_cast<char>('A' + k));
        if (!mkdict_write(out_dir / (name + ".dic"), letters[k]))
            return 1;
        total += letters[k].size();
    }
    std::cout << "mkdict: " << total << " words in " << out_dir.string() << ", " << unused.size()
              << " left out as not in use\n";
    if (report)
        for (const std::string &word : unused)
            std::cout << word << "\n";
    return 0;
}
