// Runs the real executable the way a user or CI does, and reads what it prints.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct CliRun {
    int code;
    std::string out;
};

CliRun Wreckyard(const std::string& args) {
    std::string cmd = std::string(WY_BIN_DIR) + "/wreckyard " + args + " 2>&1";
    CliRun r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(WreckyardCli, PrintsItsVersion) {
    CliRun r = Wreckyard("--version");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("Wreckyard ", 0), 0u) << r.out;
}

TEST(WreckyardCli, RunsFramesHeadlessIntoAFreshDataDir) {
    auto dir = std::filesystem::temp_directory_path() / ("wy-cli-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    CliRun r = Wreckyard("--headless --frames 30 --data-dir " + dir.string());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("ran 30 frames"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    std::filesystem::remove_all(dir);
}

TEST(WreckyardCli, ContentCheckFailsOnFaultsAndPassesOnTheGame) {
    CliRun bad = Wreckyard("--check-content " + std::string(WY_SOURCE_DIR) + "/tests/engine/core/content/broken");
    EXPECT_EQ(bad.code, 1) << bad.out;
    EXPECT_NE(bad.out.find("four_faults.json: /components/0/type"), std::string::npos) << bad.out;

    CliRun good = Wreckyard("--check-content " + std::string(WY_SOURCE_DIR) + "/content");
    EXPECT_EQ(good.code, 0) << good.out;
    EXPECT_NE(good.out.find("0 errors"), std::string::npos) << good.out;
}

}  // namespace
