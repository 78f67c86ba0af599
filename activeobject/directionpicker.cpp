// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "activeobject/directionpicker.h"

#include "toolkit/core/numbers.h"

#include <cstdlib>

namespace directionpicker {

namespace {
constexpr int kArrowInset = 20;
}

QPoint centre(int width, int height) {
    // Dividing by 2.0 keeps the half that integer division would drop: a side of 139 gives 69.5
    // and rounds to 70, not 69.
    return QPoint(static_cast<int>(numbers::roundHalfEven(width / 2.0)),
                  static_cast<int>(numbers::roundHalfEven(height / 2.0)));
}

int directionFromClick(int width, int height, int x, int y, int current) {
    const QPoint c = centre(width, height);
    // Widened before subtracting, so extreme coordinates cannot overflow int.
    const std::int64_t dx = std::int64_t(x) - c.x();
    const std::int64_t dy = std::int64_t(y) - c.y();  // y grows downwards
    const std::int64_t ax = std::llabs(dx);
    const std::int64_t ay = std::llabs(dy);
    // Strict comparisons leave ties to the final return. In a 137 x 137 picker, a click at (100,
    // 50) gives dx 32 and dy -18, so 1.
    if (dx > 0 && ax > ay) return 1;
    if (dx < 0 && ax > ay) return 3;
    if (dy < 0 && ay > ax) return 2;
    if (dy > 0 && ay > ax) return 4;
    return current;
}

QPoint arrowEnd(int width, int height, int direction) {
    const QPoint c = centre(width, height);
    switch (direction) {
        case 1:
            return QPoint(width - kArrowInset, c.y());
        case 2:
            return QPoint(c.x(), kArrowInset);
        case 3:
            return QPoint(kArrowInset, c.y());
        case 4:
            return QPoint(c.x(), height - kArrowInset);
        default:
            // An unknown direction yields the centre, so a line drawn from there has no length.
            return c;
    }
}

}  // namespace directionpicker
