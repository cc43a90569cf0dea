// Placeholder until this area is built.
#include "engine/engine.h"

void assemble_solution() {}
void assemble_puzzle() {}
