// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Telling assistive technology that what a control shows, in words, has changed: the direction
// the picker points, what a slot or a grid cell holds. Screen readers speak the new words of
// the focused control from this text change.
#pragma once

#include <QString>

class QObject;

namespace spokenwords {

// The words of `object` (or of its child number `child`) are now `now`. The old words are not
// given: their deletion would be spoken first.
void announce(QObject* object, const QString& now, int child = -1);

}  // namespace spokenwords
