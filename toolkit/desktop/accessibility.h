// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Screen readers and UI automation see Qt's own controls already; this makes them see ours:
// a draw grid is a canvas of cells that can be read and pressed, an image control a picture that
// can be pressed. Each is named by the accessibleName its window gives it (in Russian), or by
// a Russian name of its kind where the window gave none. A group box is read by its own
// caption, once.
#pragma once

#include <QPoint>

class QWidget;

namespace accessibility {

// Registers the descriptions of the toolkit's controls; once, after the QApplication is built.
// A second call changes nothing.
void install();

// A left click at a point of the widget, as the mouse gives it: posted, so that an action
// asked for by assistive technology returns at once even when the click opens a modal window.
void postClick(QWidget* widget, QPoint at);

}  // namespace accessibility
