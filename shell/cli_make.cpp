// Making and loading puzzles for the command line: the same state, the same
// engine calls and the same generator as word entry and the disk menu.
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "dictionary/dictionary.h"
#include "engine/engine.h"
#include "platform/files.h"
#include "platform/random.h"
#include "shell/cli.h"
#include "shell/shell.h"
#include "state/state.h"
#include "storage/storage.h"
#include "str_funs/str_funs.h"

using namespace state;

namespace
{

constexpr std::size_t FILE_MAX = 4u * 1024 * 1024; // far beyond any list or puzzle

// The settings of a new puzzle, as the special features menu leaves them.
void cli_apply(const CliSettings &s)
{
    difficulty = static_cast<i16>(s.difficulty);
    char_set = static_cast<i16>(s.char_set);
    sort_flag = static_cast<i16>(s.sort_flag);
    printer = static_cast<i16>(s.printer);
    quality = static_cast<i16>(s.quality);
    spell_dic = static_cast<i16>(s.spell_dic);
    auto_list_flag = 0;
}

// The start of a new puzzle, as word entry begins one.
void cli_begin(const std::string &title)
{
    i = 0;
    prev = 0;
    std::memset(nam, 0, sizeof nam);
    std::memcpy(nam, title.data(), title.size() < TEXT_LEN ? title.size() : TEXT_LEN - 1);
}

// remake on the list in wd and w (i one past the last word).  The engine
// waits for a key only when the words cannot be placed; with no console
// to give one, that wait ends the attempt.
Status cli_remake()
{
    try {
        remake();
    } catch (const std::runtime_error &) {
        prev = 0;
        return Status::fail("the words do not fit in the largest puzzle (25 columns, 99 rows): "
                            "use fewer or shorter words");
    }
    if (prev != 1)
        return Status::fail("the words do not fit in the largest puzzle");
    return Status();
}

} // namespace

Status cli_make_from_list(const CliList &list, const std::string &title,
                          const CliSettings &settings, std::uint64_t seed)
{
    cli_apply(settings);
    rnd_seed(seed);
    cli_begin(title);
    for (const CliWord &word : list.words) {
        ++i;
        std::memset(w[i], 0, TEXT_LEN);
        std::memcpy(w[i], word.text.data(), word.text.size());
        std::strcpy(wd[i], w[i]);
        strip_spaces(w[i]);
    }
    ++i; // one past the last word, as the list's end leaves it
    w[i][0] = '\0';
    return cli_remake();
}

Status cli_make_random(int words_wanted, int size, const std::string &title,
                       const CliSettings &settings, std::uint64_t seed, CliList &words)
{
    cli_apply(settings);
    auto_list_flag = static_cast<i16>(size);
    rnd_seed(seed);
    cli_begin(title);
    // The draw waits for a key only to say the dictionary failed.
    try {
        find_words(words_wanted);
    } catch (const std::runtime_error &) {
        return Status::fail("the dictionary cannot give " + std::to_string(words_wanted) +
                            " different words of this size (is the data directory installed?)");
    }
    words = CliList{};
    for (int k = 1; k <= words_wanted; ++k)
        words.words.push_back(CliWord{wd[k], 0});
    i = static_cast<i16>(words_wanted + 1);
    return cli_remake();
}

Status cli_read_file(const std::string &path, std::string &data)
{
    data.clear();
    if (path != "-") {
        FilesRead got;
        Status s = files_read_plain(path, FILE_MAX, got);
        if (!s)
            return s;
        if (got.cut)
            return Status::fail("the file is larger than 4 MB");
        data = std::move(got.bytes);
        return Status();
    }
    FilesRead got;
    if (Status status = files_read_fd(STDIN_FILENO, FILE_MAX, got); !status)
        return status;
    if (got.cut)
        return Status::fail("the input is larger than 4 MB");
    data = std::move(got.bytes);
    return Status();
}

Status cli_load(const std::string &path, std::uint64_t seed)
{
    std::string data;
    Status s = cli_read_file(path, data);
    if (!s)
        return Status::fail(path + ": " + s.why());
    static PuzFile f; // some 50 KB: kept off the stack
    s = puzfile_parse(data.data(), data.size(), f);
    if (!s)
        return Status::fail(path + ": the file is damaged: " + s.why());
    rnd_seed(seed);
    puzfile_commit(f);
    assemble_solution();
    assemble_puzzle();
    saved = 1;
    prev = 1;
    return Status();
}
