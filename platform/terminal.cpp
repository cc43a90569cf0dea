// Placeholder until the terminal back end is built.
#include "platform/terminal.h"

ConsoleBackend *terminal_start() { return nullptr; }
