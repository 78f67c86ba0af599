// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The map editor window: load and split a PNG tile sheet, compose a field of its fragments
// cell by cell, and render the field into one BMP picture. Everything that must outlive the
// window lives in mapEditorState(); the window keeps only its controls and its render picture.
#pragma once

#include "toolkit/core/tbitmap.h"
#include "toolkit/widgets/tform.h"
#include "toolkit/widgets/topendialog.h"

#include <initializer_list>
#include <memory>

namespace Ui {
class TfmNewFon;
}
class TDrawGrid;

class TfmNewFon : public TForm {
    Q_OBJECT
public:
    explicit TfmNewFon(QWidget* parent = nullptr);
    ~TfmNewFon() override;

    Ui::TfmNewFon* ui;
    TOpenDialog OpenDialog1;

    void FormCreate() override;

    void BitBtn4Click();  // "загрузить"
    void BitBtn1Click();  // "разбить"
    void DrawGrid1SelectCell(int ACol, int ARow);
    void DrawGrid2SelectCell(int ACol, int ARow);
    void BitBtn2Click();  // "очистить"
    void BitBtn3Click();  // "определить"
    void BitBtn6Click();  // "сгенерировать код"
    void TabSheet1Show();
    void TabSheet2Show();

    // Renders the field into Image3's picture.
    void pereris();

    // The render picture: made at the first render with Image3's size then, kept for the
    // window's life; null before.
    const TBitmap* renderPicture() const { return mRenderPicture.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void palettePass(std::initializer_list<TDrawGrid*> grids);
    void fieldPass();

    std::unique_ptr<TBitmap> mRenderPicture;
};

extern TfmNewFon* fmNewFon;
