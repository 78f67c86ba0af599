// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frames/tfrleveleditor.h"

#include "toolkit/widgets/guard.h"

#include "ui_tfrleveleditor.h"

// Builds the level editor's frame; start() then fills the shared picture table, whose entries are
// null until that call, and draws the first two pictures into the object list.
std::array<std::unique_ptr<TBitmap>, 101> ObjectBitmaps;

TFrLevelEditor::TFrLevelEditor(QWidget* parent) : TFrame(parent), ui(new Ui::TFrLevelEditor) {
    ui->setupUi(client());
    fitToControls();
    ui->ImListObjects->setAccessibleName(QStringLiteral("Список объектов"));
    ui->ImPositionObjects->setAccessibleName(QStringLiteral("Область размещения объектов"));
    connect(this, &TFrame::Click, this, guard::handler(this, &TFrLevelEditor::FrameClick));
}

TFrLevelEditor::~TFrLevelEditor() {
    delete ui;
}

void TFrLevelEditor::start() {
    // Entries 3 to 100 get a bitmap with nothing loaded, so a lookup by object number finds an
    // object there; entry 0 stays null.
    for (int i = 1; i <= 100; ++i) ObjectBitmaps[i] = std::make_unique<TBitmap>();
    ObjectBitmaps[1]->LoadFromFile(QStringLiteral("images/object1.bmp"));
    ObjectBitmaps[2]->LoadFromFile(QStringLiteral("images/object2.bmp"));
    TCanvas& canvas = ui->ImListObjects->Canvas();
    canvas.Draw(0, 0, ObjectBitmaps[1]->image());
    canvas.Draw(0, 50, ObjectBitmaps[2]->image());
}

void TFrLevelEditor::FrameClick() {
    ui->ImListObjects->Canvas().setBrushColor(qRgb(0, 0, 0));
}
