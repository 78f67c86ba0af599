// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The two things an editor knows of the studio around it: the working folder and where the
// main window stands. Both are answered at the moment they are asked, so an editor never holds
// a folder the author has since changed or a place the window has since left.
#pragma once

#include <QPoint>
#include <QString>

class StudioContext {
public:
    virtual ~StudioContext() = default;
    // The working folder box's text as it stands, exactly as typed.
    virtual QString WorkingFolder() const = 0;
    // The main window's Left and Top, from which the events editor places its menu.
    virtual QPoint MainWindowPlace() const = 0;
};

namespace studio {

// The shell installs its main window here when it starts; tests install values of their own.
void setContext(StudioContext* context);
StudioContext* context();
// Clears the context only if it is still `context`, so a late destructor cannot clear a newer one.
void clearContext(const StudioContext* context);

// With no studio around (an editor on its own), the folder is empty and the place the origin.
QString workingFolder();
QPoint mainWindowPlace();

}  // namespace studio
