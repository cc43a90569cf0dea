// The web page of a 25 x 99 puzzle of 200 words: the whole HTML, written
// into a string.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/webpage_fixtures.h"
#include "webpage/webpage.h"

namespace
{

void webpage_bench_write(benchmark::State &state)
{
    const Puzzle p = webpage_large_puzzle();
    std::string html;
    for (auto _ : state) {
        if (Status s = webpage_write(p, html); !s.ok())
            state.SkipWithError(s.why().c_str());
        benchmark::DoNotOptimize(html.data());
    }
    state.counters["bytes"] = static_cast<double>(html.size());
}

} // namespace

BENCHMARK(webpage_bench_write)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
