#include "view/caption_layout.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

#include "view/fonts.h"

namespace view {
namespace {

constexpr double kOneLine = 1e6;  // pixels: room for any caption on one line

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

void CaptionLayout::update(const board::Label& label, double boxWidth) {
    const board::LabelStyle& style = label.style();
    // A label that does not size itself breaks its caption at its width.
    const double lineWidth = style.autoSize ? -1 : std::max(boxWidth, 0.0);
    if (ready_ && caption_ == label.caption() && font_ == style.font &&
        lineWidth_ == lineWidth && centred_ == style.centred) {
        return;
    }
    ready_ = true;
    caption_ = label.caption();
    font_ = style.font;
    lineWidth_ = lineWidth;
    centred_ = style.centred;
    layOut(caption_, qtFont(font_), lineWidth);
}

void CaptionLayout::layOut(const QString& caption, const QFont& font, double lineWidth) {
    const bool synthetic = needsSyntheticBold(font);
    QFont face = font;
    face.setBold(font.bold() && !synthetic);
    QString text = caption;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QTextLayout layout(text, face);
    QTextOption option(lineWidth >= 0 && centred_ ? Qt::AlignHCenter : Qt::AlignLeft);
    option.setWrapMode(lineWidth >= 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                      : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    double y = 0;
    double widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth >= 0 ? lineWidth : kOneLine);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    size_ = QSizeF(lineWidth >= 0 ? lineWidth : widest, y);

    const QList<QGlyphRun> runs = layout.glyphRuns();
    runs_.assign(runs.begin(), runs.end());
    outline_ = QPainterPath();
    boldStroke_ = synthetic ? face.pixelSize() / 24.0 : 0.0;
    if (synthetic) {
        for (const QGlyphRun& run : runs_) {
            const QRawFont raw = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> places = run.positions();
            for (qsizetype i = 0; i < glyphs.size() && i < places.size(); ++i) {
                outline_.addPath(raw.pathForGlyph(glyphs[i]).translated(places[i]));
            }
        }
    }
}

QPointF CaptionLayout::origin(const QRectF& box) const {
    QPointF at = box.topLeft();
    if (lineWidth_ < 0 && centred_) {
        at.rx() += (box.width() - size_.width()) / 2;
    }
    return at;
}

void CaptionLayout::draw(QPainter& painter, QPointF topLeft, QColor colour) const {
    if (boldStroke_ > 0) {
        painter.translate(topLeft);
        painter.fillPath(outline_, colour);
        painter.strokePath(outline_, QPen(colour, boldStroke_, Qt::SolidLine, Qt::RoundCap,
                                          Qt::RoundJoin));
        painter.translate(-topLeft);
        return;
    }
    painter.setPen(colour);
    for (const QGlyphRun& run : runs_) {
        painter.drawGlyphRun(topLeft, run);
    }
}

}  // namespace view
