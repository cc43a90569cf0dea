// Placeholder until this area is built.
#include "storage/storage.h"

void disk_storage() {}
int enter_filename(const char *) { return '/'; }
