// libFuzzer target: scripts/fuzz.sh runs it on tests/fuzz/corpus/prefs.
#include "tests/fuzz/entries/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::ByName("prefs")(data, size);
    return 0;
}
