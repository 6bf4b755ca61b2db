// CTest hands every test case the whole test environment: no window, no sound
// card, and the build folder's own temporary folder, so that two checkouts
// testing at once never delete each other's files in a shared /tmp.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

TEST(TestEnvironment, EveryCaseRunsWithoutWindowOrSoundCardInItsBuildFoldersTemporaryFolder) {
    if (Env("WY_CTEST").empty()) GTEST_SKIP() << "run by hand, outside CTest";
    EXPECT_EQ(Env("SDL_VIDEODRIVER"), "offscreen");
    EXPECT_EQ(Env("ALSOFT_DRIVERS"), "null");
    EXPECT_EQ(std::filesystem::temp_directory_path(), std::filesystem::path(WY_TEST_TMP_DIR));
}

}  // namespace
