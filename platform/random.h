// The program's one random generator, seeded once at start-up.
#pragma once

#include <cstdint>

// Seeds from GRIDGEN_SEED when it holds a number, else from the clock.
// Returns the seed used.
std::uint64_t rnd_start();
void rnd_seed(std::uint64_t seed);
// The next raw 64-bit value.
std::uint64_t rnd_next();
// R(n): uniform on 1..n, one value taken from the generator; 1 when n < 1.
int rnd_range(int n);
