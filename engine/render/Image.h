#pragma once
// RGBA8 pixels read back from a renderer or loaded from a PNG.
#include "engine/math/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// One pixel, 0..255 per channel.
struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;    // width × height × 4
    bool rowsFromBottom = false;  // true for pixels read from GL (first row is the bottom one)

    bool Empty() const { return width <= 0 || height <= 0; }
    /// The colour at (x, y) px, origin top-left, as 0..255 values.
    Rgba8 Pixel(int x, int y) const;

    /// The part from (x, y), origin top-left, of width × height px as rows from
    /// the top; pixels outside this image are opaque black.
    Image Crop(int x, int y, int width, int height) const;

    /// Writes a PNG (rows flipped on write when they come from the bottom). False with a log line when it fails.
    bool WritePng(const std::string& path) const;
    /// Loads a PNG or JPEG as RGBA rows from the top; empty image (and `error` set) on failure.
    static Image Load(const std::string& path, std::string* error = nullptr);
};

}  // namespace Engine
