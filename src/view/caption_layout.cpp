#include "view/caption_layout.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

#include "view/board_values.h"
#include "view/fonts.h"

namespace view {
namespace {

constexpr double kOneLine = 1e6;  // pixels: room for any caption on one line

QPainterPath outlineOf(const std::vector<QGlyphRun>& runs) {
    QPainterPath outline;
    for (const QGlyphRun& run : runs) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> places = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < places.size(); ++i) {
            outline.addPath(raw.pathForGlyph(glyphs[i]).translated(places[i]));
        }
    }
    return outline;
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

CaptionLayout::CaptionLayout(const board::Label& label, double boxWidth)
    : oneLine_(label.style().autoSize), centred_(label.style().centred) {
    const QFont font = qtFont(label.style().font);
    const bool synthetic = needsSyntheticBold(font);
    QFont face = font;
    face.setBold(font.bold() && !synthetic);
    QString text = qtText(label.caption());
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);

    // A label that does not size itself breaks its caption at its width.
    const double lineWidth = oneLine_ ? kOneLine : std::max(boxWidth, 0.0);
    QTextLayout layout(text, face);
    QTextOption option(!oneLine_ && centred_ ? Qt::AlignHCenter : Qt::AlignLeft);
    option.setWrapMode(oneLine_ ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    double widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    size_ = QSizeF(oneLine_ ? widest : lineWidth, y);

    const QList<QGlyphRun> runs = layout.glyphRuns();
    runs_.assign(runs.begin(), runs.end());
    if (synthetic) {
        outline_ = outlineOf(runs_);
        boldStroke_ = face.pixelSize() / 24.0;
    }
}

QPointF CaptionLayout::origin(const QRectF& box) const {
    QPointF at = box.topLeft();
    if (oneLine_ && centred_) {
        at.rx() += (box.width() - size_.width()) / 2;
    }
    return at;
}

void CaptionLayout::draw(QPainter& painter, QPointF topLeft, QColor colour) const {
    if (boldStroke_ > 0) {
        painter.translate(topLeft);
        painter.fillPath(outline_, colour);
        painter.strokePath(outline_,
                           QPen(colour, boldStroke_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.translate(-topLeft);
        return;
    }
    painter.setPen(colour);
    for (const QGlyphRun& run : runs_) {
        painter.drawGlyphRun(topLeft, run);
    }
}

}  // namespace view
