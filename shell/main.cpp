// The entry of gridgen: with arguments the command line, else the terminal
// as console, then start-up, the main loop and shutdown.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/random.h"
#include "platform/terminal.h"
#include "shell/cli.h"
#include "shell/shell.h"
#include "state/state.h"

using namespace state;

int main(int argc, char **argv)
{
    // The command line never touches the terminal: the console stays on
    // the null back end, and it checks its own seed.
    if (argc > 1) {
        state_reset();
        if (!state_alloc_matrices()) {
            std::fprintf(stderr, "gridgen: not enough memory for the solution matrices\n");
            return 1;
        }
        int status = cli_main(argc, argv);
        state_free_matrices();
        return status;
    }
    // What would make the program fail is told before any screen, on the
    // standard error of the shell that started it.
    for (Status check : {rnd_check_env(), terminal_check()}) {
        if (!check.ok()) {
            std::fprintf(stderr, "gridgen: %s\n", check.why().c_str());
            return 2;
        }
    }
    state_reset();
    ConsoleBackend *backend = terminal_start();
    if (!backend) {
        int err = errno;
        std::fprintf(stderr, "gridgen: standard input and output must be a terminal%s%s\n",
                     err ? ": " : "", err ? std::strerror(err) : "");
        return 1;
    }
    console_set_backend(backend);
    terminal_set_quit_check([] { return saved == 1; });
    int status = shell_main();
    // The exit handler does this too once it is installed; the early
    // exits come back before that.
    backend->restore();
    if (!shell_exit_message.empty())
        std::printf("%s\n", shell_exit_message.c_str());
    return status;
}
