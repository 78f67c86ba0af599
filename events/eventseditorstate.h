// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the events editor keeps beyond any one window: the controls the frame's start added
// (the icon strip and the condition rows), the pictures of the strip, and the folder the
// newest new condition dialog took its icons from.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <array>

#include "toolkit/widgets/tspeedbutton.h"

// Tables are indexed from 1, as the author counts icons and rows; entry 0 stays empty.
inline constexpr int EventTableSize = 20;

struct EventsEditorState {
    std::array<QPointer<TSpeedButton>, EventTableSize + 1> EventButtons;
    std::array<QPointer<TSpeedButton>, EventTableSize + 1> RowButtons;
    std::array<QPointer<QLabel>, EventTableSize + 1> RowLabels;
    std::array<QString, EventTableSize + 1> EventIconPaths;
    // Prefix of every strip picture path; empty, so the strip reads from the current directory.
    QString EventIconFolder;
    // The working directory as the newest new condition dialog read it.
    QString ConditionIconFolder;

    // Back to the state before any start (tests).
    void reset() { *this = EventsEditorState(); }
};

EventsEditorState& eventsEditorState();
