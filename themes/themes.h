// Words on a theme: the curated classroom themes and any noun WordNet
// knows, filtered to words fit for a puzzle, and the draw from them.
//
// A theme is one or more noun synsets; its words are the lemmas of the
// synsets under them (kinds and instances), where the theme is what the
// word usually means.  Among the word's noun senses (those written in its
// own case, so that "turkey" is the bird and "Turkey" the country):
//   1. the first, most frequent, sense lies under the theme; or
//   2. a later sense does, and the first is the same living thing in
//      another guise (a plant, an animal or a food as that sense is, or a
//      part or whole of it) and, by WordNet's sense counts, no more often
//      meant: BANANA and PEACH, where WordNet lists the plant first and the
//      fruit later, both as rare.
// So HEAD, CAPTIVE and RACER are no animals: each has a sense that is, but
// means something else first (the body part, a prisoner, a driver), and
// VODKA is no drink of a theme that leaves alcohol out.
//
// A child's list takes single words found in the common words (the
// program's dictionary and the small word list; for a theme of proper
// nouns, the names of the large word list).  An adult's list takes the
// child's words, the less common single words that are still well known
// (those of the large word list, and those known by hand: MEERKAT), and
// names of two words that are common as names: known by hand (POLAR BEAR,
// GUINEA PIG), or, of two common words, tagged in WordNet's sense-tagged
// texts (a sense count).  Neither takes an odd word (DOGGIE, HOOP SNAKE), a
// description ("domestic goat", "female horse", "young bird"), nor a name
// the list has as one word (SEA HORSE beside SEAHORSE); nor, unless known
// by hand, a category of the list's words (GAME BIRD over PHEASANT and
// QUAIL, ARTHROPOD over ANT, CRAB and SPIDER), nor a tagged name of a thing
// the list has a word for (FISH HAWK beside OSPREY).  All else under the
// theme is rare: what a looked-up adult's list takes when it has too few.
// Words of the obscenity lists and of the dictionary's exclusions are never
// taken; proper nouns only for themes of proper nouns.  Words are code page
// 437 capitals, blanks between the words of a name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"
#include "themes/wordnet.h"

// ---------------------------------------------------------------- themes.cpp

// The words of one theme.
struct Theme {
    std::string name;  // "farm animals"
    std::string title; // "Farm Animals"
    bool proper = false;
    bool curated = false;
    bool small = false; // a topic with fewer than 30 common words: the child's list is all it has
    std::vector<std::string> child; // single common words, sorted
    std::vector<std::string> adult; // the child's words and names of two words, sorted
    // Less common members an adult's list may take when it has too few
    // (looked-up themes only), sorted.
    std::vector<std::string> rare;
};

// The title of a theme: its name in title case ("farm animals" -> "Farm
// Animals"; "US states" -> "US States").
std::string theme_title(std::string_view name);

// The words a draw may take: the child's or the adult's list, of the size
// class (1 small words of 3 to 5 letters, 2 big words of 6 or more, any
// other value every word); for an adult, the rare members too when the list
// holds fewer than wanted.  Sorted.
std::vector<std::string> theme_pool(const Theme &theme, bool adult, int size_class, int wanted);

// Draws wanted different words from the pool, each equally likely, from
// the program's generator, in the order drawn.  With fewer words than
// wanted it fails ("Only 9 words on planets"), words is empty and
// available says how many there are.
Status theme_draw(const Theme &theme, int wanted, bool adult, int size_class,
                  std::vector<std::string> &words, int &available);

// The curated themes, in the order of the menu, read once from the data
// directory (themes/curated.txt).
Status themes_curated(const std::vector<Theme> *&out);

// The theme of a topic: a curated theme by its name or another name of it
// (any case, singular or plural), else the first sense of the noun in
// WordNet (after undoing an inflection: "dinosaurs").  Fails when the topic
// is no noun WordNet knows, or WordNet cannot be read; theme_suggestions
// then gives the curated themes nearest to it.
Status theme_find(std::string_view topic, Theme &out);

// Up to most curated theme names for a topic that found nothing: the
// themes that hold the topic as a word, then the names nearest in spelling.
std::vector<std::string> theme_suggestions(std::string_view topic, std::size_t most = 3);

// ---------------------------------------------------------------- making themes

// A theme as data: where its words come from in WordNet, and the words
// that curation adds or drops.  Synsets are written lemma%N (sense N of the
// noun lemma) or as 8-digit offsets.
struct ThemeSpec {
    std::string name;
    std::vector<std::string> aliases; // other names a topic may give
    bool proper = false;
    bool small = false;
    std::vector<std::string> under; // members are the synsets below these
    std::vector<std::string> with;  // these synsets' own lemmas count too
    std::vector<std::string> just;  // these synsets' own lemmas, none below
    std::vector<std::string> leave; // sub-trees left out
    // Words in WordNet's spelling (small letters, '_' for a blank).
    // have a later sense under the theme, let in by hand (names too, under
    // a theme of common nouns: breeds of dogs)
    std::vector<std::string> keep;
    std::vector<std::string> add;  // not under the theme in WordNet, added by hand
    std::vector<std::string> drop; // left out by hand
};

// The block [all themes] of data/themes.txt: words for every theme, in
// WordNet's spelling.
struct ThemeAll {
    // No theme takes them, nor a name with one of them as one of its words.
    std::vector<std::string> never; // drop =
    // Well known though the word lists lack them: an adult's list takes
    // them under any theme they fall under (POLAR BEAR, MEERKAT).
    std::vector<std::string> known; // known =
    // Words of the large word list and names of WordNet's sense-tagged
    // texts that read oddly in a puzzle (pet names, variant spellings, terms
    // of science, obscure names: DOGGIE, MYNAH, HOOP SNAKE): an adult's list
    // leaves them to the rare words.
    std::vector<std::string> odd; // odd =
};

// Reads the theme definitions of data/themes.txt; the failure says on
// which line.
Status theme_specs_parse(std::string_view text, std::vector<ThemeSpec> &out, ThemeAll &all);

// The common, the known and the odd words, and the words never taken, each
// a sorted text of one word a line, searched in place: a known word that is
// not common has " known" after it on its line, an odd one " odd".
class ThemeLexicon
{
  public:
    // Common words in small letters, proper names as written; known words
    // (the large word list, and the names known by hand in WordNet's
    // spelling: "polar_bear") and odd ones in small letters; excluded words
    // in capitals.  Any order; a common word is only common, whatever else
    // lists it, and an odd one is not known.
    void set(std::vector<std::string> common, std::vector<std::string> excluded,
             std::vector<std::string> known = {}, std::vector<std::string> odd = {});
    // Reads the lists mkthemes writes (themes/common.txt, themes/exclude.txt),
    // sorted byte by byte.
    Status load(const std::string &common_path, const std::string &exclude_path);
    // True for a common word ("cow") or a common proper name ("Mars").
    bool common(std::string_view word) const;
    // True for a common word, for a less common one that is still well
    // known ("ocelot"), and for a name known by hand ("polar_bear").
    bool known(std::string_view word) const;
    // True for an odd word ("doggie") or name ("hoop_snake").
    bool odd(std::string_view word) const;
    // True for capitals that are no word of the obscenity lists or of the
    // exclusions.
    bool clean(std::string_view capitals) const;
    // The lists as mkthemes writes them.
    const std::string &common_text() const { return common_; }
    const std::string &excluded_text() const { return excluded_; }

  private:
    std::optional<std::string_view> mark(std::string_view word) const;
    std::string common_, excluded_;
};

// Why a lemma is a member of a theme (the two rules above).
enum class ThemeRule { none, first, guise };

// The synsets of a theme: those under the roots, without the sub-trees
// left out; offsets sorted.
struct ThemeSynsets {
    std::vector<std::uint32_t> members;
    std::vector<std::uint32_t> instances; // the members reached as instances
    bool holds(std::uint32_t offset) const;
};
Status theme_synsets(const WordNet &wn, const ThemeSpec &spec, ThemeSynsets &out);
// Whether the theme is what lemma (case as written) usually means.
ThemeRule theme_rule(const WordNet &wn, const ThemeSynsets &synsets, std::string_view lemma);
// Resolves lemma%N or an offset.
Status theme_resolve(const WordNet &wn, std::string_view ref, std::uint32_t &offset);

// The theme a ThemeSpec defines, its words filtered and cleaned.  Fails
// when a kept word has no sense under the theme.
Status theme_make(const WordNet &wn, const ThemeLexicon &lexicon, const ThemeSpec &spec,
                  Theme &out);

// True for a word of letters only (no blank, hyphen or digit).
bool theme_letters(std::string_view word);
// A lemma as the puzzle shows it: capitals, a blank between words, a
// hyphen kept.
std::string theme_shown(std::string_view lemma);
// The words of the adult's list that the child's lacks.
std::vector<std::string> theme_adult_only(const Theme &theme);

// The curated file: one theme a line.
std::string theme_curated_line(const Theme &theme, const ThemeSpec &spec);
Status theme_curated_parse(std::string_view text, std::vector<Theme> &themes,
                           std::vector<std::vector<std::string>> &aliases);
