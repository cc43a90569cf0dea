// xoshiro256** seeded through splitmix64: fast, and the same sequence on
// every platform, so a seed reproduces a puzzle anywhere.
#include "platform/random.h"

#include <chrono>
#include <cstdlib>
#include <string>

namespace
{

std::uint64_t s[4];

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t splitmix(std::uint64_t &x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

void rnd_seed(std::uint64_t seed)
{
    for (auto &word : s)
        word = splitmix(seed);
}

Status rnd_parse_seed(const char *text, std::uint64_t &seed)
{
    std::uint64_t value = 0;
    bool ok = *text != '\0';
    for (const char *p = text; ok && *p; ++p) {
        unsigned digit = static_cast<unsigned char>(*p) - '0';
        if (digit > 9 || value > (UINT64_MAX - digit) / 10)
            ok = false;
        else
            value = value * 10 + digit;
    }
    if (ok) {
        seed = value;
        return Status();
    }
    // The text as given, cut short and with anything unprintable shown as
    // "?", so that it cannot upset the terminal it is shown on.
    std::string shown;
    for (const char *p = text; *p && shown.size() < 40; ++p)
        shown += *p >= ' ' && *p < 0x7F ? *p : '?';
    if (std::string(text).size() > shown.size())
        shown += "...";
    return Status::fail(
        "GRIDGEN_SEED must be a whole number from 0 to 18446744073709551615, not \"" + shown +
        "\"");
}

Status rnd_check_env()
{
    const char *env = std::getenv("GRIDGEN_SEED");
    std::uint64_t seed;
    return env && *env ? rnd_parse_seed(env, seed) : Status();
}

std::uint64_t rnd_start()
{
    std::uint64_t seed;
    const char *env = std::getenv("GRIDGEN_SEED");
    // A seed that does not hold was refused before start-up; here it
    // leaves the clock to choose.
    if (!env || !rnd_parse_seed(env, seed).ok())
        seed =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    rnd_seed(seed);
    return seed;
}

std::uint64_t rnd_next()
{
    std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int rnd_range(int n)
{
    std::uint64_t x = rnd_next();
    if (n < 1)
        return 1;
    // Multiply-shift on the high 32 bits: for n below 2^16 the values are
    // equally likely to within 2^-16 of a part.
    return 1 + static_cast<int>(((x >> 32) * static_cast<std::uint64_t>(n)) >> 32);
}

RndState rnd_save()
{
    RndState state;
    for (int k = 0; k < 4; ++k)
        state.s[k] = s[k];
    return state;
}

void rnd_restore(const RndState &state)
{
    for (int k = 0; k < 4; ++k)
        s[k] = state.s[k];
}
