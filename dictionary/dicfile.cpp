// Dictionary records: the coding of the stored 7-byte records.
#include "dictionary/dictionary.h"

#include "state/state.h"

using namespace state;

// Neither letters nor the blank, so no byte of a record codes to 0 and
// the stored files show no readable word.
const char code[14] = "k4%t9#q!m8&z2";

// Turns a stored record into its plain form, terminated.
void decode(const char *encrypt, const char *key, char *translate)
{
    for (int x = 0; x < maxletters; ++x)
        translate[x] = static_cast<char>(encrypt[x] ^ key[x]);
    translate[maxletters] = '\0';
}

// Turns a plain record into its stored form; the same operation.
void encode(const char *message, const char *key, char *encrypt)
{
    for (int x = 0; x < maxletters; ++x)
        encrypt[x] = static_cast<char>(message[x] ^ key[x]);
    encrypt[maxletters] = '\0';
}
