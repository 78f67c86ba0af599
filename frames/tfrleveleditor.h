// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The level editor: the list of object pictures along the left edge and the placement area.
#pragma once

#include "toolkit/core/tbitmap.h"
#include "toolkit/widgets/tframe.h"

#include <array>
#include <memory>

namespace Ui {
class TFrLevelEditor;
}

class TFrLevelEditor : public TFrame {
    Q_OBJECT
public:
    explicit TFrLevelEditor(QWidget* parent = nullptr);
    ~TFrLevelEditor() override;

    void start();
    void FrameClick();

    Ui::TFrLevelEditor* ui;
};

// One picture per object number, 1 to 100 (entry 0 is unused). Filled once by start() and kept
// until the program ends.
extern std::array<std::unique_ptr<TBitmap>, 101> ObjectBitmaps;
