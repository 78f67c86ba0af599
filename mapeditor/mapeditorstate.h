// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the map editor keeps from program start to program end: one of each, shared by every
// map editor window and surviving them, since each opening builds a fresh window.
#pragma once

#include "mapeditor/fieldsize.h"
#include "mapeditor/fragmentcolours.h"
#include "mapeditor/fragments.h"
#include "mapeditor/tilemaps.h"
#include "toolkit/core/tbitmap.h"

class MapEditorState {
public:
    // The tile sheet as last read; only its width and height are used (the split and the field
    // size). Empty (0 x 0) until a sheet is loaded.
    TBitmap TileSheet;
    // Its opacity, null where the sheet is opaque (see LoadedTileSheet).
    QImage TileSheetAlpha;
    // The words of the last split's fragments.
    FragmentColours colours;
    Fragments fragments;
    TileMaps maps;
    FieldSize fieldSize;
};

MapEditorState& mapEditorState();
// Starts the module afresh, as at program start (tests).
void resetMapEditorState();
