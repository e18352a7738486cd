// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/icon_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace qt {
namespace {

// Where the disc and the piece lie, in a box one unit high and `width` wide.
struct IconLayout {
    double width;
    QPointF earthCentre{};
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
    QPainterPath path{};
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
    QPainterPath path{};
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

// One shape of the icon, as both the painter and the SVG writer draw it.
struct Mark {
    enum Kind { Ellipse, RoundedRect, Path } kind;
    QRectF box{};      // the ellipse's or the rounded rectangle's
    double round = 0;  // the rounded rectangle's corners
    QPainterPath path{};
    QPen pen = QPen(Qt::NoPen);
    QBrush brush = QBrush(Qt::NoBrush);
    bool onTheDisc = false;  // clipped to the Earth's disc
};

// The whole icon: its marks in drawing order, and the Earth's disc that
// clips the land.
struct Picture {
    QSize size;
    std::vector<Mark> marks{};
    QPointF earthCentre{};
    double earthRadius = 0;
};

QRectF around(QPointF centre, double radius) {
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// The piece: a tag of the night sky with a yellow rim and the yellow
// letters; too small for letters, a smaller tag filled yellow instead.
void addPiece(Picture& picture, QRectF tag, const QRectF& letterBox, bool plain) {
    if (plain) {
        tag.setTop(tag.bottom() - tag.height() * 0.75);
        tag.setWidth(tag.width() * 0.8);
    }
    const double rim = std::max(1.0, tag.height() * 0.06);
    Mark body{Mark::RoundedRect};
    body.box = tag.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2);
    body.round = tag.height() * 0.24;
    body.pen = QPen(kPieceYellow, rim);
    body.brush = plain ? kPieceYellow : kNight;
    picture.marks.push_back(body);
    if (plain) {
        return;
    }
    const Letters text = letters(letterBox);
    Mark strokes{Mark::Path};
    strokes.path = text.path;
    strokes.pen = QPen(kPieceYellow, text.pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    picture.marks.push_back(strokes);
}

// A closed smooth outline through the points (a Catmull-Rom curve).
QPainterPath smoothOutline(const std::vector<QPointF>& points) {
    QPainterPath path{};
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
void addLand(Picture& picture, QPointF centre, double radius) {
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
    for (const std::vector<QPointF>& shape : continents) {
        std::vector<QPointF> points;
        for (const QPointF& p : shape) {
            points.push_back(centre + p * radius);
        }
        Mark land{Mark::Path};
        land.path = smoothOutline(points);
        land.brush = QColor(46, 170, 64);
        land.onTheDisc = true;
        picture.marks.push_back(land);
    }
}

void addEarth(Picture& picture, QPointF centre, double radius) {
    QRadialGradient sea(centre - QPointF(radius, radius) * 0.35, radius * 1.35);
    sea.setColorAt(0, QColor(96, 176, 255));
    sea.setColorAt(0.55, QColor(28, 100, 230));
    sea.setColorAt(1, QColor(12, 44, 150));
    Mark disc{Mark::Ellipse};
    disc.box = around(centre, radius);
    disc.brush = sea;
    picture.marks.push_back(disc);
    picture.earthCentre = centre;
    picture.earthRadius = radius;
    addLand(picture, centre, radius);
    // A dark rim holds the disc on a light panel as on a dark one.
    const double rim = std::max(1.0, radius * 0.06);
    Mark edge{Mark::Ellipse};
    edge.box = around(centre, radius - rim / 2);
    edge.pen = QPen(kOutline, rim);
    picture.marks.push_back(edge);
}

Picture picture(QSize size) {
    Picture picture{size};
    if (size.isEmpty()) {
        return picture;
    }
    const double aspect = double(size.width()) / size.height();
    const IconLayout& layout =
        std::abs(aspect - kSquare.width) <= std::abs(aspect - kWide.width) ? kSquare : kWide;
    // The layout's box fitted into the image and centred in it.
    const double unit = std::min(double(size.height()), size.width() / layout.width);
    const QPointF origin((size.width() - unit * layout.width) / 2, (size.height() - unit) / 2);
    const auto place = [&](QPointF p) { return origin + p * unit; };
    // The piece first: the disc covers the part of it still behind the Earth.
    const auto box = [&](const QRectF& r) { return QRectF(place(r.topLeft()), r.size() * unit); };
    // Too small for letters: a bold disc and a bold plain piece.
    const bool plain = letterHeight(box(layout.letters)) < kSmallestLetters;
    addPiece(picture, box(layout.tag), box(layout.letters), plain);
    addEarth(picture, place(layout.earthCentre), layout.earthRadius * unit * (plain ? 1.1 : 1.0));
    return picture;
}

// SVG's numbers: as short as they stay exact to a thousandth of a pixel.
QString number(double value) {
    return QString::number(std::round(value * 1000) / 1000, 'g', 10);
}

QString colour(const QColor& c) {
    return c.name(QColor::HexRgb);
}

// The path's outline as SVG path data: moves, lines and cubic curves, each
// closed figure closed.
QString pathData(const QPainterPath& path) {
    QStringList parts;
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            start = e;
            parts << QStringLiteral("M%1 %2").arg(number(e.x), number(e.y));
        } else if (e.isLineTo()) {
            const bool last = i + 1 == path.elementCount() || path.elementAt(i + 1).isMoveTo();
            parts << (last && QPointF(e) == start
                          ? QStringLiteral("Z")
                          : QStringLiteral("L%1 %2").arg(number(e.x), number(e.y)));
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            parts << QStringLiteral("C%1 %2 %3 %4 %5 %6")
                         .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(end.x),
                              number(end.y));
            i += 2;
            const bool last = i + 1 == path.elementCount() || path.elementAt(i + 1).isMoveTo();
            if (last && QPointF(end) == start) {
                parts << QStringLiteral("Z");
            }
        }
    }
    return parts.join(QLatin1Char(' '));
}

QString strokeAttributes(const QPen& pen) {
    if (pen.style() == Qt::NoPen) {
        return QStringLiteral(" stroke=\"none\"");
    }
    QString text = QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"")
                       .arg(colour(pen.color()), number(pen.widthF()));
    if (pen.capStyle() == Qt::RoundCap) {
        text += QStringLiteral(" stroke-linecap=\"round\"");
    }
    if (pen.joinStyle() == Qt::RoundJoin) {
        text += QStringLiteral(" stroke-linejoin=\"round\"");
    } else if (pen.joinStyle() == Qt::BevelJoin) {
        text += QStringLiteral(" stroke-linejoin=\"bevel\"");
    }
    return text;
}

}  // namespace

QImage iconArt(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const Picture drawn = picture(size);
    if (drawn.marks.empty()) {
        return image;
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath disc;
    disc.addEllipse(drawn.earthCentre, drawn.earthRadius, drawn.earthRadius);
    for (const Mark& mark : drawn.marks) {
        painter.save();
        if (mark.onTheDisc) {
            painter.setClipPath(disc);
        }
        painter.setPen(mark.pen);
        painter.setBrush(mark.brush);
        switch (mark.kind) {
            case Mark::Ellipse:
                painter.drawEllipse(mark.box);
                break;
            case Mark::RoundedRect:
                painter.drawRoundedRect(mark.box, mark.round, mark.round);
                break;
            case Mark::Path:
                painter.drawPath(mark.path);
                break;
        }
        painter.restore();
    }
    return image;
}

QImage squareIcon(int size) {
    return iconArt(QSize(size, size));
}

QString iconSvg(int size) {
    const Picture drawn = picture(QSize(size, size));
    QString svg = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                      "viewBox=\"0 0 %1 %1\">\n")
                      .arg(size);
    svg += QStringLiteral(
               "<defs>\n<clipPath id=\"disc\"><circle cx=\"%1\" cy=\"%2\" r=\"%3\"/></clipPath>\n")
               .arg(number(drawn.earthCentre.x()), number(drawn.earthCentre.y()),
                    number(drawn.earthRadius));
    int gradients = 0;
    QStringList body;
    for (const Mark& mark : drawn.marks) {
        QString fill = QStringLiteral(" fill=\"none\"");
        if (const QGradient* gradient = mark.brush.gradient();
            gradient != nullptr && gradient->type() == QGradient::RadialGradient) {
            const auto* radial = static_cast<const QRadialGradient*>(gradient);
            const QString id = QStringLiteral("sea%1").arg(++gradients);
            svg += QStringLiteral(
                       "<radialGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" "
                       "cx=\"%2\" cy=\"%3\" r=\"%4\">")
                       .arg(id, number(radial->center().x()), number(radial->center().y()),
                            number(radial->radius()));
            for (const QGradientStop& stop : radial->stops()) {
                svg += QStringLiteral("<stop offset=\"%1\" stop-color=\"%2\"/>")
                           .arg(number(stop.first), colour(stop.second));
            }
            svg += QStringLiteral("</radialGradient>\n");
            fill = QStringLiteral(" fill=\"url(#%1)\"").arg(id);
        } else if (mark.brush.style() == Qt::SolidPattern) {
            fill = QStringLiteral(" fill=\"%1\"").arg(colour(mark.brush.color()));
        }
        const QString clip =
            mark.onTheDisc ? QStringLiteral(" clip-path=\"url(#disc)\"") : QString();
        const QString look = fill + strokeAttributes(mark.pen) + clip;
        switch (mark.kind) {
            case Mark::Ellipse:
                body << QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\"%5/>")
                            .arg(number(mark.box.center().x()), number(mark.box.center().y()),
                                 number(mark.box.width() / 2), number(mark.box.height() / 2), look);
                break;
            case Mark::RoundedRect:
                body << QStringLiteral(
                            "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\"%6/>")
                            .arg(number(mark.box.x()), number(mark.box.y()),
                                 number(mark.box.width()), number(mark.box.height()),
                                 number(mark.round), look);
                break;
            case Mark::Path: {
                const QString rule = mark.path.fillRule() == Qt::OddEvenFill
                                         ? QStringLiteral(" fill-rule=\"evenodd\"")
                                         : QString();
                body << QStringLiteral("<path d=\"%1\"%2%3/>").arg(pathData(mark.path), look, rule);
                break;
            }
        }
    }
    svg += QStringLiteral("</defs>\n");
    svg += body.join(QLatin1Char('\n'));
    svg += QStringLiteral("\n</svg>\n");
    return svg;
}

QIcon windowIcon() {
    QIcon icon;
    for (const QSize size : {QSize(16, 12), QSize(32, 24), QSize(48, 36)}) {
        icon.addPixmap(QPixmap::fromImage(iconArt(size)));
    }
    return icon;
}

}  // namespace qt
