// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Loaded by Qt into the studio at start-up (QT_QPA_GENERIC_PLUGINS=pelmorascreenshots:<folder>):
// starts the screenshot tour that writes its pictures into <folder>.
#pragma once

#include <QGenericPlugin>

class ScreenshotPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "screenshotplugin.json")
public:
    QObject* create(const QString& name, const QString& picturesFolder) override;
};
