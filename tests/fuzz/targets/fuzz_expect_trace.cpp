// libFuzzer target: scripts/fuzz.sh runs it on tests/fuzz/corpus/expect_trace.
#include "tests/fuzz/entries/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::ByName("expect_trace")(data, size);
    return 0;
}
