// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening popup menus at a screen point. The point is used as given (no client-to-screen
// conversion). Tests can watch the points through the observer.
#pragma once

#include <QPoint>
#include <functional>

class QMenu;

namespace popup {

// Opens the menu with its top-left corner at the screen point and returns when it closes.
void open(QMenu* menu, const QPoint& screenPoint);

// How many menus have opened so far; a control can tell whether its handler ran one.
int openedCount();

using Observer = std::function<void(QMenu* menu, const QPoint& screenPoint)>;
// Called with every menu and point just before it opens; an empty function removes it.
void setObserver(Observer observer);

}  // namespace popup
