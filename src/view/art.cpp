#include "view/art.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace view {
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
    QPointF centre;
    double radius;
    QColor colour;
};

QColor whiteStar(SkyDice& dice) {
    const int level = static_cast<int>(dice.between(150, 256));
    const int tint = static_cast<int>(dice.between(-12, 12));
    return QColor(std::clamp(level - tint, 0, 255), level, std::clamp(level + tint, 0, 255));
}

double starRadius(SkyDice& dice) {
    // Mostly faint points, now and then a brighter one.
    return dice.unit() < 0.12 ? dice.between(0.9, 1.6) : dice.between(0.35, 0.85);
}

std::vector<Star> starField() {
    SkyDice dice(kSkySeed);
    const double width = kSkySize.width();
    const double height = kSkySize.height();
    std::vector<Star> stars;
    for (int i = 0; i < 320; ++i) {
        stars.push_back(
            {{dice.between(0, width), dice.between(0, height)}, starRadius(dice), whiteStar(dice)});
    }
    for (int cluster = 0; cluster < 6; ++cluster) {
        const QPointF centre(dice.between(40, width - 40), dice.between(30, height - 30));
        const int count = static_cast<int>(dice.between(14, 30));
        const double sigma = dice.between(14, 34);
        for (int i = 0; i < count; ++i) {
            stars.push_back({centre + QPointF(dice.spread(sigma), dice.spread(sigma)),
                             starRadius(dice), whiteStar(dice)});
        }
    }
    const QColor tints[] = {QColor(255, 168, 64), QColor(255, 140, 40), QColor(110, 240, 120),
                            QColor(150, 255, 150)};
    for (int i = 0; i < 18; ++i) {
        const QColor colour = tints[i % 4];
        stars.push_back(
            {{dice.between(0, width), dice.between(0, height)}, dice.between(0.8, 1.5), colour});
    }
    return stars;
}

// The edge of a very large circle through a point near the top-right corner
// and a point on the bottom edge near the middle, its centre to the lower right.
void drawArc(QPainter& painter) {
    const QPointF top(890, -12);
    const QPointF bottom(455, kSkySize.height() + 12);
    const double radius = 2200;
    const QPointF middle = (top + bottom) / 2;
    const QPointF chord = bottom - top;
    const double half = std::hypot(chord.x(), chord.y()) / 2;
    const QPointF normal = QPointF(-chord.y(), chord.x()) / (2 * half);  // to the lower right
    const QPointF centre = middle + normal * std::sqrt(radius * radius - half * half);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(200, 200, 210, 40), 4.0));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(QColor(205, 205, 212), 1.2));
    painter.drawEllipse(centre, radius, radius);
}

}  // namespace

QImage nightSky(qreal devicePixelRatio) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage image(static_cast<int>(std::ceil(kSkySize.width() * ratio)),
                 static_cast<int>(std::ceil(kSkySize.height() * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Star& star : starField()) {
        if (star.radius > 1.2) {
            QColor halo = star.colour;
            halo.setAlpha(50);
            painter.setBrush(halo);
            painter.drawEllipse(star.centre, star.radius * 2.2, star.radius * 2.2);
        }
        painter.setBrush(star.colour);
        painter.drawEllipse(star.centre, star.radius, star.radius);
    }
    drawArc(painter);
    return image;
}

}  // namespace view
