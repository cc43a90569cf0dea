// Rendering a whole print job (puzzle, word list, solution of a 25 x 30
// adult puzzle) into a PDF, and the interpretation alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/dotmatrix.h"
#include "tests/dotmatrix_job.h"

namespace
{

void dotmatrix_bench_layout(benchmark::State &state)
{
    int printer = static_cast<int>(state.range(0));
    // Built before the loop, so that making the job is not timed.
    std::string job = dotmatrix_job::three_page_job(printer);
    // Nothing else uses the result; DoNotOptimize keeps the compiler from dropping the call.
    for (auto _ : state)
        benchmark::DoNotOptimize(dotmatrix_layout(job, printer));
    // The rate reported is in bytes of the print job, not of the layout made from it.
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * job.size()));
}

void dotmatrix_bench_pdf(benchmark::State &state)
{
    int printer = static_cast<int>(state.range(0));
    std::string job = dotmatrix_job::three_page_job(printer);
    // The printer number keeps the two runs' files apart; each iteration writes to the same path.
    std::string path = "/tmp/dotmatrix_bench_" + std::to_string(printer) + ".pdf";
    for (auto _ : state)
        if (Status st = dotmatrix_write_pdf(job, printer, path); !st)
            state.SkipWithError(st.why().c_str());
    std::remove(path.c_str());
}

} // namespace

// Arg gives the printer number, read back through state.range(0).
BENCHMARK(dotmatrix_bench_layout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(dotmatrix_bench_pdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
