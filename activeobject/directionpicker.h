// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The direction picker's geometry: a square whose centre is the origin of the four directions.
// A click picks the direction whose axis it lies nearer to; a click on a diagonal picks none.
#pragma once

#include <QPoint>
#include <cstdint>

namespace directionpicker {

// The centre of a picker of this size, each half rounded with halves to the even neighbour
// (68, 68 for the 137 x 137 picker).
QPoint centre(int width, int height);

// The direction (1 right, 2 up, 3 left, 4 down) a click at (x, y) picks; a click on a diagonal,
// the centre included, keeps the current one.
int directionFromClick(int width, int height, int x, int y, int current);

// Where the picker's arrow, drawn from the centre, ends for a direction: 20 pixels short of the
// border on the direction's side.
QPoint arrowEnd(int width, int height, int direction);

}  // namespace directionpicker
