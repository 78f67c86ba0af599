// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frames/tfrscripteditor.h"

#include "ui_tfrscripteditor.h"

TFrScriptEditor::TFrScriptEditor(QWidget* parent) : TFrame(parent), ui(new Ui::TFrScriptEditor) {
    ui->setupUi(client());
    fitToControls();
    ui->imMain->setAccessibleName(QStringLiteral("Таблица этапов"));
    ui->imekran1->setAccessibleName(QStringLiteral("Картинка этапа 1"));
}

TFrScriptEditor::~TFrScriptEditor() {
    delete ui;
}

void TFrScriptEditor::start() {
    TCanvas& canvas = ui->imMain->Canvas();
    canvas.setPenColor(qRgb(0, 0, 0));
    canvas.Rectangle(0, 0, 152, 97);    // view cell of stage 1
    canvas.Rectangle(0, 96, 152, 128);  // view cell of stage 2, sharing row 96
    // Comments cell of stage 1; its right edge, column 521, lies just off the surface.
    canvas.Rectangle(151, 0, 522, 97);
    ui->imekran1->LoadPicture(QStringLiteral("images/object1.bmp"));
}
