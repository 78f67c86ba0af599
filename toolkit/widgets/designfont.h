// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The face every form of the studio was laid out for: the 8-point dialog font at 96 dots per
// inch, which is 11 pixels. Linux has no family of that name, so it is mapped onto Liberation
// Sans, whose advance widths match the forms' self-sized labels to a pixel ("Количество кадров"
// is 97 pixels in the forms and 98 in Liberation Sans; "минут", "секунд", "сотых" match exactly).
#pragma once

#include <QFont>

// The forms' font: "MS Sans Serif", sized in pixels so that the screen's DPI does not change
// the layout.
QFont designFont();

// Maps the forms' family onto the face that fits and makes it the application's font, so that
// message boxes, menus and the file dialog speak in the same face. Call once the application
// object exists.
void installDesignFont();
