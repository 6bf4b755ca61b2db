// libFuzzer target: scripts/fuzz.sh runs it on tests/fuzz/corpus/skin_record.
#include "tests/fuzz/entries/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::ByName("skin_record")(data, size);
    return 0;
}
