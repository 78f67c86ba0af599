// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A rectangle of pixels as the studio speaks of it: Right and Bottom are exclusive, so a
// rectangle at (l, t) of size w x h has Right = l + w and Bottom = t + h.
#pragma once

#include <cstdint>

struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    constexpr std::int64_t width() const { return std::int64_t(Right) - Left; }
    constexpr std::int64_t height() const { return std::int64_t(Bottom) - Top; }
    constexpr bool isEmpty() const { return Right <= Left || Bottom <= Top; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    return TRect{left, top, right, bottom};
}

constexpr TRect Bounds(std::int32_t left, std::int32_t top, std::int32_t width,
                       std::int32_t height) {
    return TRect{left, top, left + width, top + height};
}
