// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/caption_layout.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <vector>

#include "view/board_values.h"
#include "view/fonts.h"
#include "view/geometry.h"

namespace view {
namespace {

constexpr double kOneLine = 1e6;  // pixels: room for any text on one line

// The face text is laid out and drawn in: without a bold the font lacks,
// which is then drawn by thickening the outline.
struct LayoutFace {
    QFont face;
    bool syntheticBold = false;
};

LayoutFace layoutFace(const board::Font& font, double scale = 1.0) {
    const QFont qt = qtFont(font, scale);
    LayoutFace chosen{qt, needsSyntheticBold(qt)};
    chosen.face.setBold(qt.bold() && !chosen.syntheticBold);
    return chosen;
}

// One line of text laid out in `face`, left-aligned or centred over `width`.
class OneLine {
  public:
    OneLine(const QString& text, const QFont& face, bool centred, double width)
        : layout_(text, face) {
        QTextOption option(centred ? Qt::AlignHCenter : Qt::AlignLeft);
        option.setWrapMode(QTextOption::NoWrap);
        layout_.setTextOption(option);
        layout_.beginLayout();
        line_ = layout_.createLine();
        if (line_.isValid()) {
            line_.setLineWidth(centred ? std::max(width, 0.0) : kOneLine);
            line_.setPosition(QPointF(0, 0));
        }
        layout_.endLayout();
    }
    const QTextLine& line() const { return line_; }
    QList<QGlyphRun> glyphRuns() const { return layout_.glyphRuns(); }

  private:
    QTextLayout layout_;
    QTextLine line_;
};

QPainterPath outlineOf(const QList<QGlyphRun>& runs) {
    QPainterPath outline;
    for (const QGlyphRun& run : runs) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> places = run.positions();
        if (!glyphs.isEmpty()) {
            // Qt's FreeType faces are shared between sizes, and an outline
            // comes out on the grid of whichever size the face was last set
            // to. Rendering one glyph sets it to this font's own size first,
            // so the outline does not depend on what was drawn before. In
            // grey, not in the screen's subpixels: where their layout is
            // unknown (offscreen, a server without it) Qt warns on the
            // terminal at every new size.
            (void)raw.alphaMapForGlyph(glyphs.front(), QRawFont::PixelAntialiasing);
        }
        for (qsizetype i = 0; i < glyphs.size() && i < places.size(); ++i) {
            outline.addPath(raw.pathForGlyph(glyphs[i]).translated(places[i]));
        }
    }
    return outline;
}

board::Color boardColour(QColor colour) {
    return static_cast<board::Color>(colour.blue() << 16 | colour.green() << 8 | colour.red());
}

}  // namespace

bool needsSyntheticBold(const QFont& font) {
    if (!font.bold()) {
        return false;
    }
    const QString family = QFontInfo(font).family();
    const QStringList styles = QFontDatabase::styles(family);
    return std::none_of(styles.begin(), styles.end(), [&](const QString& style) {
        return QFontDatabase::weight(family, style) >= QFont::Bold;
    });
}

const QFont& QtTextMeasure::face(const board::Font& font) const {
    for (const auto& [known, chosen] : faces_) {
        if (known == font) {
            return chosen;
        }
    }
    return faces_.emplace_back(font, layoutFace(font).face).second;
}

scene::LineExtent QtTextMeasure::measure(std::u16string_view text, const board::Font& font) const {
    const OneLine laid(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())),
                       face(font), false, kOneLine);
    const QTextLine& line = laid.line();
    if (!line.isValid()) {
        return {};
    }
    // Lines follow each other by their whole height, as Qt stacks them.
    return {line.naturalTextWidth() * kTwipsPerPixel, line.ascent() * kTwipsPerPixel,
            (line.height() - line.ascent()) * kTwipsPerPixel};
}

std::vector<double> QtTextMeasure::advances(std::u16string_view text,
                                            const board::Font& font) const {
    const OneLine laid(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())),
                       face(font), false, kOneLine);
    const QTextLine& line = laid.line();
    if (!line.isValid()) {
        return {};
    }
    std::vector<double> at;
    at.reserve(text.size() + 1);
    for (std::size_t i = 0; i <= text.size(); ++i) {
        at.push_back(line.cursorToX(static_cast<int>(i)) * kTwipsPerPixel);
    }
    return at;
}

namespace {

// How many times its size the board shows a run's font (less than 1 on a
// board shown smaller): its em in device pixels over its em on the board.
double runScale(const scene::TextRun& run) {
    const double boardPixels = run.font.points * 96.0 / 72.0;
    return boardPixels > 0 && run.pixels > 0 ? run.pixels / boardPixels : 1.0;
}

}  // namespace

QFont runFace(const scene::TextRun& run) {
    return layoutFace(run.font, runScale(run)).face;
}

void drawRun(QPainter& painter, const scene::TextRun& run) {
    const LayoutFace face = layoutFace(run.font, runScale(run));
    const OneLine laid(qtText(run.text), face.face, run.align == scene::TextAlign::Centre,
                       run.box.width);
    const QList<QGlyphRun> glyphs = laid.glyphRuns();
    const QPointF topLeft(run.box.left, run.box.top);
    const QColor colour = qtColor(run.colour);
    if (face.syntheticBold) {
        const QPainterPath outline = outlineOf(glyphs);
        const double stroke = face.face.pixelSize() / 24.0;
        painter.translate(topLeft);
        painter.fillPath(outline, colour);
        painter.strokePath(outline,
                           QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.translate(-topLeft);
        return;
    }
    painter.setPen(colour);
    for (const QGlyphRun& glyphRun : glyphs) {
        painter.drawGlyphRun(topLeft, glyphRun);
    }
}

CaptionLayout::CaptionLayout(const board::Label& label, double boxWidth)
    : lines_(scene::layCaption(label.caption(), label.style(), boxWidth * kTwipsPerPixel,
                               QtTextMeasure{})),
      font_(label.style().font),
      size_(lines_.size.width / kTwipsPerPixel, lines_.size.height / kTwipsPerPixel) {}

QPointF CaptionLayout::origin(const QRectF& box) const {
    return box.topLeft();
}

void CaptionLayout::draw(QPainter& painter, QPointF topLeft, QColor colour) const {
    const scene::DeviceGeometry geometry;
    for (const scene::CaptionLine& line : lines_.lines) {
        scene::TextRun run;
        run.text = line.text;
        run.font = font_;
        run.colour = boardColour(colour);
        run.box = geometry.toDevice(line.box);
        run.box.left += topLeft.x();
        run.box.top += topLeft.y();
        run.align = line.centred ? scene::TextAlign::Centre : scene::TextAlign::Left;
        drawRun(painter, run);
    }
}

}  // namespace view
