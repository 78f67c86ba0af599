// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/topendialog.h"

#include "toolkit/widgets/focusreturn.h"

#include <QFileDialog>

// Runs a modal dialog for one existing file and writes FileName only on acceptance, so cancelling
// keeps the earlier name.
bool TOpenDialog::Execute(QWidget* parent) {
    // Declared before the dialog, so it is destroyed after it.
    const FocusReturn focusReturn;
    QFileDialog dialog(parent, QString(), InitialDir);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Two lines in Filter give two entries to choose from.
    if (!Filter.isEmpty()) dialog.setNameFilters(Filter.split(QLatin1Char('\n')));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    FileName = dialog.selectedFiles().constFirst();
    return true;
}
