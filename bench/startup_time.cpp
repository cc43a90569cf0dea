// Time from exec to the first drawn title screen: gridgen runs in a
// pseudo-terminal of 80 x 25; the one key of the mouse question is sent as
// soon as it shows, and the time spent waiting for it is left out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using Clock = std::chrono::steady_clock;

std::string gridgen_path()
{
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string exe(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    return exe.substr(0, exe.rfind('/')) + "/gridgen";
}

// Reads the terminal until one of the texts has appeared; false on end
// of output or after 5 seconds.
bool read_until(int fd, std::string &seen, std::initializer_list<const char *> texts)
{
    auto deadline = Clock::now() + std::chrono::seconds(5);
    for (;;) {
        for (const char *t : texts)
            if (seen.find(t) != std::string::npos)
                return true;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char buf[65536];
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            return false;
        seen.append(buf, static_cast<std::size_t>(n));
    }
}

void BM_ExecToTitle(benchmark::State &state)
{
    std::string bin = gridgen_path();
    for (auto _ : state) {
        winsize ws{25, 80, 0, 0};
        int fd;
        auto start = Clock::now();
        pid_t pid = ::forkpty(&fd, nullptr, nullptr, &ws);
        if (pid == 0) {
            ::setenv("TERM", "xterm-256color", 1);
            ::execl(bin.c_str(), "gridgen", static_cast<char *>(nullptr));
            ::_exit(127);
        }
        if (pid < 0) {
            state.SkipWithError("forkpty failed");
            return;
        }
        std::string seen;
        bool ok = read_until(fd, seen, {"USE IT?", "PRESS ANY KEY"});
        auto asked = Clock::now();
        // The mouse question takes "2"; the no-mouse notice any key.
        ok = ok && ::write(fd, "2", 1) == 1;
        auto answered = Clock::now();
        seen.clear();
        ok = ok && read_until(fd, seen, {"VERSION 2.10"});
        auto drawn = Clock::now();
        ok = ok && ::write(fd, " ", 1) == 1;
        seen.clear();
        ok = ok && read_until(fd, seen, {"MAIN MENU"}) && ::write(fd, "0", 1) == 1;
        seen.clear();
        read_until(fd, seen, {"\x01"}); // to the end of output
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        ::close(fd);
        if (!ok) {
            state.SkipWithError("gridgen did not reach its title screen");
            return;
        }
        std::chrono::duration<double> t = (asked - start) + (drawn - answered);
        state.SetIterationTime(t.count());
    }
}

} // namespace

BENCHMARK(BM_ExecToTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
