// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/night_sky.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace scene {
namespace {

constexpr std::uint32_t kSkySeed = 0x6b656c76;  // fixed: every build draws the same sky

// Draws from the standard Mersenne Twister, whose sequence the C++ standard
// fixes, mapped to numbers by our own code (the library's distributions may
// differ between compilers).
class SkyDice {
  public:
    explicit SkyDice(std::uint32_t seed) : engine_(seed) {}
    double unit() { return static_cast<double>(engine_()) / 4294967296.0; }
    double between(double low, double high) { return low + (high - low) * unit(); }
    // Roughly normal, from the sum of three uniform draws.
    double spread(double sigma) { return (unit() + unit() + unit() - 1.5) * 2.0 * sigma; }

  private:
    std::mt19937 engine_;
};

struct Star {
    board::PointF centre;
    double radius;
    Rgba colour;
};

std::uint8_t channel(int level) {
    return static_cast<std::uint8_t>(std::clamp(level, 0, 255));
}

Rgba whiteStar(SkyDice& dice) {
    const int level = static_cast<int>(dice.between(150, 256));
    const int tint = static_cast<int>(dice.between(-12, 12));
    return {channel(level - tint), channel(level), channel(level + tint), 255};
}

double starRadius(SkyDice& dice) {
    // Mostly faint points, now and then a brighter one.
    return dice.unit() < 0.12 ? dice.between(0.9, 1.6) : dice.between(0.35, 0.85);
}

// Every draw in a fixed order (each in a statement of its own where the
// order of evaluation would otherwise be up to the compiler).
std::vector<Star> starField(double width, double height) {
    SkyDice dice(kSkySeed);
    std::vector<Star> stars;
    for (int i = 0; i < 320; ++i) {
        const double x = dice.between(0, width);
        const double y = dice.between(0, height);
        const double radius = starRadius(dice);
        stars.push_back({{x, y}, radius, whiteStar(dice)});
    }
    for (int cluster = 0; cluster < 6; ++cluster) {
        // Each cluster's centre and each of its stars take their height
        // before their breadth: the order the sky was first drawn in.
        const double cy = dice.between(30, height - 30);
        const double cx = dice.between(40, width - 40);
        const int count = static_cast<int>(dice.between(14, 30));
        const double sigma = dice.between(14, 34);
        for (int i = 0; i < count; ++i) {
            const double dy = dice.spread(sigma);
            const double dx = dice.spread(sigma);
            const double radius = starRadius(dice);
            stars.push_back({{cx + dx, cy + dy}, radius, whiteStar(dice)});
        }
    }
    const Rgba tints[] = {
        {255, 168, 64, 255}, {255, 140, 40, 255}, {110, 240, 120, 255}, {150, 255, 150, 255}};
    for (int i = 0; i < 18; ++i) {
        const double x = dice.between(0, width);
        const double y = dice.between(0, height);
        const double radius = dice.between(0.8, 1.5);
        stars.push_back({{x, y}, radius, tints[i % 4]});
    }
    return stars;
}

// The edge of a very large circle through a point near the top-right corner
// and a point on the bottom edge near the middle, its centre to the lower right.
board::PointF arcCentre(double height, double radius) {
    const board::PointF top{890, -12};
    const board::PointF bottom{455, height + 12};
    const board::PointF middle{(top.x + bottom.x) / 2, (top.y + bottom.y) / 2};
    const board::PointF chord{bottom.x - top.x, bottom.y - top.y};
    const double half = std::hypot(chord.x, chord.y) / 2;
    const board::PointF normal{-chord.y / (2 * half), chord.x / (2 * half)};  // to the lower right
    const double reach = std::sqrt(radius * radius - half * half);
    return {middle.x + normal.x * reach, middle.y + normal.y * reach};
}

SkyPicture describe() {
    SkyPicture sky;
    for (const Star& star : starField(sky.width, sky.height)) {
        if (star.radius > 1.2) {
            Rgba halo = star.colour;
            halo.alpha = 50;
            sky.discs.push_back({star.centre, star.radius * 2.2, halo});
        }
        sky.discs.push_back({star.centre, star.radius, star.colour});
    }
    const double radius = 2200;
    const board::PointF centre = arcCentre(sky.height, radius);
    sky.rings.push_back({centre, radius, 4.0, {200, 200, 210, 40}});
    sky.rings.push_back({centre, radius, 1.2, {205, 205, 212, 255}});
    return sky;
}

// Lays `colour` over a pixel at a coverage of 0 to 1.
void blend(std::uint32_t& pixel, const Rgba& colour, double coverage) {
    const double a = std::clamp(coverage, 0.0, 1.0) * colour.alpha / 255.0;
    if (a <= 0) {
        return;
    }
    const auto mix = [a](std::uint32_t under, std::uint8_t over) {
        return static_cast<std::uint32_t>(std::lround(under * (1 - a) + over * a));
    };
    const std::uint32_t red = mix(pixel >> 16 & 0xFF, colour.red);
    const std::uint32_t green = mix(pixel >> 8 & 0xFF, colour.green);
    const std::uint32_t blue = mix(pixel & 0xFF, colour.blue);
    pixel = red << 16 | green << 8 | blue;
}

// A disc, sampled four by four in each pixel.
void renderDisc(SkyBitmap& bitmap, const SkyDisc& disc, double scale) {
    const double cx = disc.centre.x * scale;
    const double cy = disc.centre.y * scale;
    const double r = disc.radius * scale;
    const int left = std::max(0, static_cast<int>(std::floor(cx - r)));
    const int top = std::max(0, static_cast<int>(std::floor(cy - r)));
    const int right = std::min(bitmap.width, static_cast<int>(std::ceil(cx + r)) + 1);
    const int bottom = std::min(bitmap.height, static_cast<int>(std::ceil(cy + r)) + 1);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const double dx = x + (sx + 0.5) / 4 - cx;
                    const double dy = y + (sy + 0.5) / 4 - cy;
                    inside += dx * dx + dy * dy <= r * r;
                }
            }
            blend(bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x], disc.colour,
                  inside / 16.0);
        }
    }
}

// A ring: each pixel covered as far as its centre lies within the pen.
void renderRing(SkyBitmap& bitmap, const SkyRing& ring, double scale) {
    const double cx = ring.centre.x * scale;
    const double cy = ring.centre.y * scale;
    const double r = ring.radius * scale;
    const double halfPen = ring.pen * scale / 2;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const double off = std::abs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - r);
            const double coverage = std::min({1.0, 2 * halfPen, halfPen + 0.5 - off});
            if (coverage > 0) {
                blend(bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x], ring.colour,
                      coverage);
            }
        }
    }
}

}  // namespace

const SkyPicture& nightSky() {
    static const SkyPicture sky = describe();
    return sky;
}

SkyBitmap renderNightSky(double scale) {
    if (!(scale > 0) || !std::isfinite(scale)) {
        scale = 1;
    }
    const SkyPicture& sky = nightSky();
    SkyBitmap bitmap;
    bitmap.width = static_cast<int>(std::ceil(sky.width * scale));
    bitmap.height = static_cast<int>(std::ceil(sky.height * scale));
    const std::uint32_t background = std::uint32_t{sky.background.red} << 16 |
                                     std::uint32_t{sky.background.green} << 8 | sky.background.blue;
    bitmap.pixels.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, background);
    for (const SkyDisc& disc : sky.discs) {
        renderDisc(bitmap, disc, scale);
    }
    for (const SkyRing& ring : sky.rings) {
        renderRing(bitmap, ring, scale);
    }
    return bitmap;
}

}  // namespace scene
