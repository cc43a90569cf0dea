// Words on a theme: the theme definitions and their synsets, the rules
// that keep a word, the filters, the curated file, the look-up of any noun
// and the draw.
#include "themes/themes.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "engine/rude.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "state/state.h"

namespace
{

// Letters a word may have; shorter words hide too easily in the filler.
constexpr std::size_t THEME_SHORTEST = 3;
// A word longer than the grid is wide fits only down.
constexpr std::size_t THEME_LONGEST = static_cast<std::size_t>(MAX_COLS);
// The size classes of the automatic list.
constexpr std::size_t THEME_SMALL_MOST = 5, THEME_BIG_LEAST = 6;
// Bytes the data files may have; far more than they hold.
constexpr std::size_t THEME_FILE_LIMIT = 16u << 20;

bool theme_is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool theme_is_lower(char c) { return c >= 'a' && c <= 'z'; }
char theme_upper(char c) { return theme_is_lower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
char theme_lower(char c) { return theme_is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

std::string theme_lowered(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        c = theme_lower(c);
    return out;
}

// Blanks, tabs and a carriage return off both ends.
std::string_view theme_trim(std::string_view text)
{
    while (!text.empty() && std::strchr(" \t\r", text.front()))
        text.remove_prefix(1);
    while (!text.empty() && std::strchr(" \t\r", text.back()))
        text.remove_suffix(1);
    return text;
}

// Pieces of text between the separators, trimmed, empty ones left out.
std::vector<std::string> theme_split(std::string_view text, const char *separators)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == text.npos)
            end = text.size();
        std::string_view piece = theme_trim(text.substr(start, end - start));
        if (!piece.empty())
            out.emplace_back(piece);
        start = end + 1;
    }
    return out;
}

// The parts of a lemma, split at '_', '-' and blanks.
std::vector<std::string> theme_parts(std::string_view lemma) { return theme_split(lemma, "_- "); }

} // namespace

bool theme_letters(std::string_view word)
{
    if (word.empty())
        return false;
    for (char c : word)
        if (!theme_is_upper(c) && !theme_is_lower(c))
            return false;
    return true;
}

std::string theme_shown(std::string_view lemma)
{
    std::string out;
    for (char c : lemma)
        out += c == '_' ? ' ' : theme_upper(c);
    return out;
}

namespace
{

// The letters a grid holds of a shown word.
std::size_t theme_placed_length(std::string_view shown)
{
    std::size_t n = 0;
    for (char c : shown)
        n += c != ' ' && c != '-';
    return n;
}

bool theme_sorted_holds(const std::vector<std::string> &sorted, std::string_view word)
{
    auto it = std::lower_bound(sorted.begin(), sorted.end(), word,
                               [](const std::string &a, std::string_view b) { return a < b; });
    return it != sorted.end() && *it == word;
}

void theme_sort_unique(std::vector<std::string> &words)
{
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
}

// Edit distance of two short texts.
std::size_t theme_distance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t jb = 0; jb <= b.size(); ++jb)
        row[jb] = jb;
    for (std::size_t ia = 1; ia <= a.size(); ++ia) {
        std::size_t diagonal = row[0];
        row[0] = ia;
        for (std::size_t jb = 1; jb <= b.size(); ++jb) {
            std::size_t above = row[jb];
            row[jb] = std::min({row[jb] + 1, row[jb - 1] + 1, diagonal + (a[ia - 1] != b[jb - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// A topic as names are compared: small letters, single blanks.
std::string theme_normal(std::string_view topic)
{
    std::string out;
    for (char c : theme_trim(topic)) {
        if (c == '_' || c == '\t')
            c = ' ';
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += theme_lower(c);
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The forms a name may take in the singular: the name itself, and its last
// word without a plural ending.  Enough to match "farm animal" with "farm
// animals" and "dog" with "dogs", without WordNet.
std::vector<std::string> theme_singulars(const std::string &name)
{
    std::vector<std::string> out{name};
    for (const char *ending : {"ies", "es", "s"}) {
        std::size_t n = std::strlen(ending);
        if (name.size() > n + 2 && name.compare(name.size() - n, n, ending) == 0) {
            std::string stem = name.substr(0, name.size() - n);
            out.push_back(std::strcmp(ending, "ies") == 0 ? stem + "y" : stem);
        }
    }
    return out;
}

bool theme_same_name(const std::string &a, const std::string &b)
{
    for (const std::string &x : theme_singulars(a))
        for (const std::string &y : theme_singulars(b))
            if (x == y)
                return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------- titles and draws

std::string theme_title(std::string_view name)
{
    std::string out(name);
    bool start = true;
    for (char &c : out) {
        if (start)
            c = theme_upper(c);
        start = c == ' ' || c == '-';
    }
    return out;
}

std::vector<std::string> theme_pool(const Theme &theme, bool adult, int size_class, int wanted)
{
    auto fits = [size_class](const std::string &word) {
        std::size_t n = theme_placed_length(word);
        if (size_class == 1)
            return n <= THEME_SMALL_MOST;
        if (size_class == 2)
            return n >= THEME_BIG_LEAST;
        return true;
    };
    std::vector<std::string> pool;
    for (const std::string &word : adult ? theme.adult : theme.child)
        if (fits(word))
            pool.push_back(word);
    if (adult && static_cast<int>(pool.size()) < wanted) {
        for (const std::string &word : theme.rare)
            if (fits(word))
                pool.push_back(word);
        std::sort(pool.begin(), pool.end());
    }
    return pool;
}

Status theme_draw(const Theme &theme, int wanted, bool adult, int size_class,
                  std::vector<std::string> &words, int &available)
{
    words.clear();
    std::vector<std::string> pool = theme_pool(theme, adult, size_class, wanted);
    available = static_cast<int>(pool.size());
    if (wanted <= 0)
        return Status();
    if (available < wanted)
        return Status::fail("only " + std::to_string(available) +
                            (available == 1 ? " word" : " words") + " on " +
                            status_quoted(theme.name));
    // The first wanted places of a shuffle: every word equally likely, none
    // twice.
    for (int k = 0; k < wanted; ++k) {
        int pick = k + rnd_range(available - k) - 1;
        std::swap(pool[static_cast<std::size_t>(k)], pool[static_cast<std::size_t>(pick)]);
        words.push_back(pool[static_cast<std::size_t>(k)]);
    }
    return Status();
}

// ---------------------------------------------------------------- the lexicon

void ThemeLexicon::set(std::vector<std::string> common, std::vector<std::string> excluded,
                       std::vector<std::string> known, std::vector<std::string> odd)
{
    auto text = [](std::vector<std::string> words) {
        theme_sort_unique(words);
        std::string out;
        for (const std::string &word : words)
            if (!word.empty())
                out += word + "\n";
        return out;
    };
    // A known or odd word is marked on its line, after a blank: the lines
    // stay sorted by their first field, as the search needs.
    theme_sort_unique(common);
    theme_sort_unique(odd);
    std::vector<std::string> lines = common;
    for (const std::string &word : odd)
        if (!word.empty() && !theme_sorted_holds(common, word))
            lines.push_back(word + " odd");
    for (const std::string &word : known)
        if (!word.empty() && !theme_sorted_holds(common, word) && !theme_sorted_holds(odd, word))
            lines.push_back(word + " known");
    common_ = text(std::move(lines));
    excluded_ = text(std::move(excluded));
}

Status ThemeLexicon::load(const std::string &common_path, const std::string &exclude_path)
{
    FilesRead common, excluded;
    Status got = files_read_plain(common_path, THEME_FILE_LIMIT, common);
    if (!got.ok())
        return Status::fail(common_path + ": " + got.why());
    got = files_read_plain(exclude_path, THEME_FILE_LIMIT, excluded);
    if (!got.ok())
        return Status::fail(exclude_path + ": " + got.why());
    common_ = std::move(common.bytes);
    excluded_ = std::move(excluded.bytes);
    return Status();
}

// What the line of a word says after it: "" common, " known", " odd"; no
// value when the word has no line.
std::optional<std::string_view> ThemeLexicon::mark(std::string_view word) const
{
    std::string_view line = word.empty() ? std::string_view() : wordnet_find_line(common_, word);
    if (line.empty())
        return std::nullopt;
    return line.substr(word.size());
}

bool ThemeLexicon::common(std::string_view word) const { return mark(word) == ""; }

bool ThemeLexicon::known(std::string_view word) const
{
    std::optional<std::string_view> m = mark(word);
    return m && *m != " odd";
}

bool ThemeLexicon::odd(std::string_view word) const { return mark(word) == " odd"; }

bool ThemeLexicon::clean(std::string_view capitals) const
{
    if (!capitals.empty() && !wordnet_find_line(excluded_, capitals).empty())
        return false;
    for (const char *lang : {"en", "fr", "es", "de", "it"}) {
        const std::vector<std::string> &rude = rude_words(lang);
        if (std::binary_search(rude.begin(), rude.end(), capitals,
                               [](std::string_view a, std::string_view b) { return a < b; }))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- definitions

Status theme_specs_parse(std::string_view text, std::vector<ThemeSpec> &out, ThemeAll &all)
{
    out.clear();
    all = ThemeAll();
    std::size_t number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == text.npos)
            end = text.size();
        std::string_view line = theme_trim(text.substr(start, end - start));
        start = end + 1;
        ++number;
        auto fail = [number](const std::string &why) {
            return Status::fail("line " + std::to_string(number) + ": " + why);
        };
        if (line.empty() || line[0] == '#')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 3)
                return fail("a theme's name is written [name]");
            ThemeSpec spec;
            spec.name = std::string(theme_trim(line.substr(1, line.size() - 2)));
            for (const ThemeSpec &s : out)
                if (theme_normal(s.name) == theme_normal(spec.name))
                    return fail("theme " + status_quoted(spec.name) + " twice");
            out.push_back(std::move(spec));
            continue;
        }
        std::size_t eq = line.find('=');
        if (eq == line.npos)
            return fail("expected key = values");
        if (out.empty())
            return fail("a key before the first [theme]");
        std::string key(theme_trim(line.substr(0, eq)));
        std::string_view value = theme_trim(line.substr(eq + 1));
        ThemeSpec &spec = out.back();
        std::vector<std::string> *list = nullptr;
        if (key == "aliases") {
            for (const std::string &alias : theme_split(value, ","))
                spec.aliases.push_back(theme_normal(alias));
            continue;
        }
        if (key == "proper" || key == "small") {
            if (value != "yes" && value != "no")
                return fail(key + " is yes or no");
            (key == "proper" ? spec.proper : spec.small) = value == "yes";
            continue;
        }
        if (key == "under")
            list = &spec.under;
        else if (key == "with")
            list = &spec.with;
        else if (key == "just")
            list = &spec.just;
        else if (key == "leave")
            list = &spec.leave;
        else if (key == "keep")
            list = &spec.keep;
        else if (key == "add")
            list = &spec.add;
        else if (key == "drop")
            list = &spec.drop;
        else if ((key == "known" || key == "odd") && theme_normal(spec.name) != "all themes")
            return fail(key + " is a key of [all themes]");
        else if (key == "known")
            list = &all.known;
        else if (key == "odd")
            list = &all.odd;
        else
            return fail("unknown key " + status_quoted(key));
        for (const std::string &item : theme_split(value, " \t"))
            list->push_back(item);
    }
    for (std::size_t k = 0; k < out.size(); ++k) {
        const ThemeSpec &spec = out[k];
        if (theme_normal(spec.name) == "all themes") {
            if (!spec.under.empty() || !spec.with.empty() || !spec.just.empty() ||
                !spec.leave.empty() || !spec.keep.empty() || !spec.add.empty())
                return Status::fail("[all themes] takes only drop, known and odd");
            all.never = spec.drop;
            out.erase(out.begin() + static_cast<std::ptrdiff_t>(k--));
        } else if (spec.under.empty() && spec.with.empty() && spec.just.empty() &&
                   spec.add.empty()) {
            return Status::fail("theme " + status_quoted(spec.name) + " has no synsets");
        }
    }
    return Status();
}

Status theme_resolve(const WordNet &wn, std::string_view ref, std::uint32_t &offset)
{
    std::size_t percent = ref.find('%');
    if (percent == ref.npos) {
        if (ref.size() != 8 || ref.find_first_not_of("0123456789") != ref.npos)
            return Status::fail(status_quoted(std::string(ref)) + " is no lemma%N or offset");
        offset = static_cast<std::uint32_t>(std::stoul(std::string(ref)));
        WnSynset s;
        if (!wn.synset(offset, s))
            return Status::fail("no noun synset at " + std::string(ref));
        return Status();
    }
    std::string_view number = ref.substr(percent + 1);
    if (number.empty() || number.size() > 3 ||
        number.find_first_not_of("0123456789") != number.npos)
        return Status::fail(status_quoted(std::string(ref)) + " is no lemma%N");
    if (!wn.sense_offset(ref.substr(0, percent), std::stoi(std::string(number)), offset))
        return Status::fail("WordNet has no noun " + status_quoted(std::string(ref)));
    return Status();
}

// ---------------------------------------------------------------- synsets and rules

bool ThemeSynsets::holds(std::uint32_t offset) const
{
    return std::binary_search(members.begin(), members.end(), offset);
}

namespace
{

// The synsets below the roots of todo, but not below those of left; those
// of seen are members already.
void theme_synsets_below(const WordNet &wn, const std::set<std::uint32_t> &left,
                         std::vector<std::uint32_t> todo, std::set<std::uint32_t> seen,
                         ThemeSynsets &out)
{
    std::set<std::uint32_t> instances;
    while (!todo.empty()) {
        std::uint32_t offset = todo.back();
        todo.pop_back();
        WnSynset s;
        if (!wn.synset(offset, s))
            continue;
        for (const std::vector<std::uint32_t> *below : {&s.hyponyms, &s.instance_hyponyms})
            for (std::uint32_t next : *below) {
                if (left.count(next))
                    continue;
                if (below == &s.instance_hyponyms)
                    instances.insert(next);
                if (seen.insert(next).second)
                    todo.push_back(next);
            }
    }
    out.members.assign(seen.begin(), seen.end());
    out.instances.assign(instances.begin(), instances.end());
}

} // namespace

Status theme_synsets(const WordNet &wn, const ThemeSpec &spec, ThemeSynsets &out)
{
    out.members.clear();
    std::set<std::uint32_t> left, seen;
    std::vector<std::uint32_t> todo;
    for (const std::string &ref : spec.leave) {
        std::uint32_t offset;
        Status found = theme_resolve(wn, ref, offset);
        if (!found.ok())
            return Status::fail(spec.name + ": " + found.why());
        left.insert(offset);
    }
    for (const std::vector<std::string> *roots : {&spec.under, &spec.with, &spec.just})
        for (const std::string &ref : *roots) {
            std::uint32_t offset;
            Status found = theme_resolve(wn, ref, offset);
            if (!found.ok())
                return Status::fail(spec.name + ": " + found.why());
            if (roots != &spec.just)
                todo.push_back(offset);
            if (roots != &spec.under)
                seen.insert(offset);
        }
    theme_synsets_below(wn, left, std::move(todo), std::move(seen), out);
    return Status();
}

ThemeRule theme_rule(const WordNet &wn, const ThemeSynsets &synsets, std::string_view lemma)
{
    // The senses written in the lemma's own case.
    std::vector<WnSense> senses;
    for (WnSense &s : wn.senses(lemma))
        if (s.form == lemma)
            senses.push_back(std::move(s));
    if (senses.empty())
        return ThemeRule::none;
    const WnSense &first = senses.front();
    if (synsets.holds(first.offset))
        return ThemeRule::first;
    auto living = [](int lex_file) {
        return lex_file == LEX_ANIMAL || lex_file == LEX_FOOD || lex_file == LEX_PLANT;
    };
    WnSynset first_synset;
    wn.synset(first.offset, first_synset);
    for (const WnSense &s : senses) {
        if (!synsets.holds(s.offset))
            continue;
        const std::vector<std::uint32_t> &linked = first_synset.parts_and_wholes;
        bool related = (living(first.lex_file) && living(s.lex_file)) ||
                       std::find(linked.begin(), linked.end(), s.offset) != linked.end();
        if (related && s.count >= first.count)
            return ThemeRule::guise;
    }
    return ThemeRule::none;
}

// ---------------------------------------------------------------- making a theme

namespace
{

// A lemma found under a theme, with the rule that keeps it.
struct ThemeCandidate {
    std::string lemma;
    ThemeRule rule;
    bool instance; // the name of an instance (a planet), not of a kind
};

// Every lemma of the synsets with the rule it passes (none included).
std::vector<ThemeCandidate> theme_candidates(const WordNet &wn, const ThemeSynsets &synsets)
{
    std::map<std::string, ThemeCandidate> found;
    for (std::uint32_t offset : synsets.members) {
        WnSynset s;
        if (!wn.synset(offset, s))
            continue;
        bool instance =
            std::binary_search(synsets.instances.begin(), synsets.instances.end(), offset);
        for (const WnLemma &entry : s.lemmas) {
            auto it = found.find(entry.word);
            if (it == found.end())
                found[entry.word] = {entry.word, theme_rule(wn, synsets, entry.word), instance};
            else
                it->second.instance = it->second.instance || instance;
        }
    }
    std::vector<ThemeCandidate> out;
    for (auto &[lemma, c] : found)
        out.push_back(std::move(c));
    return out;
}

bool theme_proper_lemma(std::string_view lemma)
{
    return !lemma.empty() && theme_is_upper(lemma[0]);
}

// The first words that make a name of two words a description of a kind,
// not a name of it: "domestic goat", "female horse", "young bird", "common
// seal", "true bug".
const char *const THEME_DESCRIBING[] = {"adult",  "common", "domestic", "domesticated",
                                        "female", "male",   "true",     "young"};

bool theme_describing(std::string_view first_word)
{
    std::string lowered = theme_lowered(first_word);
    for (const char *word : THEME_DESCRIBING)
        if (lowered == word)
            return true;
    return false;
}

// The synsets under the theme that hold lemma, as written.
std::vector<std::uint32_t> theme_own_synsets(const WordNet &wn, const ThemeSynsets &synsets,
                                             std::string_view lemma, int &tagged)
{
    std::vector<std::uint32_t> out;
    tagged = 0;
    for (const WnSense &sense : wn.senses(lemma))
        if (sense.form == lemma && synsets.holds(sense.offset)) {
            out.push_back(sense.offset);
            tagged = std::max(tagged, sense.count);
        }
    return out;
}

// How an adult's list may take a word.
enum class ThemeTier {
    child,   // a child's word
    by_hand, // added to the theme or a name known by hand
    checked, // well known or tagged: taken unless a category or a longer name
    rare,    // only when a looked-up theme is short of words
};

struct ThemeWord {
    std::string shown;
    std::vector<std::uint32_t> synsets; // those under the theme that hold it
    ThemeTier tier;
    std::string closed; // a name's words written as one ("SEAHORSE"); empty for a word
    bool dropped;       // by hand: in no list, yet a kind of the words above it
};

// The words of the list below each synset: every word's synsets, walked up
// their hypernyms within the theme.
std::map<std::uint32_t, std::set<std::string>>
theme_words_below(const WordNet &wn, const ThemeSynsets &synsets,
                  const std::vector<ThemeWord> &words)
{
    std::map<std::uint32_t, std::set<std::string>> below;
    std::map<std::uint32_t, std::vector<std::uint32_t>> up; // hypernyms within the theme
    auto hypernyms = [&](std::uint32_t offset) -> const std::vector<std::uint32_t> & {
        auto it = up.find(offset);
        if (it != up.end())
            return it->second;
        std::vector<std::uint32_t> &found = up[offset];
        WnSynset s;
        if (wn.synset(offset, s))
            for (std::uint32_t next : s.hypernyms)
                if (synsets.holds(next))
                    found.push_back(next);
        return found;
    };
    for (const ThemeWord &word : words) {
        if (word.tier == ThemeTier::rare)
            continue;
        std::set<std::uint32_t> seen;
        std::vector<std::uint32_t> todo = word.synsets;
        while (!todo.empty()) {
            std::uint32_t offset = todo.back();
            todo.pop_back();
            for (std::uint32_t next : hypernyms(offset))
                if (seen.insert(next).second) {
                    below[next].insert(word.shown);
                    todo.push_back(next);
                }
        }
    }
    return below;
}

// Sorts the kept lemmas into the child's, the adult's and the rare words;
// those dropped by hand only tell what is a category.
void theme_classify(const WordNet &wn, const ThemeLexicon &lexicon, const ThemeSynsets &synsets,
                    const ThemeSpec &spec, const std::vector<std::string> &lemmas,
                    const std::vector<std::string> &dropped, Theme &out)
{
    out.child.clear();
    out.adult.clear();
    out.rare.clear();
    std::set<std::string> added;
    for (const std::string &word : spec.add)
        added.insert(wordnet_key(word));
    // A plural beside its singular ("cows" by "cow") is the same word.
    std::set<std::string> keys;
    for (const std::string &each : lemmas)
        keys.insert(wordnet_key(each));
    std::vector<std::string> all = lemmas;
    all.insert(all.end(), dropped.begin(), dropped.end());
    std::vector<ThemeWord> words;
    for (std::size_t k = 0; k < all.size(); ++k) {
        const std::string &lemma = all[k];
        bool plural = false;
        for (const std::string &base : wn.base_forms(lemma))
            plural = plural || keys.count(base);
        if (plural)
            continue;
        std::vector<std::string> parts = theme_parts(lemma);
        if (parts.empty() || parts.size() > 2 || (parts.size() == 2 && theme_describing(parts[0])))
            continue;
        bool letters = true, clean = true, common = true;
        for (const std::string &part : parts) {
            letters = letters && theme_letters(part);
            clean = clean && lexicon.clean(theme_shown(part));
            common = common && (lexicon.common(part) || lexicon.common(theme_lowered(part)));
        }
        // A name as written (the large list's names are common), a word in
        // small letters.
        bool known = lexicon.known(theme_proper_lemma(lemma) ? lemma : theme_lowered(lemma));
        std::string shown = theme_shown(lemma);
        std::size_t length = theme_placed_length(shown);
        if (!letters || length < THEME_SHORTEST || length > THEME_LONGEST)
            continue;
        std::string placed;
        for (const std::string &part : parts)
            placed += theme_shown(part);
        if (!clean || !lexicon.clean(placed))
            continue;
        ThemeWord word{shown,
                       {},
                       ThemeTier::rare,
                       parts.size() == 2 ? placed : std::string(),
                       k >= lemmas.size()};
        int tagged = 0;
        word.synsets = theme_own_synsets(wn, synsets, lemma, tagged);
        // A child's word: one common word, a common name as written.
        if (parts.size() == 1 && common && lexicon.common(lemma))
            word.tier = ThemeTier::child;
        else if (added.count(wordnet_key(lemma)) ||
                 (parts.size() == 2 && lexicon.known(wordnet_key(lemma))))
            word.tier = ThemeTier::by_hand;
        else if (parts.size() == 1 ? known
                                   : common && tagged > 0 && !lexicon.odd(wordnet_key(lemma)))
            word.tier = ThemeTier::checked;
        words.push_back(std::move(word));
    }

    // A category is no word of the list: a well-known word that names a
    // kind of three or more of its words (ARTHROPOD over ANT, CRAB, SPIDER),
    // a name that names a kind of any (GAME BIRD over QUAIL).  A name the
    // list has as one word is the same word, and a name of the tagged texts
    // is the longer name of a thing the list has a word for (MISSISSIPPI
    // RIVER beside MISSISSIPPI, FISH HAWK beside OSPREY).
    std::map<std::uint32_t, std::set<std::string>> below = theme_words_below(wn, synsets, words);
    std::set<std::string> single;
    for (const ThemeWord &word : words)
        if (word.closed.empty() && word.tier != ThemeTier::rare && !word.dropped)
            single.insert(word.shown);
    for (const ThemeWord &word : words) {
        if (word.dropped || (!word.closed.empty() && single.count(word.closed)))
            continue;
        bool category = false, longer_name = false;
        for (std::uint32_t offset : word.synsets) {
            auto it = below.find(offset);
            std::size_t kinds =
                it == below.end() ? 0 : it->second.size() - it->second.count(word.shown);
            category = category || kinds >= (word.closed.empty() ? 3u : 1u);
            WnSynset s;
            if (word.tier == ThemeTier::checked && !word.closed.empty() && wn.synset(offset, s))
                for (const WnLemma &other : s.lemmas)
                    longer_name = longer_name || single.count(theme_shown(other.word));
        }
        bool left_out = category || longer_name;
        switch (word.tier) {
        case ThemeTier::child:
            out.child.push_back(word.shown);
            out.adult.push_back(word.shown);
            break;
        case ThemeTier::by_hand:
            out.adult.push_back(word.shown);
            break;
        case ThemeTier::checked:
            if (!left_out)
                out.adult.push_back(word.shown);
            break;
        case ThemeTier::rare:
            if (!left_out)
                out.rare.push_back(word.shown);
            break;
        }
    }
    theme_sort_unique(out.child);
    theme_sort_unique(out.adult);
    theme_sort_unique(out.rare);
    // A word the adult's list has in one form is not rare in another.
    std::vector<std::string> rare;
    for (const std::string &word : out.rare)
        if (!theme_sorted_holds(out.adult, word))
            rare.push_back(word);
    out.rare = std::move(rare);
}

// The lemmas a theme definition keeps: the members that pass a rule or
// are let in by hand, of the right kind (proper or not), the added ones,
// without the dropped ones, which go to dropped_out.  A name written with
// a hyphen is left to curation: most are spellings of a name WordNet also
// writes with a blank.
Status theme_kept(const std::vector<ThemeCandidate> &candidates, const ThemeSpec &spec,
                  std::vector<std::string> &out, std::vector<std::string> &dropped_out)
{
    std::set<std::string> dropped, kept;
    for (const std::string &gone : spec.drop)
        dropped.insert(wordnet_key(gone));
    for (const std::string &k : spec.keep)
        kept.insert(wordnet_key(k));
    out.clear();
    dropped_out.clear();
    std::set<std::string> kept_found;
    for (const ThemeCandidate &c : candidates) {
        std::string key = wordnet_key(c.lemma);
        std::vector<std::string> &to = dropped.count(key) ? dropped_out : out;
        if (kept.count(key) && (!spec.proper || theme_proper_lemma(c.lemma))) {
            kept_found.insert(key);
            to.push_back(c.lemma);
        } else if (c.rule != ThemeRule::none && theme_proper_lemma(c.lemma) == spec.proper &&
                   c.lemma.find('-') == c.lemma.npos) {
            to.push_back(c.lemma);
        }
    }
    for (const std::string &k : kept)
        if (!kept_found.count(k))
            return Status::fail(spec.name + ": " + status_quoted(k) +
                                " has no sense under the theme: add it instead");
    for (const std::string &a : spec.add)
        if (!dropped.count(wordnet_key(a)))
            out.push_back(a);
    return Status();
}

// The theme a definition makes, from its synsets and the candidates they
// hold.
Status theme_from(const WordNet &wn, const ThemeLexicon &lexicon, const ThemeSynsets &synsets,
                  const std::vector<ThemeCandidate> &candidates, const ThemeSpec &spec, Theme &out)
{
    out = Theme();
    out.name = spec.name;
    out.title = theme_title(spec.name);
    out.proper = spec.proper;
    out.small = spec.small;
    std::vector<std::string> lemmas, dropped;
    Status kept = theme_kept(candidates, spec, lemmas, dropped);
    if (!kept.ok())
        return kept;
    theme_classify(wn, lexicon, synsets, spec, lemmas, dropped, out);
    return Status();
}

} // namespace

Status theme_make(const WordNet &wn, const ThemeLexicon &lexicon, const ThemeSpec &spec, Theme &out)
{
    ThemeSynsets synsets;
    Status found = theme_synsets(wn, spec, synsets);
    if (!found.ok())
        return found;
    return theme_from(wn, lexicon, synsets, theme_candidates(wn, synsets), spec, out);
}

// ---------------------------------------------------------------- the curated file

std::vector<std::string> theme_adult_only(const Theme &theme)
{
    std::vector<std::string> out;
    for (const std::string &word : theme.adult)
        if (!theme_sorted_holds(theme.child, word))
            out.push_back(word);
    return out;
}

std::string theme_curated_line(const Theme &theme, const ThemeSpec &spec)
{
    auto joined = [](const std::vector<std::string> &items) {
        std::string out;
        for (const std::string &item : items)
            out += (out.empty() ? "" : ",") + item;
        return out;
    };
    std::string kind = theme.proper ? "proper" : "common";
    if (theme.small)
        kind += ",small";
    return theme.name + "\t" + joined(spec.aliases) + "\t" + kind + "\t" + joined(theme.child) +
           "\t" + joined(theme_adult_only(theme)) + "\n";
}

Status theme_curated_parse(std::string_view text, std::vector<Theme> &themes,
                           std::vector<std::vector<std::string>> &aliases)
{
    themes.clear();
    aliases.clear();
    std::size_t number = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == text.npos)
            end = text.size();
        std::string line(text.substr(at, end - at));
        at = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            std::size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == line.npos ? tab : tab - start));
            if (tab == line.npos)
                break;
            start = tab + 1;
        }
        std::vector<std::string> kind =
            fields.size() == 5 ? theme_split(fields[2], ",") : std::vector<std::string>();
        if (kind.empty() || (kind[0] != "proper" && kind[0] != "common") ||
            (kind.size() == 2 && kind[1] != "small") || kind.size() > 2 || fields[0].empty())
            return Status::fail("line " + std::to_string(number) + " is no theme");
        Theme theme;
        theme.name = fields[0];
        theme.title = theme_title(theme.name);
        theme.proper = kind[0] == "proper";
        theme.small = kind.size() == 2;
        theme.curated = true;
        // mkthemes writes both lists sorted: the adult's is their merge.
        theme.child = theme_split(fields[3], ",");
        std::vector<std::string> own = theme_split(fields[4], ",");
        if (!std::is_sorted(theme.child.begin(), theme.child.end()))
            theme_sort_unique(theme.child);
        if (!std::is_sorted(own.begin(), own.end()))
            theme_sort_unique(own);
        theme.adult.reserve(theme.child.size() + own.size());
        std::merge(theme.child.begin(), theme.child.end(), own.begin(), own.end(),
                   std::back_inserter(theme.adult));
        theme.adult.erase(std::unique(theme.adult.begin(), theme.adult.end()), theme.adult.end());
        themes.push_back(std::move(theme));
        aliases.push_back(theme_split(fields[1], ","));
    }
    return Status();
}

// ---------------------------------------------------------------- looking up

namespace
{

// What the program reads once: the curated themes, the lexicon, WordNet.
struct ThemeSources {
    bool curated_read = false;
    Status curated_status;
    std::vector<Theme> curated;
    std::vector<std::vector<std::string>> aliases;

    bool lexicon_read = false;
    Status lexicon_status;
    ThemeLexicon lexicon;

    bool wordnet_read = false;
    Status wordnet_status;
    WordNet wordnet;
};

ThemeSources &theme_sources()
{
    static ThemeSources sources;
    return sources;
}

Status theme_load_curated()
{
    ThemeSources &s = theme_sources();
    if (!s.curated_read) {
        s.curated_read = true;
        std::string path = data_path("themes/curated.txt");
        FilesRead got;
        Status read = files_read_plain(path, THEME_FILE_LIMIT, got);
        if (!read.ok())
            s.curated_status =
                Status::fail("the curated themes cannot be read: " + path + ": " + read.why());
        else
            s.curated_status = theme_curated_parse(got.bytes, s.curated, s.aliases);
    }
    return s.curated_status;
}

Status theme_load_lookup()
{
    ThemeSources &s = theme_sources();
    if (!s.lexicon_read) {
        s.lexicon_read = true;
        s.lexicon_status =
            s.lexicon.load(data_path("themes/common.txt"), data_path("themes/exclude.txt"));
    }
    if (!s.lexicon_status.ok())
        return s.lexicon_status;
    if (!s.wordnet_read) {
        s.wordnet_read = true;
        s.wordnet_status = s.wordnet.open(wordnet_default_dir());
    }
    return s.wordnet_status;
}

} // namespace

Status themes_curated(const std::vector<Theme> *&out)
{
    Status loaded = theme_load_curated();
    out = &theme_sources().curated;
    return loaded;
}

Status theme_find(std::string_view topic, Theme &out)
{
    std::string name = theme_normal(topic);
    if (name.empty())
        return Status::fail("no topic given");
    ThemeSources &s = theme_sources();
    if (theme_load_curated().ok())
        for (std::size_t k = 0; k < s.curated.size(); ++k) {
            bool same = theme_same_name(name, theme_normal(s.curated[k].name));
            for (const std::string &alias : s.aliases[k])
                same = same || theme_same_name(name, alias);
            if (same) {
                out = s.curated[k];
                return Status();
            }
        }

    Status ready = theme_load_lookup();
    if (!ready.ok())
        return ready;
    const WordNet &wn = s.wordnet;
    std::string lemma = wordnet_key(name);
    if (wn.senses(lemma).empty()) {
        for (const std::string &base : wn.base_forms(lemma))
            if (!wn.senses(base).empty()) {
                lemma = base;
                break;
            }
    }
    std::vector<WnSense> senses = wn.senses(lemma);
    if (senses.empty())
        return Status::fail(status_quoted(std::string(theme_trim(topic))) +
                            " is not a noun that WordNet knows");

    // The theme is a kind of things: the word's first sense that has kinds
    // or instances ("whale" is a large person first, the animal next).
    std::uint32_t root = senses.front().offset;
    for (const WnSense &sense : senses) {
        WnSynset below;
        if (wn.synset(sense.offset, below) &&
            (!below.hyponyms.empty() || !below.instance_hyponyms.empty())) {
            root = sense.offset;
            break;
        }
    }
    ThemeSynsets synsets;
    theme_synsets_below(wn, {}, {root}, {}, synsets);
    // A theme of proper nouns when a third or more of the words it keeps
    // name instances (planets), not kinds (outer planet): the Latin names
    // of kinds are written as names too, but are no instances.
    std::vector<ThemeCandidate> candidates = theme_candidates(wn, synsets);
    std::size_t proper = 0, common = 0;
    for (const ThemeCandidate &c : candidates)
        if (c.rule != ThemeRule::none)
            ++(c.instance && theme_proper_lemma(c.lemma) ? proper : common);
    ThemeSpec spec;
    spec.name = name;
    spec.proper = proper > 0 && 2 * proper >= common;
    return theme_from(wn, s.lexicon, synsets, candidates, spec, out);
}

std::vector<std::string> theme_suggestions(std::string_view topic, std::size_t most)
{
    std::vector<std::string> out;
    ThemeSources &s = theme_sources();
    if (!theme_load_curated().ok())
        return out;
    std::string name = theme_normal(topic);
    std::string shown = theme_shown(name);
    auto add = [&](const std::string &theme) {
        if (out.size() < most && std::find(out.begin(), out.end(), theme) == out.end())
            out.push_back(theme);
    };
    for (const Theme &t : s.curated)
        if (theme_sorted_holds(t.adult, shown))
            add(t.name);
    std::vector<std::pair<std::size_t, std::size_t>> nearest; // distance, theme
    for (std::size_t k = 0; k < s.curated.size(); ++k) {
        std::size_t dist = theme_distance(name, theme_normal(s.curated[k].name));
        for (const std::string &alias : s.aliases[k])
            dist = std::min(dist, theme_distance(name, alias));
        nearest.emplace_back(dist, k);
    }
    std::stable_sort(nearest.begin(), nearest.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[dist, k] : nearest)
        add(s.curated[k].name);
    return out;
}
