// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame a window manager will draw around a window, asked for before the window is first
// shown (_NET_REQUEST_FRAME_EXTENTS), so that its first frame can already be the designed one.
#pragma once

#include <QMargins>
#include <chrono>

class QWidget;

namespace frameextents {

// The frame around the top-level widget in its logical pixels; creates the widget's native
// window (unmapped) to ask. Null when there is no X11 window manager that offers the request
// or it does not answer within the timeout.
QMargins ask(QWidget* window, std::chrono::milliseconds timeout);

}  // namespace frameextents
