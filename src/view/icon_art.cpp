// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/icon_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

namespace view {
namespace {

// Where the disc and the piece lie, in a box one unit high and `width` wide.
struct IconLayout {
    double width;
    QPointF earthCentre;
    double earthRadius;
    QRectF tag;      // the piece; its lower left lies behind the disc
    QRectF letters;  // on the tag's part out in front
};

// A square for icon themes and icon files, 4:3 for the window icon.
constexpr IconLayout kSquare{
    1.0, {0.37, 0.64}, 0.34, {0.34, 0.05, 0.63, 0.33}, {0.49, 0.10, 0.42, 0.23}};
constexpr IconLayout kWide{
    4.0 / 3.0, {0.42, 0.58}, 0.40, {0.58, 0.04, 0.72, 0.36}, {0.76, 0.09, 0.47, 0.25}};

// Letters less tall than this many pixels blur into one another.
constexpr double kSmallestLetters = 4.8;

const QColor kPieceYellow(255, 255, 0);
const QColor kNight(14, 18, 44);
const QColor kOutline(16, 20, 48);

// The widths of the three letters and of the space between two, and the
// pen, in parts of their height.
constexpr double kC = 0.60, kO = 0.56, kTwo = 0.58, kSpace = 0.16, kPen = 0.22;

// The letters' height in a box, as large as it holds them.
double letterHeight(const QRectF& box) {
    return std::min(box.height() / (1 + kPen), box.width() / (kC + kO + kTwo + 2 * kSpace + kPen));
}

struct Letters {
    QPainterPath path;
    double pen;
};

// The three letters as strokes of a pen, standing on the bottom of the box
// from its left: a "C", a smaller "o" and a "2", as large as the box holds.
Letters letters(const QRectF& box) {
    const double h =
        std::min(box.height() / (1 + kPen), box.width() / (kC + kO + kTwo + 2 * kSpace + kPen));
    const double pen = h * kPen;
    const double left = box.left() + pen / 2;
    const double top = box.bottom() - pen / 2 - h;
    QPainterPath path;
    // C: an open ring, its mouth to the right.
    const QRectF c(left, top, h * kC, h);
    path.arcMoveTo(c, 48);
    path.arcTo(c, 48, 264);
    // o: a ring two thirds as tall, on the baseline.
    const QRectF o(c.right() + h * kSpace, top + h * 0.34, h * kO, h * 0.66);
    path.addEllipse(o);
    // 2: a hook over the top, a curve down to the left, the foot.
    const double twoLeft = o.right() + h * kSpace;
    const QRectF hook(twoLeft, top, h * kTwo, h * 0.56);
    path.arcMoveTo(hook, 165);
    path.arcTo(hook, 165, -200);
    path.quadTo(QPointF(twoLeft + h * kTwo * 0.3, top + h * 0.72), QPointF(twoLeft, top + h));
    path.lineTo(twoLeft + h * kTwo, top + h);
    return {path, pen};
}

// The piece: a tag of the night sky with a yellow rim and the yellow
// letters; too small for letters, a smaller tag filled yellow instead.
void drawPiece(QPainter& painter, QRectF tag, const QRectF& letterBox, bool plain) {
    if (plain) {
        tag.setTop(tag.bottom() - tag.height() * 0.75);
        tag.setWidth(tag.width() * 0.8);
    }
    const double rim = std::max(1.0, tag.height() * 0.06);
    const double round = tag.height() * 0.24;
    painter.setPen(QPen(kPieceYellow, rim));
    painter.setBrush(plain ? kPieceYellow : kNight);
    painter.drawRoundedRect(tag.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2), round, round);
    if (plain) {
        return;
    }
    const Letters text = letters(letterBox);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kPieceYellow, text.pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(text.path);
}

// A closed smooth outline through the points (a Catmull-Rom curve).
QPainterPath smoothOutline(const std::vector<QPointF>& points) {
    QPainterPath path;
    const std::size_t n = points.size();
    path.moveTo(points[0]);
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF& p0 = points[(i + n - 1) % n];
        const QPointF& p1 = points[i];
        const QPointF& p2 = points[(i + 1) % n];
        const QPointF& p3 = points[(i + 2) % n];
        path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
    }
    path.closeSubpath();
    return path;
}

// Land on the disc, in parts of its radius from its centre: two continents
// in the west and the east, enough to say "Earth" at any size.
void drawLand(QPainter& painter, QPointF centre, double radius) {
    const std::vector<std::vector<QPointF>> continents = {
        {{-0.62, -0.58},
         {-0.30, -0.72},
         {-0.04, -0.58},
         {-0.14, -0.36},
         {-0.30, -0.18},
         {-0.10, 0.02},
         {0.04, 0.30},
         {-0.08, 0.70},
         {-0.24, 0.58},
         {-0.32, 0.24},
         {-0.48, 0.02},
         {-0.74, -0.22}},
        {{0.34, -0.62},
         {0.62, -0.52},
         {0.80, -0.24},
         {0.70, 0.08},
         {0.58, 0.46},
         {0.44, 0.36},
         {0.34, 0.06},
         {0.22, -0.24}},
    };
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(46, 170, 64));
    for (const std::vector<QPointF>& shape : continents) {
        std::vector<QPointF> points;
        for (const QPointF& p : shape) {
            points.push_back(centre + p * radius);
        }
        painter.drawPath(smoothOutline(points));
    }
}

void drawEarth(QPainter& painter, QPointF centre, double radius) {
    QRadialGradient sea(centre - QPointF(radius, radius) * 0.35, radius * 1.35);
    sea.setColorAt(0, QColor(96, 176, 255));
    sea.setColorAt(0.55, QColor(28, 100, 230));
    sea.setColorAt(1, QColor(12, 44, 150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sea);
    painter.drawEllipse(centre, radius, radius);
    painter.save();
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    painter.setClipPath(disc);
    drawLand(painter, centre, radius);
    painter.restore();
    // A dark rim holds the disc on a light panel as on a dark one.
    const double rim = std::max(1.0, radius * 0.06);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kOutline, rim));
    painter.drawEllipse(centre, radius - rim / 2, radius - rim / 2);
}

}  // namespace

QImage iconArt(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (size.isEmpty()) {
        return image;
    }
    const double aspect = double(size.width()) / size.height();
    const IconLayout& layout =
        std::abs(aspect - kSquare.width) <= std::abs(aspect - kWide.width) ? kSquare : kWide;
    // The layout's box fitted into the image and centred in it.
    const double unit = std::min(double(size.height()), size.width() / layout.width);
    const QPointF origin((size.width() - unit * layout.width) / 2, (size.height() - unit) / 2);
    const auto place = [&](QPointF p) { return origin + p * unit; };
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The piece first: the disc covers the part of it still behind the Earth.
    const auto box = [&](const QRectF& r) { return QRectF(place(r.topLeft()), r.size() * unit); };
    // Too small for letters: a bold disc and a bold plain piece.
    const bool plain = letterHeight(box(layout.letters)) < kSmallestLetters;
    drawPiece(painter, box(layout.tag), box(layout.letters), plain);
    drawEarth(painter, place(layout.earthCentre), layout.earthRadius * unit * (plain ? 1.1 : 1.0));
    return image;
}

QImage squareIcon(int size) {
    return iconArt(QSize(size, size));
}

QIcon windowIcon() {
    QIcon icon;
    for (const QSize size : {QSize(16, 12), QSize(32, 24), QSize(48, 36)}) {
        icon.addPixmap(QPixmap::fromImage(iconArt(size)));
    }
    return icon;
}

}  // namespace view
