// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The file-open dialog, on Qt's own (non-native) file dialog so tests can drive it.
#pragma once

#include <QString>

class QWidget;

class TOpenDialog {
public:
    QString InitialDir;
    // One "Description (*.ext)" entry per line, as QFileDialog takes it; empty shows all files.
    QString Filter;
    QString FileName;

    // Runs the dialog modally; true when a file was chosen (its absolute path in FileName).
    bool Execute(QWidget* parent = nullptr);
};
