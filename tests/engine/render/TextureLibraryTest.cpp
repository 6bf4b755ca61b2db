// Sprite and particle textures by content path: loaded once, and a clear
// error (never a crash, never a file outside the content) when they cannot be.
#include "engine/content/ContentLibrary.h"
#include "engine/log/LogCapture.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureLibrary.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class TextureLibraryTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared: library needs root and registry, textures
    // needs null and library. The process id in the folder's name keeps test runs at the same time
    // apart.
    TextureLibraryTest() : root(fs::temp_directory_path() / ("wy-texture-test-" + std::to_string(::getpid()))), library(root, registry), textures(null, &library) {
        fs::create_directories(root / "fx");
        Image img;
        img.width = img.height = 2;
        // 2 × 2 pixels of 4 bytes.
        img.rgba.assign(16, 200);
        img.WritePng((root / "fx/smoke.png").string());
        Image outside = img;
        // This file exists, one level above the content root, so a refusal to load it comes from
        // its path and not from its absence.
        outside.WritePng((fs::temp_directory_path() / "wy-outside.png").string());
    }
    ~TextureLibraryTest() override { fs::remove_all(root); }
    fs::path root;
    ComponentRegistry registry;
    ContentLibrary library;
    NullRenderer null;
    TextureLibrary textures;
};

TEST_F(TextureLibraryTest, APngIsLoadedOnceAndSharedAfterwards) {
    TextureId a = textures.Get("fx/smoke.png");
    EXPECT_NE(a, 0u);
    EXPECT_EQ(textures.Get("fx/smoke.png"), a);
    // Counted before the soft dot is asked for: two requests for one path must have made one
    // texture.
    EXPECT_EQ(null.Stats().textures, 1);
    EXPECT_EQ(textures.Get(""), 0u);  // no texture: plain white
    EXPECT_NE(textures.Get(TextureLibrary::SOFT_DOT), 0u);
}

TEST_F(TextureLibraryTest, AMissingOrOutsideFileFallsBackToWhiteWithAnError) {
    LogCapture log;
    EXPECT_EQ(textures.Get("fx/missing.png"), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fx/missing.png"));
    EXPECT_EQ(textures.Get("../wy-outside.png"), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "leaves the content folder"));
    // Asking again for the missing path must not log again: three requests, two errors.
    EXPECT_EQ(textures.Get("fx/missing.png"), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "each bad path is reported once";
}

}  // namespace
