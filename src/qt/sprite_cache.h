// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <functional>

#include "scene/drawing_list.h"

namespace qt {

// A picture of one item of the drawing list at device resolution, and what
// it shows (to tell apart two looks that hash alike).
struct Sprite {
    QImage image;
    board::RectF area;
    std::vector<scene::Part> parts;
    std::uint64_t lastUse = 0;
    bool kept = false;  // made ahead of time: never makes way
};

// A picture of `item` at `ratio` device pixels per logical pixel, as the
// cache keeps it: transparent where `draw` (in the item's own logical
// coordinates) leaves it, antialiased.
QImage itemPicture(const scene::Item& item, qreal ratio,
                   const std::function<void(QPainter&)>& draw);

// Pictures of labels, shapes and lines drawn once and then copied, so a
// paint costs a few image copies instead of laying out text and
// rasterising curves again. Items that look alike share a picture wherever
// they are. The least recently used ones make way when the cache is full.
class SpriteCache {
  public:
    static constexpr qsizetype kCapacity = 160;
    // The largest picture worth keeping (device pixels); bigger ones are
    // drawn directly.
    static constexpr qint64 kLargestArea = 2048 * 2048;

    // The sprite for `item` at `ratio` device pixels per logical pixel,
    // drawn by `draw` (in the item's own logical coordinates) the first time
    // it is asked for; null when it would be too large to keep.
    const Sprite* find(const scene::Item& item, qreal ratio,
                       const std::function<void(QPainter&)>& draw);
    // The same for a look the board will show later: made now and kept
    // until then however full the cache gets (at most kCapacity / 4 such).
    void makeAhead(const scene::Item& item, qreal ratio,
                   const std::function<void(QPainter&)>& draw);
    // How many pictures find() has had to draw.
    std::uint64_t drawnOnDemand() const { return drawnOnDemand_; }

  private:
    struct Key {
        std::uint64_t look;
        qreal ratio;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) {
        return qHashMulti(seed, key.look, key.ratio);
    }
    void evictOldest();

    QHash<Key, Sprite> sprites_;
    std::uint64_t uses_ = 0;
    qsizetype kept_ = 0;
    std::uint64_t drawnOnDemand_ = 0;
};

}  // namespace qt
