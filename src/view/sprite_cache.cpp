/*
 * Looks up a finished picture by its key and draws it on a miss, unless it is too large to keep. A
 * counter raised on each lookup stamps the sprite found or made. When the cache is full, the
 * lowest stamp is evicted before the new sprite goes in.
 */
#include "view/sprite_cache.h"

#include <cmath>

namespace view {

size_t qHash(const SpriteKey& key, size_t seed) {
    return qHashMulti(seed, static_cast<int>(key.kind), QStringView(key.caption),
                      QStringView(key.font.face), key.font.points, key.font.bold, key.font.italic,
                      key.fore, key.back, key.flags, key.width, key.height, key.ratio);
}

const Sprite* SpriteCache::find(const SpriteKey& key, QSizeF area, QPointF offset,
                                const std::function<void(QPainter&)>& draw) {
    ++uses_;
    if (auto found = sprites_.find(key); found != sprites_.end()) {
        found->lastUse = uses_;
        return &*found;
    }
    const double width = std::ceil(area.width() * key.ratio);
    const double height = std::ceil(area.height() * key.ratio);
    // Negated so that a NaN size is refused too, before the casts to int.
    if (!(width >= 1 && height >= 1 && width * height <= static_cast<double>(kLargestArea))) {
        return nullptr;
    }
    if (sprites_.size() >= kCapacity) {
        evictOldest();
    }
    Sprite sprite;
    sprite.image = QImage(static_cast<int>(width), static_cast<int>(height),
                          QImage::Format_ARGB32_Premultiplied);
    sprite.image.setDevicePixelRatio(key.ratio);
    sprite.image.fill(Qt::transparent);
    sprite.offset = offset;
    sprite.lastUse = uses_;
    {
        QPainter painter(&sprite.image);
        painter.setRenderHint(QPainter::Antialiasing);
        // With an offset of (-2, -2) the item's origin lands at (2, 2) in the image.
        painter.translate(-offset);
        draw(painter);
    }
    // This points into the hash's own storage, so a later call that inserts or evicts can
    // invalidate it.
    return &*sprites_.insert(key, std::move(sprite));
}

void SpriteCache::evictOldest() {
    auto oldest = sprites_.begin();
    for (auto it = sprites_.begin(); it != sprites_.end(); ++it) {
        if (it->lastUse < oldest->lastUse) {
            oldest = it;
        }
    }
    if (oldest != sprites_.end()) {
        sprites_.erase(oldest);
    }
}

}  // namespace view
