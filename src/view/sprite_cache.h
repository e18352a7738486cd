#pragma once

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "board/controls.h"

namespace view {

// Everything that decides how a label, shape or line looks, apart from
// where it is: equal keys draw equal pictures.
struct SpriteKey {
    enum Kind : std::uint8_t { Label, Shape, Line } kind = Label;
    std::u16string caption;
    board::Font font;
    board::Color fore = 0;
    board::Color back = 0;
    std::uint32_t flags = 0;  // style switches, or a pen width
    double width = 0;         // the box, or a line's run
    double height = 0;
    qreal ratio = 1;  // device pixels per logical pixel

    bool operator==(const SpriteKey&) const = default;
};
size_t qHash(const SpriteKey& key, size_t seed = 0);

// A picture of one item at device resolution, with the logical offset of
// its top-left corner from the item's place.
struct Sprite {
    QImage image;
    QPointF offset;
    std::uint64_t lastUse = 0;
};

// Pictures of labels, shapes and lines drawn once and then copied, so a
// paint costs a few image copies instead of laying out text and
// rasterising curves again. The least recently used ones make way when
// the cache is full.
class SpriteCache {
  public:
    static constexpr qsizetype kCapacity = 160;
    // The largest picture worth keeping (device pixels); bigger ones are
    // drawn directly.
    static constexpr qint64 kLargestArea = 2048 * 2048;

    // The sprite for `key`, drawn by `draw` (in logical pixels, the item's
    // area starting at `offset`) the first time it is asked for; null when
    // it would be too large to keep.
    const Sprite* find(const SpriteKey& key, QSizeF area, QPointF offset,
                       const std::function<void(QPainter&)>& draw);

  private:
    void evictOldest();

    QHash<SpriteKey, Sprite> sprites_;
    std::uint64_t uses_ = 0;
};

}  // namespace view
