// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/sprite_cache.h"

#include <cmath>

namespace qt {

// Keeps drawn pictures of drawing-list items in a hash keyed by look and device ratio, so that a
// repeated look need not be drawn again. find() draws what is absent when it is asked for,
// makeAhead() puts looks in beforehand, and both render through itemPicture() and make room
// through evictOldest(). A counter raised by every find() stamps the sprite it returns, which
// gives eviction its order. The returned pointer leads into the hash, so it holds only until the
// next insertion or eviction.
const Sprite* SpriteCache::find(const scene::Item& item, qreal ratio,
                                const std::function<void(QPainter&)>& draw) {
    ++uses_;
    const Key key{item.look, ratio};
    if (auto found = sprites_.find(key); found != sprites_.end()) {
        if (found->area != item.area || found->parts != item.parts) {
            return nullptr;  // another look with the same hash: drawn in place
        }
        found->lastUse = uses_;
        return &*found;
    }
    const double width = std::ceil(item.area.width * ratio);
    const double height = std::ceil(item.area.height * ratio);
    // The negated test refuses a NaN size as well as an empty one. An area 100.5 wide at ratio 1.5
    // gives 150.75, so 151 pixels.
    if (!(width >= 1 && height >= 1 && width * height <= static_cast<double>(kLargestArea))) {
        return nullptr;
    }
    if (sprites_.size() >= kCapacity) {
        evictOldest();
    }
    Sprite sprite;
    sprite.image = itemPicture(item, ratio, draw);
    ++drawnOnDemand_;
    sprite.area = item.area;
    sprite.parts = item.parts;
    sprite.lastUse = uses_;
    return &*sprites_.insert(key, std::move(sprite));
}

QImage itemPicture(const scene::Item& item, qreal ratio,
                   const std::function<void(QPainter&)>& draw) {
    QImage image(static_cast<int>(std::ceil(item.area.width * ratio)),
                 static_cast<int>(std::ceil(item.area.height * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Brings the area's top left corner, which need not be at 0, to the image's origin.
    painter.translate(-item.area.left, -item.area.top);
    draw(painter);
    painter.end();
    return image;
}

void SpriteCache::makeAhead(const scene::Item& item, qreal ratio,
                            const std::function<void(QPainter&)>& draw) {
    // With at most 40 of the 160 places kept, a full cache still has at least 120 sprites that
    // evictOldest() may remove.
    if (kept_ >= kCapacity / 4) {
        return;
    }
    const Key key{item.look, ratio};
    if (sprites_.contains(key)) {
        return;  // already made, or another look with the same hash
    }
    const double width = std::ceil(item.area.width * ratio);
    const double height = std::ceil(item.area.height * ratio);
    if (!(width >= 1 && height >= 1 && width * height <= static_cast<double>(kLargestArea))) {
        return;
    }
    if (sprites_.size() >= kCapacity) {
        evictOldest();
    }
    Sprite sprite;
    sprite.image = itemPicture(item, ratio, draw);
    sprite.area = item.area;
    sprite.parts = item.parts;
    sprite.kept = true;
    sprites_.insert(key, std::move(sprite));
    ++kept_;
}

void SpriteCache::evictOldest() {
    auto oldest = sprites_.end();
    for (auto it = sprites_.begin(); it != sprites_.end(); ++it) {
        // end() stands for none chosen yet, so it is tested before lastUse is read through the
        // iterator.
        if (!it->kept && (oldest == sprites_.end() || it->lastUse < oldest->lastUse)) {
            oldest = it;
        }
    }
    if (oldest != sprites_.end()) {
        sprites_.erase(oldest);
    }
}

}  // namespace qt
