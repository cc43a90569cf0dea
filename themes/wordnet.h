// The WordNet 3.0 database files (Debian wordnet-base), read in place:
// a lemma's senses in the order of their frequency with their sense counts,
// a synset's lemmas and links, and the base form of an inflected word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

// ---------------------------------------------------------------- wordnet.cpp

enum class WnPos { noun, verb, adj, adv };

// The lexicographer files of the nouns of animals, foods and plants: one
// living thing in its guises.
constexpr int LEX_ANIMAL = 5, LEX_FOOD = 13, LEX_PLANT = 20;

// One sense of a lemma.
struct WnSense {
    std::uint32_t offset = 0; // the synset, a byte offset into data.<pos>
    int number = 0;           // 1 for the most frequent, as the index orders them
    int count = 0;            // times tagged in the sense-tagged texts (cntlist); 0: never
    std::string form;         // the lemma as the synset writes it: case kept, '_' for a blank
    int lex_file = 0;         // the lexicographer file (5 animals, 13 foods, 20 plants ...)
};

struct WnLemma {
    std::string word; // case kept, '_' for a blank
    int lex_id = 0;
};

struct WnSynset {
    std::uint32_t offset = 0;
    int lex_file = 0;
    std::vector<WnLemma> lemmas;
    std::vector<std::uint32_t> hypernyms;         // @ and @i: what it is a kind or instance of
    std::vector<std::uint32_t> hyponyms;          // ~: its kinds
    std::vector<std::uint32_t> instance_hyponyms; // ~i: its instances (planets, countries)
    std::vector<std::uint32_t> parts_and_wholes;  // holonyms and meronyms (a tree and its fruit)
    std::string gloss;
};

// Lemmas are looked up as WordNet writes them in its index: small letters,
// '_' for a blank.  Case and blanks are folded here.
std::string wordnet_key(std::string_view text);

// The directory the program reads WordNet from: WNSEARCHDIR when set (the
// variable WordNet's own tools read), else the one the build was given.
std::string wordnet_default_dir();

// The line of text (lines sorted byte by byte) whose first field is key
// (followed by a blank or the end of the line); empty when there is none.
std::string_view wordnet_find_line(std::string_view text, std::string_view key);

class WordNet
{
  public:
    WordNet();
    ~WordNet();
    WordNet(const WordNet &) = delete;
    WordNet &operator=(const WordNet &) = delete;

    // Maps the files of dir; fails, saying which file, when one is missing.
    Status open(const std::string &folder);
    bool is_open() const;

    // The senses of lemma, most frequent first; empty when pos has no such
    // lemma.
    std::vector<WnSense> senses(std::string_view lemma, WnPos pos = WnPos::noun) const;
    // The noun synset at offset; false when no synset starts there.
    bool synset(std::uint32_t offset, WnSynset &out) const;
    // The synset of sense n (from 1) of a noun lemma; false when it has none.
    bool sense_offset(std::string_view lemma, int n, std::uint32_t &offset) const;
    // The lemmas of pos that word is an inflection of: its exceptions
    // (MICE -> mouse), then the regular endings (dogs -> dog, boxes -> box,
    // walked -> walk).  The word itself is not among them.
    std::vector<std::string> base_forms(std::string_view word, WnPos pos = WnPos::noun) const;

  private:
    struct Files;
    Files *files_;
};
