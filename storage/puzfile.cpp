// Placeholder until this area is built.
#include "storage/storage.h"

void save_puzzle() {}
void load_puzzle() {}
