// The program's one random generator, seeded once at start-up.
#pragma once

#include <cstdint>

#include "platform/status.h"

// Seeds from GRIDGEN_SEED when it holds a seed, else from the clock.
// Returns the seed used.
std::uint64_t rnd_start();
// The seed text holds: a whole number from 0 to 18446744073709551615,
// digits only (no sign, no blanks), else a failure that says so.
Status rnd_parse_seed(const char *text, std::uint64_t &seed);
// GRIDGEN_SEED checked before start-up: success when it is unset, empty
// or a seed.
Status rnd_check_env();
void rnd_seed(std::uint64_t seed);
// The next raw 64-bit value.
std::uint64_t rnd_next();
// R(n): uniform on 1..n, one value taken from the generator; 1 when n < 1.
int rnd_range(int n);

// The generator's whole state, so that a sequence of its own (the filler
// of a puzzle) can be drawn and the program's one taken up where it was.
struct RndState {
    std::uint64_t s[4];
};
RndState rnd_save();
void rnd_restore(const RndState &state);
