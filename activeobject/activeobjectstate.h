// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the active object creator keeps between its dialogs: the frame table (six sequence slots,
// four directions, four animations), the direction under which slots are read and written, the
// animation names, the sprite strip and its file name. The object description file "qwer.txt"
// is written from here.
#pragma once

#include "toolkit/core/tbitmap.h"
#include "toolkit/core/trect.h"

#include <QString>
#include <array>
#include <cstdint>

class QIODevice;

class ActiveObjectState {
public:
    static constexpr int kSlots = 6;
    static constexpr int kDirections = 4;  // 1 right, 2 up, 3 left, 4 down
    static constexpr int kAnimations = 4;
    static constexpr int kAnimationNameRoom = 10;
    // The object kind written on the second line of the description file.
    static constexpr const char* kObjectKind = "active";
    static constexpr const char* kDescriptionFileName = "qwer.txt";

    // Entry [slot][direction][animation], each index from 1; slot is the outermost index, which
    // is also the order of the file. An entry is the text of a frame number: "0" (or any
    // number below 1) is no frame, n names the n-th frame from the strip's left edge.
    std::array<std::array<std::array<QString, kAnimations>, kDirections>, kSlots> FrameTable;
    int CurrentDirection = 1;
    // Names 1 to 4 are set by the dialog; AnimationNames[0] holds name 1.
    std::array<QString, kAnimationNameRoom> AnimationNames;
    // The strip file last loaded, as the file dialog gave it; empty until the first load.
    QString SourceFileName;
    // The strip; empty (0 x 0) until the first load.
    TBitmap SourceStrip;

    ActiveObjectState();

    // The entry at [slot][direction][animation], indices from 1.
    const QString& entry(int slot, int direction, int animation) const;

    void ResetFrameTable();
    // Stores the decimal text of n; every integer is accepted as it is.
    void StoreFrameNumber(int slot, int direction, int animation, std::int32_t n);
    // The 0-based frame index the entry names; below 0 means no frame.
    std::int64_t FrameIndexOf(int slot, int direction, int animation) const;

    // The description file's exact bytes.
    QByteArray objectDescription() const;
    void writeObjectDescription(QIODevice* device) const;
    // Writes "qwer.txt" in the current directory, whole or not at all.
    void WriteObjectDescription() const;

    // Frame geometry of the strip for a frame count: frames are FrameWidth wide (the strip's
    // width over the count, rounded halves to even) and as tall as the strip. A count of 0
    // raises the division error.
    std::int64_t FrameWidth(std::int32_t frameCount) const;
    std::int64_t FrameHeight() const { return SourceStrip.Height(); }
    // The source rectangle of frame index (0-based) for a stretched copy. Pixels beyond the
    // strip read as white; a frame wholly beyond its right edge is given as a one-column
    // rectangle just past the edge, which reads the same and keeps within 32-bit coordinates.
    TRect FrameRect(std::int64_t index, std::int32_t frameCount) const;

private:
    QString& entryRef(int slot, int direction, int animation);
};

// The one state of the module, shared by every opening of the active object dialog.
ActiveObjectState& activeObjectState();
// Starts the module afresh, as at program start (for tests).
void resetActiveObjectState();
