// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/qt/board_pixels.h"

#include <cstdlib>

namespace testing_support {

// Counts pixels whose red, green and blue differences add up to less than 60: (180, 20, 20) is 52
// away from (192, 0, 0) and counts. The box's last row and column are included.
int pixelsLike(const QImage& image, const QRect& box, QColor colour) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                         std::abs(c.blue() - colour.blue()) <
                     60;
        }
    }
    return count;
}

}  // namespace testing_support
