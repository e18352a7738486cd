// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <string>

#include "board/geometry.h"

// The board's own values as Qt holds them and back: UTF-16 text without any
// loss, and points and boxes in the same units.
namespace qt {

inline QString qtText(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

inline std::u16string boardText(const QString& text) {
    return text.toStdU16String();
}

inline QPointF qtPoint(board::PointF p) {
    return {p.x, p.y};
}

inline board::PointF boardPoint(QPointF p) {
    return {p.x(), p.y()};
}

inline QRectF qtRect(const board::RectF& r) {
    return {r.left, r.top, r.width, r.height};
}

}  // namespace qt
