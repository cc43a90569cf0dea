// Words on a theme: 20 words drawn from each curated theme and from 20
// nouns looked up in WordNet, warm (in this process, the files read once)
// and cold (a new process that finds the theme and draws once).
//
//   theme_bench [benchmark flags]     the benchmarks
//   theme_bench --cold TOPIC [N]      one cold find and draw of N words
//                                     (default 20), the words printed
//   theme_bench --cold-none           a new process that does nothing, the
//                                     floor of the cold figures
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/random.h"
#include "themes/themes.h"

extern char **environ;

namespace
{

// Nouns no curated theme is named by: each is looked up in WordNet.
const char *const theme_bench_nouns[20] = {"dinosaur", "snake",  "bear",      "monkey",  "whale",
                                           "rodent",   "beetle", "butterfly", "shark",   "spice",
                                           "cheese",   "bread",  "nut",       "herb",    "mushroom",
                                           "soup",     "sauce",  "fabric",    "mineral", "knot"};

constexpr int THEME_BENCH_WORDS = 20;

// The largest draw a theme allows, up to 20 words.
int theme_bench_wanted(const Theme &t, bool adult)
{
    int n = static_cast<int>(theme_pool(t, adult, 3, THEME_BENCH_WORDS).size());
    return n < THEME_BENCH_WORDS ? n : THEME_BENCH_WORDS;
}

void theme_bench_draw(benchmark::State &state, const std::vector<Theme> &themes, bool adult)
{
    rnd_seed(1);
    std::vector<std::string> words;
    int available = 0;
    std::size_t k = 0;
    for (auto _ : state) {
        const Theme &t = themes[k++ % themes.size()];
        if (Status s = theme_draw(t, theme_bench_wanted(t, adult), adult, 3, words, available);
            !s.ok())
            state.SkipWithError(s.why().c_str());
        benchmark::DoNotOptimize(words.data());
    }
    state.counters["themes"] = static_cast<double>(themes.size());
}

// A draw of 20 words from a curated theme, the themes in turn.
void theme_bench_curated(benchmark::State &state)
{
    const std::vector<Theme> *themes = nullptr;
    if (Status s = themes_curated(themes); !s.ok()) {
        state.SkipWithError(s.why().c_str());
        return;
    }
    theme_bench_draw(state, *themes, state.range(0) != 0);
}

// Finding a noun's theme in WordNet, the nouns in turn.
void theme_bench_lookup(benchmark::State &state)
{
    Theme t;
    std::size_t k = 0;
    for (auto _ : state) {
        if (Status s = theme_find(theme_bench_nouns[k++ % 20], t); !s.ok())
            state.SkipWithError(s.why().c_str());
        benchmark::DoNotOptimize(t.adult.data());
    }
}

// A draw of 20 words from a looked-up theme, the themes found beforehand.
void theme_bench_lookup_draw(benchmark::State &state)
{
    std::vector<Theme> themes(20);
    for (int k = 0; k < 20; ++k)
        if (Status s = theme_find(theme_bench_nouns[k], themes[static_cast<std::size_t>(k)]);
            !s.ok()) {
            state.SkipWithError(s.why().c_str());
            return;
        }
    theme_bench_draw(state, themes, state.range(0) != 0);
}

std::string theme_bench_self()
{
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// One new process of this program with args, to its end.
void theme_bench_spawn(benchmark::State &state, std::vector<std::string> args)
{
    std::string self = theme_bench_self();
    args.insert(args.begin(), self);
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid;
        if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start a process");
            break;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the cold run failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

void theme_bench_cold_none(benchmark::State &state) { theme_bench_spawn(state, {"--cold-none"}); }

void theme_bench_cold_curated(benchmark::State &state)
{
    theme_bench_spawn(state, {"--cold", "animals"});
}

void theme_bench_cold_lookup(benchmark::State &state)
{
    theme_bench_spawn(state, {"--cold", theme_bench_nouns[state.range(0)]});
}

// The cold run: the theme found and words drawn, as a command would.
int theme_bench_cold(const char *topic, int wanted)
{
    rnd_start();
    Theme t;
    Status found = theme_find(topic, t);
    if (!found.ok()) {
        std::fprintf(stderr, "theme_bench: %s\n", found.why().c_str());
        return 1;
    }
    // A child's list when it has the words, else an adult's with the rare
    // members; as many as there are.
    bool adult = static_cast<int>(theme_pool(t, false, 3, wanted).size()) < wanted;
    int most = static_cast<int>(theme_pool(t, adult, 3, wanted).size());
    std::vector<std::string> words;
    int available = 0;
    Status drawn = theme_draw(t, wanted < most ? wanted : most, adult, 3, words, available);
    if (!drawn.ok()) {
        std::fprintf(stderr, "theme_bench: %s\n", drawn.why().c_str());
        return 1;
    }
    std::printf("%s (%s, %zu child / %zu adult / %zu rare):", t.title.c_str(),
                t.curated ? "curated" : "looked up", t.child.size(), t.adult.size(), t.rare.size());
    for (const std::string &w : words)
        std::printf(" %s", w.c_str());
    std::printf("\n");
    return 0;
}

} // namespace

BENCHMARK(theme_bench_curated)->Arg(0)->Arg(1)->ArgName("adult");
BENCHMARK(theme_bench_lookup)->Unit(benchmark::kMillisecond);
BENCHMARK(theme_bench_lookup_draw)->Arg(0)->Arg(1)->ArgName("adult");
BENCHMARK(theme_bench_cold_none)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(theme_bench_cold_curated)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(theme_bench_cold_lookup)->DenseRange(0, 19)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--cold-none") == 0)
        return 0;
    if (argc >= 3 && std::strcmp(argv[1], "--cold") == 0)
        return theme_bench_cold(argv[2], argc >= 4 ? std::atoi(argv[3]) : THEME_BENCH_WORDS);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
