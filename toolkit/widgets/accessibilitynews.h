// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What our controls tell assistive technology: where the keyboard cell or item is, that a
// grid's counts changed, and that what a control shows, in words, has changed (the direction
// the picker points, what a slot or a grid cell holds). Screen readers speak the new words of
// the focused control from a text change.
#pragma once

#include <QString>
#include <functional>

class QAccessibleEvent;
class QObject;

namespace accessibilitynews {

// Sends the event to the platform's bridge, and to the observer.
void tell(QAccessibleEvent& event);

// The focus is on `object`, or on its child number `child`.
void focus(QObject* object, int child = -1);
// The words of `object` (or of its child) are now `now`. The old words are not given: their
// deletion would be spoken first.
void words(QObject* object, const QString& now, int child = -1);

// Tests watch what is told; the platform may have no bridge to tell it to. An empty function
// removes the observer.
void setObserver(std::function<void(QAccessibleEvent& event)> observer);

}  // namespace accessibilitynews
