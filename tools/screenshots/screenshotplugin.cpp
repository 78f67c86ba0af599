// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenshotplugin.h"

#include "screenshottour.h"

// Answers the key pelmorascreenshots, in any letter case, with a new tour writing to the given
// folder, or to the current one when none is given.
QObject* ScreenshotPlugin::create(const QString& name, const QString& picturesFolder) {
    if (name.compare(QLatin1String("pelmorascreenshots"), Qt::CaseInsensitive) != 0) return nullptr;
    return new ScreenshotTour(picturesFolder.isEmpty() ? QStringLiteral(".") : picturesFolder);
}
