// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Driving nested modal windows and popup menus from a test: the action is queued now and runs
// inside the nested event loop as soon as a new modal window (or popup menu) is active.
#pragma once

#include "tests/support/core/qtprinters.h"

#include <QString>
#include <functional>

class QWidget;
class QMenu;

namespace modal {

// Runs action(window) once a modal window other than the one active now is shown.
void whenShown(std::function<void(QWidget* window)> action, int timeoutMs = 10000);

// Runs action(menu) once a popup menu is open.
void whenPopup(std::function<void(QMenu* menu)> action, int timeoutMs = 10000);

// Closes the popup by choosing the item with this text (keyboard, as a user would).
void chooseItem(QMenu* menu, const QString& text);

}  // namespace modal
