// Fuzzes the dictionary files as the automatic word list reads them: from
// any letter files, the words drawn are all different, made of A-Z only,
// of the size class asked for, and their count is what was asked or less.
#include <cstdint>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dictionary/dictionary.h"
#include "platform/console.h"
#include "platform/random.h"
#include "platform/script.h"
#include "state/state.h"
#include "tests/fuzz/fuzz.h"

using namespace state;

namespace
{

// Enough for a few dozen records a file: a file of no word at all costs
// some hundred draws of its letter.
constexpr std::size_t FILE_LIMIT = 280;

void dictionary_fuzz_fail(const char *what) { fuzz_fail("dictionary_fuzz", what); }

// Whether the drawn word fits what was asked.
void dictionary_fuzz_check_word(int k)
{
    std::size_t n = std::strlen(wd[k]);
    if (n == 0 || n > static_cast<std::size_t>(maxletters))
        dictionary_fuzz_fail("a word of no letters or too many");
    for (std::size_t c = 0; c < n; ++c)
        if (wd[k][c] < 'A' || wd[k][c] > 'Z')
            dictionary_fuzz_fail("a word with a byte other than A-Z");
    if ((auto_list_flag == 1 && (n < 3 || n > 5)) || (auto_list_flag == 2 && (n < 6 || n > 7)))
        dictionary_fuzz_fail("a word outside its size class");
    if (std::strcmp(w[k], wd[k]) != 0)
        dictionary_fuzz_fail("the two forms of a word differ");
    for (int j = 1; j < k; ++j)
        if (std::strcmp(wd[j], wd[k]) == 0)
            dictionary_fuzz_fail("a word drawn twice");
}

} // namespace

// The first byte: how many words to ask for (low five bits, plus one);
// the second: the size class (low two bits), and which letters have no
// file (bit 4: every other one; bit 5: those from N on are empty).  The
// rest is each letter file's bytes, as stored.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The letter files go into zbdic.fd/ of the scratch directory, the
    // current one while the list is drawn (the one searched first); the
    // fuzzer's own paths may be relative, so it is left again after.
    static const std::string dir = [] {
        const std::string &scratch = fuzz_scratch_dir("dictionary");
        if (mkdir((scratch + "zbdic.fd").c_str(), 0700) != 0)
            dictionary_fuzz_fail("cannot make the dictionary directory");
        return scratch;
    }();
    int home = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (home < 0 || chdir(dir.c_str()) != 0)
        dictionary_fuzz_fail("cannot enter the scratch directory");
    int asked = 1 + (data[0] & 0x1F);
    const std::uint8_t *file = data + 2;
    std::size_t file_size = size - 2 < FILE_LIMIT ? size - 2 : FILE_LIMIT;
    for (char c = 'A'; c <= 'Z'; ++c) {
        std::string path = std::string("zbdic.fd/") + c + ".dic";
        int index = c - 'A';
        if ((data[1] & 0x10) && index % 2 == 1)
            std::remove(path.c_str());
        else if ((data[1] & 0x20) && index >= 13)
            fuzz_write_file(path, "", 0);
        else
            fuzz_write_file(path, file, file_size);
    }

    state_reset();
    maxletters = 7;
    std::strcpy(dicdir, "zbdic.fd/");
    auto_list_flag = static_cast<i16>(data[1] & 3);
    rnd_seed(size);
    ScriptBackend script;
    console_reset();
    console_set_backend(&script);
    script.keys(std::to_string(asked) + "\r" + std::string(64, ' '));
    bool done = true;
    try {
        make_list();
    } catch (const ScriptExhausted &) {
        done = false; // more messages than keys: the words so far still hold
    }
    console_set_backend(nullptr);
    if (fchdir(home) != 0)
        dictionary_fuzz_fail("cannot go back to the first directory");
    close(home);
    if (done && (i < 1 || i > asked + 1))
        dictionary_fuzz_fail("more words than asked for");
    if (done)
        for (int k = 1; k < i; ++k)
            dictionary_fuzz_check_word(k);
    return 0;
}
