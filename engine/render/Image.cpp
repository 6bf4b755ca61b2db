/*
 * Reads, writes, samples and crops RGBA8 images. Storage may run from the top or the bottom row,
 * and Pixel() hides the difference, so code that goes through it can count from the top left. Code
 * that touches the bytes directly has to heed rowsFromBottom.
 */
#include "engine/render/Image.h"

#include <algorithm>

#include "engine/log/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <filesystem>

namespace Engine {

Rgba8 Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // In a bottom-up image 4 rows high, y = 0 reads stored row 3.
    int row = rowsFromBottom ? height - 1 - y : y;
    const uint8_t* p = &rgba[(static_cast<size_t>(row) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool Image::WritePng(const std::string& path) const {
    if (Empty() || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::Error("Image", "nothing to write to " + path + ": the image is empty");
        return false;
    }
    // The flip flag is global to the library, so it is put back to 0 for other writers.
    stbi_flip_vertically_on_write(rowsFromBottom ? 1 : 0);
    int ok = stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
    stbi_flip_vertically_on_write(0);
    if (!ok) Log::Error("Image", "could not write the PNG " + path);
    return ok != 0;
}

Image Image::Load(const std::string& path, std::string* error) {
    Image img;
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(0);
    // The final 4 forces RGBA whatever the file holds; n only reports the file's own channel
    // count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        if (error) *error = std::string("cannot read the image ") + path + ": " + stbi_failure_reason();
        return img;
    }
    img.width = w;
    img.height = h;
    img.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return img;
}

}  // namespace Engine

namespace Engine {

// Reading through Pixel() makes the result top-down even from a bottom-up source. Source alpha is
// dropped for 255, and a negative size gives an empty image.
Image Image::Crop(int x, int y, int w, int h) const {
    Image out;
    out.width = std::max(w, 0);
    out.height = std::max(h, 0);
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    for (int row = 0; row < out.height; ++row)
        for (int col = 0; col < out.width; ++col) {
            uint8_t* px = &out.rgba[(static_cast<size_t>(row) * out.width + col) * 4];
            px[3] = 255;
            const int fx = x + col, fy = y + row;
            if (fx < 0 || fy < 0 || fx >= width || fy >= height) continue;
            const Rgba8 p = Pixel(fx, fy);
            px[0] = p.r, px[1] = p.g, px[2] = p.b;
        }
    return out;
}

}  // namespace Engine
