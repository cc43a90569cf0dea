// Words on a theme: the WordNet reader, the rules that keep a word, the
// curated themes as the build stages them, the look-up of any noun and
// the draw.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "engine/rude.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "tests/support.h"
#include "themes/themes.h"
#include "themes/wordnet.h"

namespace
{

// A file that cannot be opened gives an empty string without an error, so callers have to notice
// missing data themselves.
std::string read_text(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The lines of a word list as a set.
std::set<std::string> read_words(const std::string &path)
{
    std::set<std::string> out;
    std::string text = read_text(path);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline is still taken. A final newline adds no empty entry,
        // because start then equals the size and the loop ends; an empty line in the middle does
        // enter the set as "".
        if (end == text.npos)
            end = text.size();
        out.insert(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Changes only the letters a to z, whatever the locale; the bytes of accented letters stay as they
// are.
std::string upper(std::string s)
{
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string lower(std::string s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A lemma as a puzzle shows it.
std::string shown(std::string lemma)
{
    // Underscores become blanks and letters capitals: polar_bear is shown as POLAR BEAR. Lemmas
    // differing only in case, such as turkey and Turkey, become the same shown word.
    for (char &c : lemma)
        c = c == '_' ? ' ' : upper(std::string(1, c))[0];
    return lemma;
}

// The list must be in ascending order, or the binary search can miss a word that is there.
bool holds(const std::vector<std::string> &sorted, const std::string &word)
{
    return std::binary_search(sorted.begin(), sorted.end(), word);
}

// WordNet opened once for the suite.
class ThemesTest : public GridgenTest
{
  protected:
    // The result of opening is kept rather than asserted here; SetUp asserts it before each test,
    // so a missing WordNet fails every test of the fixture with the reason.
    static void SetUpTestSuite()
    {
        wn = new WordNet;
        opened = new Status(wn->open(wordnet_default_dir()));
    }
    static void TearDownTestSuite()
    {
        delete wn;
        delete opened;
    }
    void SetUp() override
    {
        GridgenTest::SetUp();
        ASSERT_TRUE(opened->ok()) << opened->why();
    }

    // The synsets of a theme definition written in the data file's way.
    ThemeSynsets synsets(std::vector<std::string> under, std::vector<std::string> leave = {})
    {
        ThemeSpec spec;
        spec.name = "fixture";
        spec.under = std::move(under);
        spec.leave = std::move(leave);
        ThemeSynsets out;
        Status made = theme_synsets(*wn, spec, out);
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // one; on failure the caller goes on with whatever out holds.
        EXPECT_TRUE(made.ok()) << made.why();
        return out;
    }

    // Shared by all tests of the fixture and deleted after the last one.
    static WordNet *wn;
    static Status *opened;
};

WordNet *ThemesTest::wn = nullptr;
Status *ThemesTest::opened = nullptr;

// ---------------------------------------------------------------- the reader

TEST(WordnetLines, FindsTheLineOfAKeyInSortedText)
{
    // The text is sorted by its first field, with the licence line in front because it begins with
    // blanks. The key has to match a whole field: "be" must not find bee, and "bees", which sorts
    // between bee and beetle, must find neither.
    const std::string text = "  1 licence line\nant 1\nbee 2 x\nbeetle 3\ncat 4\n";
    struct Case {
        const char *key, *line;
    } cases[] = {{"ant", "ant 1"}, {"bee", "bee 2 x"}, {"beetle", "beetle 3"}, {"cat", "cat 4"},
                 {"be", ""},       {"aardvark", ""},   {"zebra", ""},          {"bees", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(c.line, std::string(wordnet_find_line(text, c.key))) << c.key;
    // The last line is found even without a newline at its end.
    EXPECT_EQ("last", std::string(wordnet_find_line("first\nlast", "last")));
    EXPECT_EQ("", std::string(wordnet_find_line("", "any")));
}

// Outer blanks go, an inner run of blanks becomes one underscore and capitals become small. A
// topic of blanks alone gives an empty key.
TEST(WordnetKey, FoldsCaseAndBlanks)
{
    EXPECT_EQ("musical_instrument", wordnet_key("  Musical   Instrument "));
    EXPECT_EQ("farm_animal", wordnet_key("farm_animal"));
    EXPECT_EQ("", wordnet_key("   "));
}

TEST_F(ThemesTest, SensesComeMostFrequentFirstWithTheirCounts)
{
    std::vector<WnSense> dog = wn->senses("dog");
    // The size is asserted first because the lines below index the vector.
    ASSERT_GE(dog.size(), 5u);
    EXPECT_EQ(1, dog[0].number);
    EXPECT_EQ(42, dog[0].count) << "dog%1:05:00:: in cntlist";
    EXPECT_EQ("dog", dog[0].form);
    EXPECT_EQ(5, dog[0].lex_file) << "noun.animal";
    // Counts may be equal but must not rise along the list.
    for (std::size_t k = 1; k < dog.size(); ++k)
        EXPECT_LE(dog[k].count, dog[k - 1].count);

    // The case a synset writes a lemma in tells a name from a word.
    std::vector<WnSense> turkey = wn->senses("Turkey");
    ASSERT_GE(turkey.size(), 2u);
    EXPECT_EQ("turkey", turkey[0].form);
    EXPECT_EQ("Turkey", turkey[1].form);

    WnSynset s;
    ASSERT_TRUE(wn->synset(dog[0].offset, s));
    EXPECT_EQ("dog", s.lemmas[0].word);
    EXPECT_FALSE(s.hypernyms.empty());
    EXPECT_FALSE(s.hyponyms.empty());
    EXPECT_FALSE(s.gloss.empty());
    // An offset is the byte position where a synset's line starts in the data file, so one byte
    // further on must be refused instead of read as a synset.
    EXPECT_FALSE(wn->synset(dog[0].offset + 1, s)) << "no synset starts inside a line";

    EXPECT_TRUE(wn->senses("qwzx").empty());
    // Without a second argument the look-up is for nouns; the verb senses have to be asked for.
    EXPECT_FALSE(wn->senses("walk", WnPos::verb).empty());
    EXPECT_GT(wn->senses("walk", WnPos::verb)[0].count, 0);
}

// WordNet links Mars to planet as an instance and not as a kind, so the walk down from planet%1
// has to follow both sorts of link.
TEST_F(ThemesTest, AnInstanceHyponymIsBelowItsClass)
{
    std::uint32_t planet;
    ASSERT_TRUE(wn->sense_offset("planet", 1, planet));
    ThemeSynsets below = synsets({"planet%1"});
    for (const char *name : {"Mars", "Jupiter", "Neptune"}) {
        std::vector<WnSense> senses = wn->senses(name);
        ASSERT_FALSE(senses.empty()) << name;
        bool found = false;
        // One sense below planet is enough, since a name such as Mars has others, the god among
        // them.
        for (const WnSense &s : senses)
            found = found || below.holds(s.offset);
        EXPECT_TRUE(found) << name;
    }
    // The root itself is not a member; otherwise the word planet would turn up in a list of
    // planets.
    EXPECT_FALSE(below.holds(planet)) << "a root's members are below it";
}

// Endings alone cannot turn mice into mouse, so irregular forms are covered along with regular
// ones. In "farm animals" the last word is reduced and the blank becomes an underscore.
TEST_F(ThemesTest, BaseFormsUndoRegularInflections)
{
    struct Case {
        const char *word;
        WnPos pos;
        const char *base;
    } cases[] = {
        {"dogs", WnPos::noun, "dog"},
        {"boxes", WnPos::noun, "box"},
        {"mice", WnPos::noun, "mouse"},
        {"berries", WnPos::noun, "berry"},
        {"farm animals", WnPos::noun, "farm_animal"},
        {"walked", WnPos::verb, "walk"},
        {"running", WnPos::verb, "run"},
        {"bigger", WnPos::adj, "big"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> bases = wn->base_forms(c.word, c.pos);
        // Several base forms may come back, so the wanted one is searched for and not expected at
        // the front.
        EXPECT_NE(bases.end(), std::find(bases.begin(), bases.end(), c.base)) << c.word;
    }
    EXPECT_TRUE(wn->base_forms("dog").empty()) << "a lemma is no inflection";
    EXPECT_TRUE(wn->base_forms("qwzxs").empty());
}

// A failed open names the file it looked for and leaves an object that can still be asked: it says
// it is not open and finds no senses.
TEST(WordnetOpen, AMissingDirectoryIsReported)
{
    WordNet wn;
    Status opened = wn.open("/nonexistent/wordnet");
    ASSERT_FALSE(opened.ok());
    EXPECT_NE(std::string::npos, opened.why().find("WordNet is not installed")) << opened.why();
    EXPECT_NE(std::string::npos, opened.why().find("/nonexistent/wordnet/index.noun"));
    EXPECT_FALSE(wn.is_open());
    EXPECT_TRUE(wn.senses("dog").empty());
}

// ---------------------------------------------------------------- the rules

// Known wrong members, each a rare sense under its theme, and right ones
// that WordNet lists late.
TEST_F(ThemesTest, TheRulesKeepWhatAWordUsuallyMeans)
{
    ThemeSynsets animals = synsets({"animal%1"});
    ThemeSynsets fruit = synsets({"edible_fruit%1"});
    // The second list cuts a branch out of the theme: vodka is a beverage, but it lies under
    // alcohol and so gets no rule.
    ThemeSynsets drinks = synsets({"beverage%1"}, {"alcohol%1"});
    // Each row pairs a lemma with the rule expected to admit it. none means it stays out, first
    // that its leading sense is on the theme, guise that a later sense is let in although another
    // comes before it.
    struct Case {
        const ThemeSynsets *theme;
        const char *lemma;
        ThemeRule rule;
    } cases[] = {
        {&animals, "head", ThemeRule::none},    // the body part first
        {&animals, "captive", ThemeRule::none}, // a prisoner as often
        {&animals, "racer", ThemeRule::none},   // a driver first
        {&animals, "dog", ThemeRule::first},
        {&animals, "lobster", ThemeRule::guise}, // its meat comes first
        {&fruit, "banana", ThemeRule::guise},    // the plant comes first
        {&fruit, "peach", ThemeRule::guise},
        {&fruit, "apple", ThemeRule::first},
        {&drinks, "vodka", ThemeRule::none}, // under alcohol, left out
        {&drinks, "lemonade", ThemeRule::first},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.rule, theme_rule(*wn, *c.theme, c.lemma)) << c.lemma;
}

// ---------------------------------------------------------------- the curated themes

struct Curated {
    // The definitions parsed from the source file beside the themes loaded from the staged data.
    // Both are expected in the same order, so one index serves for both. themes is null until
    // loading succeeds, so loaded must be asserted before it is used.
    std::vector<ThemeSpec> specs;
    ThemeAll all;
    const std::vector<Theme> *themes = nullptr;
    Status loaded;
};

// Reads both files at the first call and hands out the same object afterwards.
Curated &curated()
{
    static Curated c;
    static bool done = false;
    if (!done) {
        // Set before the work, so a parse error is reported once, in the test that happens to call
        // first; the loading result is kept for each test to assert.
        done = true;
        Status parsed = theme_specs_parse(read_text(GRIDGEN_THEMES_FILE), c.specs, c.all);
        EXPECT_TRUE(parsed.ok()) << parsed.why();
        c.loaded = themes_curated(c.themes);
    }
    return c;
}

// The common words the child's lists are drawn from: the coded dictionary
// the build stages and the small word list; names from the large list.
struct CommonWords {
    // Dictionary words are in capitals as decoded, while the two lists keep the case of their
    // files; look-ups must convert a word to suit.
    std::set<std::string> dictionary, small, large;
};

const CommonWords &common_words()
{
    static CommonWords w;
    static bool done = false;
    if (!done) {
        done = true;
        std::string dir = data_path("zbdic.fd/");
        for (char c = 'A'; c <= 'Z'; ++c) {
            std::string bytes = read_text(dir + c + ".dic");
            // The dictionary files are sequences of 7-byte records, and an incomplete one at the
            // end is skipped: 20 bytes give records at 0 and 7, and the last 6 bytes are not read.
            for (std::size_t k = 0; k + 7 <= bytes.size(); k += 7) {
                char plain[15];
                decode(bytes.data() + k, code, plain);
                // Decoded words may be padded with blanks. strcspn stops at the first blank or at
                // the terminator, so a word without padding is kept whole.
                w.dictionary.insert(std::string(plain, std::strcspn(plain, " ")));
            }
        }
        w.small = read_words("/usr/share/dict/american-english-small");
        w.large = read_words("/usr/share/dict/american-english");
    }
    return w;
}

// Tests against the lists of five languages, not English alone. The word must be in capitals, and
// the binary search relies on each list being sorted.
bool is_rude(const std::string &capitals)
{
    for (const char *lang : {"en", "fr", "es", "de", "it"}) {
        const std::vector<std::string> &rude = rude_words(lang);
        if (std::binary_search(rude.begin(), rude.end(), capitals))
            return true;
    }
    return false;
}

TEST_F(ThemesTest, TheCuratedThemesAreStagedWithTheirDefinitions)
{
    Curated &c = curated();
    ASSERT_TRUE(c.loaded.ok()) << c.loaded.why();
    ASSERT_GE(c.themes->size(), 40u);
    // Equal sizes are asserted before the loop, which indexes both lists with k.
    ASSERT_EQ(c.specs.size(), c.themes->size());
    for (std::size_t k = 0; k < c.specs.size(); ++k) {
        EXPECT_EQ(c.specs[k].name, (*c.themes)[k].name);
        EXPECT_TRUE((*c.themes)[k].curated);
    }
    EXPECT_FALSE(c.all.never.empty());
}

// Whether a word list holds a word of capitals, in small letters or as a
// name.
bool listed(const std::set<std::string> &list, const std::string &word)
{
    // MARS is looked up as mars and then as Mars. The word must not be empty, since substr(1) on
    // an empty string throws.
    return list.count(lower(word)) || list.count(word.substr(0, 1) + lower(word.substr(1)));
}

// Every word of every curated theme: under its theme by the rules (or let
// in or added by hand in the data), common and single for a child, clean;
// an adult's own word well known (a word of the large list, a name common
// as a name), no description, nor a name the list has as one word.
TEST_F(ThemesTest, EveryCuratedWordIsOnItsThemeCommonAndClean)
{
    Curated &c = curated();
    ASSERT_TRUE(c.loaded.ok()) << c.loaded.why();
    const CommonWords &common = common_words();
    // Missing dictionary files read as empty, so this stops with one clear failure instead of one
    // for many of the words below.
    ASSERT_GT(common.dictionary.size(), 8000u);
    // Converted by shown, because the data writes polar_bear where a theme's list has POLAR BEAR.
    std::set<std::string> known, odd;
    for (const std::string &w : c.all.known)
        known.insert(shown(w));
    for (const std::string &w : c.all.odd)
        odd.insert(shown(w));
    for (std::size_t k = 0; k < c.specs.size(); ++k) {
        const ThemeSpec &spec = c.specs[k];
        const Theme &theme = (*c.themes)[k];
        SCOPED_TRACE(theme.name);
        if (!theme.small) {
            EXPECT_GE(theme.child.size(), 30u) << "a topic with fewer is marked small";
        }
        EXPECT_LE(theme.child.size(), theme.adult.size());
        // The size comparison above cannot show that the child's list is part of the adult's; this
        // tests it word by word.
        for (const std::string &word : theme.child)
            EXPECT_TRUE(holds(theme.adult, word)) << word << ": the adult's list has it too";

        // Which lemmas each shown word comes from, and by which rule.
        ThemeSynsets members;
        // The members are worked out afresh from the definition, so the staged words are checked
        // against WordNet and not against themselves.
        ASSERT_TRUE(theme_synsets(*wn, spec, members).ok());
        // One shown word can have several lemmas: turkey and Turkey both appear as TURKEY. All are
        // kept, and the rule check below chooses by case.
        std::map<std::string, std::vector<std::string>> lemmas;
        for (std::uint32_t offset : members.members) {
            WnSynset s;
            ASSERT_TRUE(wn->synset(offset, s));
            for (const WnLemma &l : s.lemmas)
                lemmas[shown(l.word)].push_back(l.word);
        }
        // added is kept apart from by_hand because it excuses more. Both spare a word the rule
        // check, but only an added word also passes the later tests of being well known.
        std::set<std::string> by_hand, added;
        for (const std::string &w : spec.keep)
            by_hand.insert(shown(w));
        for (const std::string &w : spec.add)
            added.insert(shown(w));
        by_hand.insert(added.begin(), added.end());
        std::set<std::string> dropped;
        for (const std::string &w : spec.drop)
            dropped.insert(shown(w));
        for (const std::string &w : c.all.never)
            dropped.insert(shown(w));

        for (const std::string &word : theme.adult) {
            SCOPED_TRACE(word);
            EXPECT_FALSE(dropped.count(word));
            if (!by_hand.count(word)) {
                bool ruled = false;
                // A word with no lemma under the theme gets an empty list here, so ruled stays
                // false and the test fails for it.
                for (const std::string &lemma : lemmas[word]) {
                    // A capital first letter marks a name. It has to agree with the theme: a theme
                    // of names takes Turkey, one of ordinary words takes turkey.
                    bool proper = lemma[0] >= 'A' && lemma[0] <= 'Z';
                    ruled = ruled || (proper == theme.proper &&
                                      theme_rule(*wn, members, lemma) != ThemeRule::none);
                }
                EXPECT_TRUE(ruled) << "its first sense is under the theme, or a rule lets it in";
            }
            // Clean, whole and word by word, as the grid spells it.
            std::string placed;
            std::size_t start = 0;
            int parts = 0;
            // Splits at the blanks while joining the parts. POLAR BEAR gives POLAR from 0 and BEAR
            // from 6; start then becomes 11, past the size of 10, and the loop ends with 2 parts
            // and POLARBEAR in placed.
            while (start <= word.size()) {
                std::size_t end = word.find(' ', start);
                if (end == word.npos)
                    end = word.size();
                std::string part = word.substr(start, end - start);
                EXPECT_FALSE(is_rude(part)) << part;
                placed += part;
                ++parts;
                start = end + 1;
            }
            EXPECT_LE(parts, 2);
            // The joined spelling is tested as well, because a rude word could form across the
            // blank.
            EXPECT_FALSE(is_rude(placed));
            // A hyphen, an apostrophe or an accented letter left in a word fails here.
            EXPECT_EQ(placed.npos, placed.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
            EXPECT_GE(placed.size(), 3u);
            EXPECT_LE(placed.size(), 25u);
            // The stricter checks below are for words found only in the adult's list; those the
            // child shares are checked in the loop at the end.
            if (holds(theme.child, word))
                continue;

            EXPECT_FALSE(odd.count(word));
            if (parts == 1) {
                EXPECT_TRUE(listed(common.large, word) || known.count(word) || added.count(word))
                    << "an adult's own word is in the large list or known by hand";
                continue;
            }
            for (const char *describing : {"DOMESTIC ", "FEMALE ", "MALE ", "YOUNG "})
                EXPECT_NE(0u, word.rfind(describing, 0)) << "a description, not a name";
            // A list with SEAHORSE in it, for instance, must not offer SEA HORSE as a second word.
            EXPECT_FALSE(holds(theme.adult, placed)) << "the list has the name as one word";
            // Common as a name: known or added by hand, or tagged in
            // WordNet's texts in its sense under the theme.
            int tagged = 0;
            for (const std::string &lemma : lemmas[word])
                for (const WnSense &sense : wn->senses(lemma))
                    if (sense.form == lemma && members.holds(sense.offset))
                        tagged = std::max(tagged, sense.count);
            EXPECT_TRUE(known.count(word) || added.count(word) || tagged > 0)
                << "a name of two words is common as a name";
        }
        for (const std::string &word : theme.child) {
            SCOPED_TRACE(word);
            EXPECT_EQ(word.npos, word.find_first_of(" -")) << "a child's word is one word";
            // Names (those of a theme of names, and the breeds and brands a
            // theme lets in) are common when the large list has them: the
            // small one holds few.
            std::string name = word.substr(0, 1) + lower(word.substr(1));
            // The small list is tried with small letters and as a name. The large list is tried
            // only as a name or in full capitals, so an ordinary word found there in small letters
            // alone does not count as common.
            bool is_common = common.dictionary.count(word) || common.small.count(lower(word)) ||
                             common.small.count(name) || common.large.count(name) ||
                             common.large.count(word);
            EXPECT_TRUE(is_common) << "in the dictionary or a word list";
        }
    }
}

// The curated theme of a name.
const Theme &theme(const std::string &name)
{
    // The themes must have loaded, which each caller asserts first.
    const Curated &c = curated();
    for (const Theme &t : *c.themes)
        if (t.name == name)
            return t;
    ADD_FAILURE() << "no theme " << name;
    // A reference has to be returned after the failure too, so the first theme stands in and the
    // test goes on, already marked as failed.
    return c.themes->front();
}

TEST_F(ThemesTest, KnownWrongMembersAreLeftOutAndLateRightOnesKept)
{
    Curated &c = curated();
    ASSERT_TRUE(c.loaded.ok()) << c.loaded.why();
    struct Case {
        const char *theme, *word;
        bool kept;
    } cases[] = {
        {"animals", "HEAD", false},        {"animals", "CAPTIVE", false},
        {"animals", "RACER", false},       {"drinks", "VODKA", false},
        {"drinks", "BEER", false},         {"drinks", "CIDER", false},
        {"fruit", "BANANA", true},         {"fruit", "PEACH", true},
        {"farm animals", "COW", true},     {"farm animals", "PIG", true},
        {"farm animals", "SHEEP", true},   {"farm animals", "GOAT", true},
        {"farm animals", "HORSE", true},   {"farm animals", "DOG", false},
        {"farm animals", "POODLE", false}, {"body parts", "BREAST", false},
        {"planets", "PLUTO", false},       {"planets", "MERCURY", true},
        {"countries", "TURKEY", true},     {"birds", "TURKEY", true},
    };
    for (const Case &k : cases) {
        const Theme &t = theme(k.theme);
        // A word kept out is tested against the adult's list alone; that is enough because the
        // child's list is part of it. A kept word has to be in both.
        EXPECT_EQ(k.kept, holds(t.adult, k.word)) << k.theme << ": " << k.word;
        if (k.kept) {
            EXPECT_TRUE(holds(t.child, k.word)) << k.theme << ": " << k.word;
        }
    }
    // Eight planets remain because Pluto is left out.
    EXPECT_EQ(8u, theme("planets").child.size());
}

// Odd words the WordNet data offers an adult's list, left out: obscure
// names, descriptions, categories, pet names, odd names of the tagged
// texts; and well-known ones taken.
TEST_F(ThemesTest, AnAdultsListLeavesOutOddWordsAndTakesCommonNames)
{
    Curated &c = curated();
    ASSERT_TRUE(c.loaded.ok()) << c.loaded.why();
    // adult tells whether the adult's list has the word. None of the words may be in the child's
    // list, those an adult gets included: POLAR BEAR has two words, and OCELOT is single but not
    // among the common ones.
    struct Case {
        const char *theme, *word;
        bool adult;
    } cases[] = {
        {"animals", "BRUSH WOLF", false},       {"animals", "GRAPE LOUSE", false},
        {"animals", "POUCHED RAT", false},      {"animals", "SKUNK BEAR", false},
        {"animals", "TURKEY BUZZARD", false},   {"animals", "OCEAN PERCH", false},
        {"animals", "DOMESTIC ANIMAL", false},  {"animals", "DOMESTIC LLAMA", false},
        {"animals", "GAME BIRD", false},        {"animals", "ARTHROPOD", false},
        {"animals", "CETACEAN", false},         {"animals", "DOGGIE", false},
        {"animals", "HOOP SNAKE", false},       {"farm animals", "FEMALE HORSE", false},
        {"farm animals", "BEEF CATTLE", false}, {"farm animals", "DOMESTIC GOAT", false},
        {"farm animals", "MILK COW", false},    {"countries", "SOVIET UNION", false},
        {"animals", "POLAR BEAR", true},        {"animals", "OCELOT", true},
        {"pets", "GUINEA PIG", true},           {"fish", "SEA HORSE", true},
        {"desserts", "ICE CREAM", true},        {"US states", "NEW YORK", true},
    };
    for (const Case &k : cases) {
        const Theme &t = theme(k.theme);
        EXPECT_EQ(k.adult, holds(t.adult, k.word)) << k.theme << ": " << k.word;
        EXPECT_FALSE(holds(t.child, k.word)) << k.theme << ": " << k.word;
    }
}

// ---------------------------------------------------------------- finding a theme

TEST_F(ThemesTest, ATopicFindsItsCuratedThemeByAnyOfItsNames)
{
    // A topic may be the name, an alias, a singular or another spelling, with stray blanks and in
    // any case; the theme found carries the name as the data writes it.
    struct Case {
        const char *topic, *name;
    } cases[] = {
        {"farm animals", "farm animals"},
        {"  Farm   Animals ", "farm animals"},
        {"FARM ANIMAL", "farm animals"},
        {"livestock", "farm animals"},
        {"colors", "colours"},
        {"colour", "colours"},
        {"planet", "planets"},
        {"US state", "US states"},
        {"musical instrument", "musical instruments"},
        {"dog", "dogs"},
    };
    for (const Case &c : cases) {
        Theme t;
        Status found = theme_find(c.topic, t);
        ASSERT_TRUE(found.ok()) << c.topic << ": " << found.why();
        EXPECT_EQ(c.name, t.name) << c.topic;
        EXPECT_TRUE(t.curated);
    }
}

TEST_F(ThemesTest, AnyOtherNounIsLookedUp)
{
    Theme t;
    Status found = theme_find("dinosaurs", t);
    ASSERT_TRUE(found.ok()) << found.why();
    EXPECT_FALSE(t.curated);
    EXPECT_EQ("dinosaurs", t.name);
    EXPECT_EQ("Dinosaurs", t.title);
    EXPECT_FALSE(t.proper);
    // A looked-up noun must yield some word, but it may be in either list.
    EXPECT_FALSE(t.adult.empty() && t.rare.empty());
    // The rare words are a reserve separate from the adult's list, so no word is in both.
    for (const std::string &word : t.rare)
        EXPECT_FALSE(holds(t.adult, word)) << word;

    // A class of names takes the names: WordNet's planets are instances.
    ASSERT_TRUE(theme_find("major planet", t).ok());
    EXPECT_TRUE(t.proper);
    EXPECT_TRUE(holds(t.child, "MARS"));

    ASSERT_TRUE(theme_find("reptile", t).ok()) << "curated";
    ASSERT_TRUE(theme_find("snake", t).ok());
    EXPECT_FALSE(t.curated);
    // Which of the two lists has COBRA depends on how common the word counts as; either will do.
    EXPECT_TRUE(holds(t.child, "COBRA") || holds(t.adult, "COBRA"));
    // Names known by hand and well-known words for an adult; odd names only
    // when short of words.
    EXPECT_TRUE(holds(t.adult, "KING COBRA"));
    EXPECT_TRUE(holds(t.adult, "ANACONDA"));
    EXPECT_FALSE(holds(t.adult, "HOOP SNAKE"));
    EXPECT_TRUE(holds(t.rare, "HOOP SNAKE"));

    // The names of a theme of names are the large list's names, not its
    // words: the river Cam is no CAM.
    ASSERT_TRUE(theme_find("river", t).ok());
    EXPECT_TRUE(t.proper);
    EXPECT_FALSE(holds(t.adult, "CAM"));
    EXPECT_TRUE(holds(t.rare, "CAM"));
}

TEST_F(ThemesTest, ATopicThatIsNoNounFindsNothingAndGetsSuggestions)
{
    // A made-up word, an adverb and an empty topic all fail, and each still gets suggestions,
    // three when no number is given.
    for (const char *topic : {"qwzx", "quickly", ""}) {
        SCOPED_TRACE(topic);
        Theme t;
        Status found = theme_find(topic, t);
        EXPECT_FALSE(found.ok());
        std::vector<std::string> near = theme_suggestions(topic);
        EXPECT_EQ(3u, near.size());
    }
    Theme t;
    EXPECT_NE(std::string::npos, theme_find("qwzx", t).why().find("\"qwzx\" is not a noun"));
    // Themes holding the word come first, then the nearest names.
    std::vector<std::string> near = theme_suggestions("lion", 5);
    EXPECT_NE(near.end(), std::find(near.begin(), near.end(), "wild cats"));
    EXPECT_NE(near.end(), std::find(near.begin(), near.end(), "animals"));
    // One missing letter still leads to the nearest name. at throws if no suggestion comes back,
    // where an index would read outside the vector.
    EXPECT_EQ("animals", theme_suggestions("animls", 1).at(0));
}

// ---------------------------------------------------------------- drawing

TEST(ThemeTitle, IsTheNameInTitleCase)
{
    EXPECT_EQ("Farm Animals", theme_title("farm animals"));
    EXPECT_EQ("US States", theme_title("US states"));
    EXPECT_EQ("Sea-Life", theme_title("sea-life"));
    EXPECT_EQ("", theme_title(""));
}

// Eight words for a child, one more for an adult and two rare ones: small enough for the tests
// below to count pools by hand.
Theme fixture_theme()
{
    Theme t;
    t.name = "fixture";
    t.child = {"ANT", "BEE", "CAT", "DOG", "EAGLE", "FERRET", "GIRAFFE", "HIPPOPOTAMUS"};
    t.adult = t.child;
    t.adult.push_back("POLAR BEAR");
    // POLAR BEAR was appended at the end, and the lists have to be in order.
    std::sort(t.adult.begin(), t.adult.end());
    t.rare = {"AARDWOLF", "ZORILLA"};
    return t;
}

// Size class 3 lets all lengths of the fixture in: 8 words for a child, 9 for an adult. An adult
// who wants 10 is short with 9, so the 2 rare words join and make 11; a child who wants 10 still
// gets 8.
TEST(ThemeDraw, ThePoolFollowsTheFormAndTheSizeClass)
{
    Theme t = fixture_theme();
    struct Case {
        bool adult;
        int size_class, wanted;
        std::size_t pool;
    } cases[] = {
        {false, 3, 5, 8},  {false, 1, 5, 5},  {false, 2, 2, 3},
        {true, 3, 5, 9},   {true, 2, 3, 4},   // POLAR BEAR has 9 letters
        {true, 3, 10, 11}, {false, 3, 10, 8}, // rare words only for an adult short of words
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.adult) + " " + std::to_string(c.size_class) + " " +
                     std::to_string(c.wanted));
        std::vector<std::string> pool = theme_pool(t, c.adult, c.size_class, c.wanted);
        EXPECT_EQ(c.pool, pool.size());
        EXPECT_TRUE(std::is_sorted(pool.begin(), pool.end()));
    }
}

TEST(ThemeDraw, DrawsDifferentWordsOrSaysHowManyThereAre)
{
    Theme t = fixture_theme();
    rnd_seed(7);
    std::vector<std::string> words;
    // Starts at a value no draw can report, so the check below shows that theme_draw sets it.
    int available = -1;
    ASSERT_TRUE(theme_draw(t, 8, false, 3, words, available).ok());
    EXPECT_EQ(8, available);
    std::set<std::string> distinct(words.begin(), words.end());
    // Drawing all 8 words of a pool of 8 without a repeat shows that a drawn word is not put back.
    EXPECT_EQ(8u, distinct.size());

    // One word too many fails as a whole: the eight words left from the draw before are cleared,
    // not handed out as a part result, and available still tells the number that could be had.
    Status short_of = theme_draw(t, 9, false, 3, words, available);
    EXPECT_FALSE(short_of.ok());
    EXPECT_EQ(8, available);
    EXPECT_TRUE(words.empty());
    EXPECT_EQ("only 8 words on \"fixture\"", short_of.why());
    // Asking for no words is a success with an empty result.
    EXPECT_TRUE(theme_draw(t, 0, false, 3, words, available).ok());
    EXPECT_TRUE(words.empty());

    // The same seed draws the same words.
    std::vector<std::string> first, second;
    // Seeding again before each draw puts the generator back to the same point; without the second
    // call the two draws would differ in their random numbers.
    rnd_seed(99);
    ASSERT_TRUE(theme_draw(t, 4, true, 3, first, available).ok());
    rnd_seed(99);
    ASSERT_TRUE(theme_draw(t, 4, true, 3, second, available).ok());
    EXPECT_EQ(first, second);
}

// Each word as likely as any other, whatever its letter: a chi-square test
// of 9,000 single draws from 9 words at a fixed seed.
TEST(ThemeDraw, EveryWordIsEquallyLikely)
{
    Theme t = fixture_theme();
    // The fixed seed makes the outcome the same at each run, so the test cannot fail by chance now
    // and then.
    rnd_seed(2024);
    std::map<std::string, int> seen;
    std::vector<std::string> words;
    int available;
    constexpr int draws = 9000;
    for (int k = 0; k < draws; ++k) {
        ASSERT_TRUE(theme_draw(t, 1, true, 3, words, available).ok());
        ++seen[words[0]];
    }
    // A word that was not drawn has no entry in the map, and its share would be missing from the
    // sum below, so the number of entries is checked first.
    ASSERT_EQ(9u, seen.size());
    double expected = draws / 9.0, chi = 0;
    for (const auto &[word, n] : seen)
        chi += (n - expected) * (n - expected) / expected;
    EXPECT_LT(chi, 26.1) << "chi-square with 8 degrees of freedom, p = 0.001";
}

// ---------------------------------------------------------------- the data files

TEST(ThemeSpecs, MistakesAreReportedWithTheirLine)
{
    // Most rows name the line at fault; a theme without synsets and a wrong key under [all themes]
    // are reported by the section instead. The row with [a] and [A] shows that names are compared
    // without regard to case.
    struct Case {
        const char *text, *why;
    } cases[] = {
        {"under = animal%1\n", "line 1: a key before the first [theme]"},
        {"[a]\nunder animal%1\n", "line 2: expected key = values"},
        {"[a]\ncolour = red\n", "line 2: unknown key \"colour\""},
        {"[a]\nproper = maybe\n", "line 2: proper is yes or no"},
        {"[a\n", "line 1: a theme's name is written [name]"},
        {"[a]\nunder = x%1\n[A]\nunder = y%1\n", "line 3: theme \"A\" twice"},
        {"[a]\naliases = b\n", "theme \"a\" has no synsets"},
        {"[all themes]\nunder = x%1\n", "[all themes] takes only drop, known and odd"},
        {"[all themes]\nleave = x%1\n", "[all themes] takes only drop, known and odd"},
        {"[a]\nunder = x%1\nknown = polar_bear\n", "line 3: known is a key of [all themes]"},
        {"[a]\nunder = x%1\nodd = doggie\n", "line 3: odd is a key of [all themes]"},
    };
    for (const Case &c : cases) {
        std::vector<ThemeSpec> specs;
        ThemeAll all;
        Status parsed = theme_specs_parse(c.text, specs, all);
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_EQ(c.why, parsed.why()) << c.text;
    }
    std::vector<ThemeSpec> specs;
    ThemeAll all;
    // Aliases are split at commas, since they may contain blanks, and turned to small letters;
    // lists of lemmas are split at blanks. The theme's name keeps its case, and with alone is
    // enough to give it synsets.
    ASSERT_TRUE(theme_specs_parse("# note\n[Farm Animals]\naliases = farm animal, Livestock\n"
                                  "with = cow%1\nadd = ox\n[all themes]\ndrop = war\n"
                                  "known = polar_bear meerkat\nodd = doggie\n",
                                  specs, all)
                    .ok());
    // The [all themes] section fills all and does not count as a theme.
    ASSERT_EQ(1u, specs.size());
    EXPECT_EQ("Farm Animals", specs[0].name);
    EXPECT_EQ((std::vector<std::string>{"farm animal", "livestock"}), specs[0].aliases);
    EXPECT_EQ(std::vector<std::string>{"war"}, all.never);
    EXPECT_EQ((std::vector<std::string>{"polar_bear", "meerkat"}), all.known);
    EXPECT_EQ(std::vector<std::string>{"doggie"}, all.odd);
}

// A word is common, known or odd by the list it came from, read back from
// the text as mkthemes writes it.
using ThemeLexiconTest = GridgenTest;

TEST_F(ThemeLexiconTest, TellsCommonKnownAndOddWords)
{
    ThemeLexicon made;
    // The lists overlap on purpose. A common word is known as well, even if listed only as common,
    // and is not odd, as seal shows; doggie, listed as both known and odd, counts as odd.
    made.set({"cow", "Mars", "seal"}, {"GIN"}, {"ocelot", "polar_bear", "cow", "doggie"},
             {"doggie", "hoop_snake", "seal"});
    enter_scratch_dir("lexicon");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // load reads it.
    std::ofstream("common.txt") << made.common_text();
    std::ofstream("exclude.txt") << made.excluded_text();
    ThemeLexicon loaded;
    ASSERT_TRUE(loaded.load("common.txt", "exclude.txt").ok());
    // Look-ups respect case, so mars does not find Mars. They match whole words: oce, the start of
    // ocelot, and ocelots, which goes beyond it, are both unknown.
    struct Case {
        const char *word;
        bool common, known, odd;
    } cases[] = {
        {"cow", true, true, false},     {"seal", true, true, false}, // common wins
        {"Mars", true, true, false},    {"mars", false, false, false},
        {"ocelot", false, true, false}, {"polar_bear", false, true, false},
        {"doggie", false, false, true}, {"hoop_snake", false, false, true},
        {"zebra", false, false, false}, {"", false, false, false},
        {"oce", false, false, false},   {"ocelots", false, false, false},
    };
    // The same table is run on the lexicon as set and on the one read back, so a loss in writing
    // or loading shows up as a difference between them.
    for (const ThemeLexicon *lexicon : {&made, &loaded})
        for (const Case &c : cases) {
            SCOPED_TRACE(c.word);
            EXPECT_EQ(c.common, lexicon->common(c.word));
            EXPECT_EQ(c.known, lexicon->known(c.word));
            EXPECT_EQ(c.odd, lexicon->odd(c.word));
        }
    EXPECT_FALSE(loaded.clean("GIN"));
    EXPECT_TRUE(loaded.clean("COW"));
}

TEST(ThemeCuratedFile, RoundTripsAndRefusesDamagedLines)
{
    Theme t = fixture_theme();
    // Set so that the mark is seen to survive the round trip; a plain fixture would leave it at
    // its default.
    t.small = true;
    ThemeSpec spec;
    spec.aliases = {"critters", "beasts"};
    std::string line = theme_curated_line(t, spec);
    std::vector<Theme> themes;
    std::vector<std::vector<std::string>> aliases;
    ASSERT_TRUE(theme_curated_parse("# head\n" + line, themes, aliases).ok());
    ASSERT_EQ(1u, themes.size());
    EXPECT_EQ(t.child, themes[0].child);
    EXPECT_EQ(t.adult, themes[0].adult);
    EXPECT_TRUE(themes[0].small);
    // The fixture has two rare words, but the line does not carry them, so a theme read back has
    // none.
    EXPECT_TRUE(themes[0].rare.empty());
    EXPECT_EQ(spec.aliases, aliases[0]);

    // The damaged lines have, in turn, one field too few, an unknown word in the third field and
    // an empty name.
    for (const char *bad : {"name\tcommon\tA\tB\n", "name\t\tstrange\tA\t\n", "\t\tcommon\tA\t\n"})
        EXPECT_FALSE(theme_curated_parse(bad, themes, aliases).ok()) << bad;
}

} // namespace
