// Fuzzes the saved-defaults reader: whatever the file holds, start-up goes
// on and every setting is either left alone or set within its range.  A
// file without "=" sets nothing.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>

#include "platform/console.h"
#include "platform/script.h"
#include "settings/settings.h"
#include "state/state.h"
#include "tests/fuzz/fuzz.h"

using namespace state;

namespace
{

// Each setting the file may set, with its range; the value before a run
// is one no file may give.
struct FuzzSetting {
    i16 *var;
    int lo, hi;
};
const FuzzSetting fuzz_settings[] = {
    {&printer, 0, 4},   {&quality, 0, 1},    {&char_set, 1, 5},  {&auto_list_flag, 0, 3},
    {&spell_dic, 0, 5}, {&difficulty, 0, 1}, {&sort_flag, 0, 1},
};
constexpr i16 UNSET = -77;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const std::string dir = [] {
        const std::string &scratch = fuzz_scratch_dir("defaults");
        setenv("XDG_CONFIG_HOME", scratch.c_str(), 1);
        std::string sub = scratch + "gridgen";
        mkdir(sub.c_str(), 0700);
        return scratch;
    }();
    fuzz_write_file(dir + "gridgen/defaults", data, size);

    for (const FuzzSetting &s : fuzz_settings)
        *s.var = UNSET;
    ScriptBackend script;
    console_set_backend(&script);
    script.keys("   "); // for a message, should one come
    try {
        settings_load_defaults();
    } catch (const ScriptExhausted &) {
        fuzz_fail("defaults_fuzz", "start-up kept waiting for keys");
    }
    console_set_backend(nullptr);

    bool has_eq = std::memchr(data, '=', size) != nullptr;
    for (const FuzzSetting &s : fuzz_settings) {
        if (*s.var == UNSET)
            continue;
        if (!has_eq)
            fuzz_fail("defaults_fuzz", "a setting taken from a file without \"=\"");
        if (*s.var < s.lo || *s.var > s.hi)
            fuzz_fail("defaults_fuzz", "a setting out of its range");
    }
    return 0;
}
