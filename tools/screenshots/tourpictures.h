// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures the tour works with, drawn here so that the tour needs nothing but the studio:
// a PNG tile sheet of 4 x 2 fragments of 32 x 32 pixels and a BMP strip of four 40 x 45 frames.
#pragma once

#include <QString>

namespace tourpictures {

// Writes tiles.png into the folder; false when it cannot.
bool writeTileSheet(const QString& folder);
// Writes strip.bmp into the folder, its frames drawn after the shipped object pictures in
// images/; false when it cannot.
bool writeStrip(const QString& folder);

}  // namespace tourpictures
