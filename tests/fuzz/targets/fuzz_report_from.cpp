// libFuzzer target: scripts/fuzz.sh runs it on tests/fuzz/corpus/report_from.
#include "tests/fuzz/entries/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::ByName("report_from")(data, size);
    return 0;
}
