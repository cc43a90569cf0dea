// The WordNet database files mapped into memory and searched in place: the
// index and count files are sorted, and a synset's offset is where its line
// starts in the data file, so no file is read whole.
#include "themes/wordnet.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef GRIDGEN_WORDNET_DIR
// The fallback of wordnet_default_dir; a build that defines the macro itself keeps its own value
// because of the #ifndef.
#define GRIDGEN_WORDNET_DIR "/usr/share/wordnet"
#endif

namespace
{

// A file mapped read-only; empty when it could not be.
struct WnMapped {
    // A plain pair without a destructor: whoever maps it must call unmap. Views taken from text()
    // point into the mapping and die with it.
    const char *bytes = nullptr;
    std::size_t size = 0;

    std::string_view text() const { return {bytes, size}; }
    // Resetting both fields makes a second call do nothing, so open can call this before the first
    // mapping and the destructor can call it after a failed one.
    void unmap()
    {
        if (bytes)
            ::munmap(const_cast<char *>(bytes), size);
        bytes = nullptr;
        size = 0;
    }
};

// Maps the whole of a regular file. out must hold no mapping on entry, since its fields are simply
// overwritten; WordNet::open unmaps everything first for that reason.
Status wn_map(const std::string &path, WnMapped &out)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Status::fail(path + ": " + std::strerror(errno));
    struct stat sb;
    if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
        ::close(fd);
        return Status::fail(path + ": not a plain file");
    }
    out.size = static_cast<std::size_t>(sb.st_size);
    // mmap refuses a length of zero, so an empty file counts as a success with null bytes and an
    // empty text.
    if (out.size == 0) {
        ::close(fd);
        return Status();
    }
    void *p = ::mmap(nullptr, out.size, PROT_READ, MAP_PRIVATE, fd, 0);
    // errno is saved before close, which may change it. The mapping itself stays valid once the
    // descriptor is closed.
    int err = errno;
    ::close(fd);
    if (p == MAP_FAILED) {
        // The size goes back to 0 so that text() never pairs a null pointer with a length.
        out.size = 0;
        return Status::fail(path + ": " + std::strerror(err));
    }
    out.bytes = static_cast<const char *>(p);
    return Status();
}

// In the order of WnPos, whose value indexes this table, wn_rules and the arrays of Files alike.
const char *const wn_pos_names[4] = {"noun", "verb", "adj", "adv"};

// The pointer of a synset line: its symbol, target and the target's part
// of speech.
struct WnPointer {
    std::string_view symbol;
    std::uint32_t offset;
    char pos;
};

// A synset line taken apart.
struct WnRaw {
    std::uint32_t offset = 0;
    int lex_file = 0;
    char type = 0; // n, v, a, s (adjective satellite), r
    std::vector<WnLemma> lemmas;
    std::vector<WnPointer> pointers;
    std::string_view gloss;
};

// Splits the next blank-separated field off text at pos.
std::string_view wn_field(std::string_view text, std::size_t &pos)
{
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    std::size_t start = pos;
    while (pos < text.size() && text[pos] != ' ')
        ++pos;
    return text.substr(start, pos - start);
}

// True when the whole field is a number in the given base: "0a" in base 16 gives 10, while "12x"
// is refused at the x. Empty fields and those over 10 characters are refused first.
bool wn_number(std::string_view field, int base, unsigned long &out)
{
    if (field.empty() || field.size() > 10)
        return false;
    // strtoul needs a terminating zero, which a view into the mapped file does not have.
    std::string s(field);
    char *end = nullptr;
    out = std::strtoul(s.c_str(), &end, base);
    return end && *end == '\0';
}

// Parses the synset line starting at offset of a data file.
bool wn_parse(std::string_view data, std::uint32_t offset, WnRaw &out)
{
    // An offset is accepted only at the start of a line: either 0 or just after a newline.
    if (offset >= data.size() || (offset > 0 && data[offset - 1] != '\n'))
        return false;
    std::size_t end = data.find('\n', offset);
    std::string_view line = data.substr(offset, (end == data.npos ? data.size() : end) - offset);
    std::size_t bar = line.find(" | ");
    out = WnRaw();
    out.offset = offset;
    if (bar != line.npos)
        out.gloss = line.substr(bar + 3);
    // The fields end at the bar; without one, bar is npos and the head is the whole line.
    std::string_view head = line.substr(0, bar);
    std::size_t pos = 0;
    unsigned long n;
    // The line repeats its own offset as its first field, so a mismatch shows that the offset does
    // not belong to this data file.
    if (!wn_number(wn_field(head, pos), 10, n) || n != offset)
        return false;
    if (!wn_number(wn_field(head, pos), 10, n))
        return false;
    out.lex_file = static_cast<int>(n);
    std::string_view type = wn_field(head, pos);
    if (type.size() != 1)
        return false;
    out.type = type[0];
    unsigned long words;
    // The word count and the lex ids are hexadecimal, unlike the pointer count further on: "10"
    // here means 16 words.
    if (!wn_number(wn_field(head, pos), 16, words))
        return false;
    for (unsigned long k = 0; k < words; ++k) {
        std::string_view word = wn_field(head, pos);
        unsigned long lex_id;
        if (word.empty() || !wn_number(wn_field(head, pos), 16, lex_id))
            return false;
        // An adjective's syntactic marker: "ready_to_hand(p)".
        if (word.back() == ')' && word.find('(') != word.npos)
            word = word.substr(0, word.find('('));
        out.lemmas.push_back({std::string(word), static_cast<int>(lex_id)});
    }
    unsigned long pointers;
    if (!wn_number(wn_field(head, pos), 10, pointers))
        return false;
    for (unsigned long k = 0; k < pointers; ++k) {
        std::string_view symbol = wn_field(head, pos);
        unsigned long target;
        if (!wn_number(wn_field(head, pos), 10, target))
            return false;
        std::string_view part = wn_field(head, pos);
        std::string_view source_target = wn_field(head, pos);
        if (symbol.empty() || part.size() != 1 || source_target.size() != 4)
            return false;
        // Only links between whole synsets; "0000" says the link is one.
        if (source_target == "0000")
            out.pointers.push_back({symbol, static_cast<std::uint32_t>(target), part[0]});
    }
    return true;
}

// The digit of a sense key for a synset type.
char wn_key_type(char type)
{
    switch (type) {
    case 'n':
        return '1';
    case 'v':
        return '2';
    case 'a':
        return '3';
    case 'r':
        return '4';
    default:
        return '5';
    }
}

// Pads to the width that sense keys use: 5 becomes "05".
std::string wn_two_digits(int n)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n % 100);
    return buf;
}

// A rule cuts ending off and puts base in its place; an empty base only cuts. Several rules may
// fit one word, and base_forms tries them in the order listed, keeping the results the index
// knows.
struct WnRule {
    const char *ending, *base;
};
// The regular endings of each part of speech, as WordNet's own tools
// undo them.
const std::vector<WnRule> wn_rules[4] = {
    {{"s", ""},
     {"ses", "s"},
     {"xes", "x"},
     {"zes", "z"},
     {"ches", "ch"},
     {"shes", "sh"},
     {"men", "man"},
     {"ies", "y"}},
    {{"s", ""},
     {"ies", "y"},
     {"es", "e"},
     {"es", ""},
     {"ed", "e"},
     {"ed", ""},
     {"ing", "e"},
     {"ing", ""}},
    {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}},
    {},
};

} // namespace

// The arrays are indexed by WnPos. open is set last, after the needed files are mapped, and the
// lookups return nothing while it is false.
struct WordNet::Files {
    WnMapped index[4], data[4], exceptions[4], counts;
    bool open = false;

    void unmap()
    {
        for (int p = 0; p < 4; ++p) {
            index[p].unmap();
            data[p].unmap();
            exceptions[p].unmap();
        }
        counts.unmap();
        open = false;
    }
};

// Folds a text to the form of the index: "  Farm  Animals " becomes "farm_animals". Only A to Z
// are lowered; other bytes pass unchanged.
std::string wordnet_key(std::string_view text)
{
    std::string key;
    key.reserve(text.size());
    for (char c : text) {
        if (c == ' ')
            c = '_';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        // A blank was turned into '_' just above, so this one test drops both leading separators
        // and repeated ones.
        if (c == '_' && (key.empty() || key.back() == '_'))
            continue;
        key += c;
    }
    while (!key.empty() && key.back() == '_')
        key.pop_back();
    return key;
}

std::string wordnet_default_dir()
{
    const char *env = std::getenv("WNSEARCHDIR");
    // A variable that is set but empty counts as unset.
    return env && *env ? env : GRIDGEN_WORDNET_DIR;
}

// A binary search over bytes rather than lines: it takes the middle byte, backs up to the start of
// its line and compares the first field. In "ant 1\nbee 2\ncat 3" with key "cat", the middle byte
// 8 backs up to 6, "bee" is too small, lo becomes 12, and the next line read is "cat 3". The
// result is a view into text.
std::string_view wordnet_find_line(std::string_view text, std::string_view key)
{
    // lo and hi are always the starts of lines (or the end).
    std::size_t lo = 0, hi = text.size();
    while (lo < hi) {
        std::size_t start = lo + (hi - lo) / 2;
        while (start > lo && text[start - 1] != '\n')
            --start;
        std::size_t end = text.find('\n', start);
        if (end == text.npos || end > hi)
            end = hi;
        std::string_view line = text.substr(start, end - start);
        std::string_view field = line.substr(0, line.find(' '));
        // The comparison must follow the order the file is sorted in, byte by byte. A line that
        // begins with a blank has an empty first field, which sorts before a non-empty key.
        int order = field.compare(key);
        if (order == 0)
            return line;
        // Steps past the newline to the next line's start; the last line may have no newline, and
        // then lo stops at the end. Either branch shrinks the range by at least a line, so the
        // loop ends.
        if (order < 0)
            lo = end < text.size() ? end + 1 : end;
        else
            hi = start;
    }
    return {};
}

WordNet::WordNet() : files_(new Files) {}

// Files and its mappings have no destructors that release memory, so the unmapping must come
// before the delete.
WordNet::~WordNet()
{
    files_->unmap();
    delete files_;
}

Status WordNet::open(const std::string &folder)
{
    // Drops the files of an earlier open, so the object can be opened again on another folder;
    // views into the old files become invalid.
    files_->unmap();
    std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    // The noun files and the counts are needed; the other parts of speech
    // serve base_forms and senses of their own, when present.
    for (int p = 0; p < 4; ++p) {
        std::string name = wn_pos_names[p];
        Status index = wn_map(base + "index." + name, files_->index[p]);
        Status data = wn_map(base + "data." + name, files_->data[p]);
        if (p == 0 && !index.ok())
            return Status::fail("WordNet is not installed (" + index.why() + ")");
        if (p == 0 && !data.ok())
            return Status::fail("WordNet is not installed (" + data.why() + ")");
        (void)wn_map(base + name + ".exc", files_->exceptions[p]);
    }
    Status counts = wn_map(base + "cntlist.rev", files_->counts);
    if (!counts.ok()) {
        files_->unmap();
        return Status::fail("WordNet is not installed (" + counts.why() + ")");
    }
    files_->open = true;
    return Status();
}

bool WordNet::is_open() const { return files_->open; }

// Finds the lemma's index line, parses the synset at each offset it lists, then builds the sense
// key to look up the count. Of the three files used, the index and data files are those of pos,
// while the counts are shared.
std::vector<WnSense> WordNet::senses(std::string_view lemma, WnPos pos) const
{
    std::vector<WnSense> out;
    if (!files_->open)
        return out;
    int p = static_cast<int>(pos);
    std::string key = wordnet_key(lemma);
    std::string_view line = wordnet_find_line(files_->index[p].text(), key);
    if (line.empty())
        return out;
    // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt offset...
    std::size_t at = 0;
    wn_field(line, at);
    wn_field(line, at);
    unsigned long synsets, pointers, n;
    if (!wn_number(wn_field(line, at), 10, synsets) || !wn_number(wn_field(line, at), 10, pointers))
        return out;
    // The number of pointer symbols varies from lemma to lemma, so they are stepped over one by
    // one to reach the two counts and then the offsets.
    for (unsigned long k = 0; k < pointers; ++k)
        wn_field(line, at);
    wn_field(line, at);
    wn_field(line, at);
    std::string_view data = files_->data[p].text();
    for (unsigned long k = 0; k < synsets; ++k) {
        if (!wn_number(wn_field(line, at), 10, n))
            break;
        WnRaw raw;
        // A synset that does not parse is left out, yet number comes from k, so later senses keep
        // their place in the index.
        if (!wn_parse(data, static_cast<std::uint32_t>(n), raw))
            continue;
        WnSense sense;
        sense.offset = raw.offset;
        sense.number = static_cast<int>(k + 1);
        sense.lex_file = raw.lex_file;
        int lex_id = 0;
        // The synset may write the lemma with capitals, so both sides are compared folded. The
        // match supplies the form to show and the lex id that the sense key needs.
        for (const WnLemma &entry : raw.lemmas)
            if (wordnet_key(entry.word) == key) {
                sense.form = entry.word;
                lex_id = entry.lex_id;
                break;
            }
        if (sense.form.empty())
            sense.form = key;
        // The sense key: lemma%type:file:id:head:head_id, the head being
        // the first lemma of an adjective satellite's head synset.
        std::string sense_key = key + "%" + wn_key_type(raw.type) + ":" +
                                wn_two_digits(raw.lex_file) + ":" + wn_two_digits(lex_id) + ":";
        if (raw.type == 's') {
            for (const WnPointer &ptr : raw.pointers) {
                WnRaw head;
                // The "&" pointer leads to the similar synset, parsed from the same data file; the
                // first one that parses and has a lemma is taken as the head.
                if (ptr.symbol == "&" && wn_parse(data, ptr.offset, head) && !head.lemmas.empty()) {
                    sense_key += wordnet_key(head.lemmas[0].word) + ":" +
                                 wn_two_digits(head.lemmas[0].lex_id);
                    break;
                }
            }
        } else {
            sense_key += ":";
        }
        // The count is the third field of the line. Without a line for the key, count stays 0.
        std::string_view counted = wordnet_find_line(files_->counts.text(), sense_key);
        if (!counted.empty()) {
            std::size_t c = 0;
            wn_field(counted, c);
            wn_field(counted, c);
            unsigned long times;
            if (wn_number(wn_field(counted, c), 10, times))
                sense.count = static_cast<int>(times);
        }
        out.push_back(std::move(sense));
    }
    return out;
}

// Reads the noun data file only, whatever the offset. out is left untouched on false.
bool WordNet::synset(std::uint32_t offset, WnSynset &out) const
{
    WnRaw raw;
    if (!files_->open || !wn_parse(files_->data[0].text(), offset, raw))
        return false;
    out = WnSynset();
    out.offset = raw.offset;
    out.lex_file = raw.lex_file;
    out.lemmas = std::move(raw.lemmas);
    // The gloss is copied because raw only holds a view into the mapped file.
    out.gloss = std::string(raw.gloss);
    while (!out.gloss.empty() && out.gloss.back() == ' ')
        out.gloss.pop_back();
    for (const WnPointer &ptr : raw.pointers) {
        // An offset has meaning only in the data file of its part of speech, and these lists are
        // meant to be passed back to synset, which reads nouns.
        if (ptr.pos != 'n')
            continue;
        // Both "@" and "@i" go to hypernyms, while "~" and "~i" are kept apart. Holonyms ("#") and
        // meronyms ("%") share one list in their member, substance and part kinds; other symbols
        // are ignored.
        const std::string_view s = ptr.symbol;
        if (s == "@" || s == "@i")
            out.hypernyms.push_back(ptr.offset);
        else if (s == "~")
            out.hyponyms.push_back(ptr.offset);
        else if (s == "~i")
            out.instance_hyponyms.push_back(ptr.offset);
        else if (s.size() == 2 && (s[0] == '#' || s[0] == '%') &&
                 (s[1] == 'm' || s[1] == 's' || s[1] == 'p'))
            out.parts_and_wholes.push_back(ptr.offset);
    }
    return true;
}

bool WordNet::sense_offset(std::string_view lemma, int n, std::uint32_t &offset) const
{
    // Leaves pos at its default, noun. Senses count from 1, so n = 1 takes element 0.
    std::vector<WnSense> all = senses(lemma);
    if (n < 1 || n > static_cast<int>(all.size()))
        return false;
    offset = all[static_cast<std::size_t>(n - 1)].offset;
    return true;
}

// Irregular forms come first, then the regular endings. Results of the exception list are taken as
// they stand; those of the rules must be found in the index.
std::vector<std::string> WordNet::base_forms(std::string_view word, WnPos pos) const
{
    std::vector<std::string> out;
    if (!files_->open)
        return out;
    int p = static_cast<int>(pos);
    std::string key = wordnet_key(word);
    // Keeps the order of discovery and drops empty strings, the word itself and duplicates, which
    // arise when an exception and a rule, or two rules, lead to the same base.
    auto add = [&](const std::string &base) {
        if (base.empty() || base == key)
            return;
        for (const std::string &b : out)
            if (b == base)
                return;
        out.push_back(base);
    };
    std::string_view listed = wordnet_find_line(files_->exceptions[p].text(), key);
    if (!listed.empty()) {
        std::size_t at = 0;
        // Skips the inflected form; the rest of the line holds one or more bases, and an empty
        // field ends the loop.
        wn_field(listed, at);
        for (std::string_view base = wn_field(listed, at); !base.empty();
             base = wn_field(listed, at))
            add(std::string(base));
    }
    // A name of several words inflects its last one: "farm_animals".
    std::size_t last = key.rfind('_');
    // "farm_animals" splits into the stem "farm_" and the tail "animals"; a single word has an
    // empty stem.
    std::string stem = last == key.npos ? std::string() : key.substr(0, last + 1);
    std::string tail = last == key.npos ? key : key.substr(last + 1);
    std::string_view index = files_->index[p].text();
    for (const WnRule &rule : wn_rules[p]) {
        std::size_t n = std::strlen(rule.ending);
        // The tail must be longer than the ending, so that something of the word remains.
        if (tail.size() <= n || tail.compare(tail.size() - n, n, rule.ending) != 0)
            continue;
        std::string base = stem + tail.substr(0, tail.size() - n) + rule.base;
        // The index weeds out wrong guesses: for the verb "walked", the rule "ed" to "e" gives
        // "walke", which is not listed, and the next one gives "walk".
        if (!wordnet_find_line(index, base).empty())
            add(base);
    }
    return out;
}
