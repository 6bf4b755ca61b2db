/*
 * Renders small icons into one RGBA buffer from signed distances and saves that buffer as a PNG. A
 * shape function gives the distance of a pixel from its outline, the free Paint turns it into
 * coverage, and Blend lays the colour over what the cell already holds. Layers of an icon must
 * therefore be painted from back to front.
 */
#include "DemoIcons.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace {

struct Colour {
    float r, g, b;
};

// Signed distances (px, negative inside) of the shapes, centred on (0, 0).
float Circle(float x, float y, float radius) { return std::sqrt(x * x + y * y) - radius; }

float Star(float x, float y, float outer, float inner) {
    // The star's outline by angle: distance to the polygon through its ten points.
    const float PI = 3.14159265f;
    float best = 1e9f;
    bool inside = false;
    float px[10], py[10];
    for (int i = 0; i < 10; ++i) {
        float a = -PI / 2 + i * PI / 5, r = i % 2 ? inner : outer;
        px[i] = std::cos(a) * r;
        py[i] = std::sin(a) * r;
    }
    // j trails i by one, so each pass handles the edge from point j to point i, starting with the
    // closing edge from 9 to 0.
    for (int i = 0, j = 9; i < 10; j = i++) {
        float ex = px[i] - px[j], ey = py[i] - py[j], wx = x - px[j], wy = y - py[j];
        // Clamping t to the edge's ends makes the distance near a corner run to the corner itself,
        // not to the endless line.
        float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        float dx = wx - ex * t, dy = wy - ey * t;
        best = std::min(best, std::sqrt(dx * dx + dy * dy));
        // Even-odd test: each edge crossed on one side of the point flips the flag. The first
        // condition fails for level edges, which keeps the division from meeting a zero.
        if (((py[i] > y) != (py[j] > y)) && (x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])) inside = !inside;
    }
    return inside ? -best : best;
}

float Gear(float x, float y) {
    float a = std::atan2(y, x), r = std::sqrt(x * x + y * y);
    // Tripling the cosine before the clamp flattens its peaks, so the radius switches between 17
    // and 27 px with short slopes, eight times round.
    float teeth = 22 + 5 * std::clamp(std::cos(a * 8) * 3, -1.0f, 1.0f);
    return std::max(r - teeth, 9 - r);  // a ring with teeth and a hole
}

float Heart(float x, float y) {
    // Two circles and a triangle-ish bottom, as one blobby distance.
    float d1 = Circle(x + 11, y + 8, 13), d2 = Circle(x - 11, y + 8, 13);
    // The max intersects a wedge, whose sides meet at y = 22, with the half-plane below y = -4 (y
    // grows downwards).
    float tip = std::max(std::abs(x) * 0.9f + (y - 22) * 0.75f, -y - 4);
    return std::min({d1, d2, tip});
}

void Blend(std::vector<uint8_t>& px, int x, int y, int width, Colour c, float alpha) {
    if (alpha <= 0) return;
    uint8_t* p = &px[static_cast<size_t>((y * width + x) * 4)];
    // Source-over with straight alpha. On an empty pixel with alpha 0.5, a is 0.5 and the colour
    // is v * 0.5 / 0.5 = v, so soft edges keep their full colour.
    float a0 = p[3] / 255.0f, a = alpha + a0 * (1 - alpha);
    auto mix = [&](uint8_t old, float v) {
        float o = old / 255.0f;
        return static_cast<uint8_t>(std::lround(255 * (a > 0 ? (v * alpha + o * a0 * (1 - alpha)) / a : 0)));
    };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
    p[3] = static_cast<uint8_t>(std::lround(255 * a));
}

// Fills where the distance is below 0, with a one-pixel soft edge.
void Paint(std::vector<uint8_t>& px, int cell, float (*shape)(float, float, int), Colour c, int variant) {
    const int W = DemoIcons::CELL * DemoIcons::COUNT, S = DemoIcons::CELL;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // The half pixel samples at pixel centres: x = 0 gives -31.5 and x = 63 gives 31.5,
            // which keeps the shape centred.
            float d = shape(x + 0.5f - S / 2.0f, y + 0.5f - S / 2.0f, variant);
            Blend(px, cell * S + x, y, W, c, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

}  // namespace

// The calls below need the leading ::, since inside the class the plain name finds this member.
std::vector<uint8_t> DemoIcons::Paint() {
    std::vector<uint8_t> px(static_cast<size_t>(CELL * COUNT * CELL * 4), 0);
    // Coin: a gold disc, a darker rim and a bright inner ring.
    ::Paint(px, 0, [](float x, float y, int) { return Circle(x, y, 28); }, {0.72f, 0.5f, 0.08f}, 0);
    ::Paint(px, 0, [](float x, float y, int) { return Circle(x, y, 24); }, {1.0f, 0.8f, 0.2f}, 0);
    ::Paint(px, 0, [](float x, float y, int) { return std::abs(Circle(x, y, 15)) - 2.5f; }, {1.0f, 0.93f, 0.55f}, 0);
    // Star.
    ::Paint(px, 1, [](float x, float y, int) { return Star(x, y + 2, 29, 12); }, {0.95f, 0.6f, 0.05f}, 0);
    ::Paint(px, 1, [](float x, float y, int) { return Star(x, y + 2, 24, 10); }, {1.0f, 0.86f, 0.2f}, 0);
    // Gear.
    ::Paint(px, 2, [](float x, float y, int) { return Gear(x, y); }, {0.82f, 0.85f, 0.9f}, 0);
    // Heart.
    ::Paint(px, 3, [](float x, float y, int) { return Heart(x, y - 2); }, {0.9f, 0.15f, 0.2f}, 0);
    return px;
}

bool DemoIcons::WritePng(const std::string& file) {
    auto px = Paint();
    return stbi_write_png(file.c_str(), CELL * COUNT, CELL, 4, px.data(), CELL * COUNT * 4) != 0;
}
