// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The render of the composed field into one picture: pale pink with a black line along its left
// and top edges, then every field cell's fragment copied out of the sheet picture at its cell's
// place. The picture clips whatever falls outside it.
#pragma once

#include <QImage>

class Fragments;
class TileMaps;

// Renders field cells 0..columns x 0..rows, bounds included, into picture (Format_RGB32) from
// sheet (the picture fragments are cut from). Parts of a fragment beyond the sheet come out
// white, as any copy out of a picture does.
void renderField(QImage& picture, const QImage& sheet, const Fragments& fragments,
                 const TileMaps& maps, int columns, int rows);
