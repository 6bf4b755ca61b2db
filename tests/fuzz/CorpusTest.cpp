// Every file of the fuzz corpus (the seeds from the game's own files and each
// input that once found a fault) goes through its target's entry point in every
// build, without libFuzzer: a fault that comes back fails here under CTest.
#include "tests/fuzz/entries/FuzzEntries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path CORPUS = fs::path(WY_SOURCE_DIR) / "tests/fuzz/corpus";

class CorpusTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusTest, EveryInputReturns) {
    Fuzz::Entry entry = Fuzz::ByName(GetParam());
    ASSERT_NE(entry, nullptr) << "no entry point for the corpus folder " << GetParam();
    ASSERT_TRUE(fs::is_directory(CORPUS / GetParam()));
    for (const auto& f : fs::directory_iterator(CORPUS / GetParam())) {
        std::ifstream in(f.path(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        SCOPED_TRACE(f.path().string());
        entry(bytes.data(), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusTest,
                         ::testing::Values("scenario", "content", "skin_record", "prefs", "wav", "tree", "report_from",
                                           "expect_trace", "content_play"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
