// libFuzzer target: scripts/fuzz.sh runs it on tests/fuzz/corpus/content_play.
#include "tests/fuzz/entries/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::ByName("content_play")(data, size);
    return 0;
}
