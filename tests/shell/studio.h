// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A started studio for a test: the entry block run in a scratch folder, main window shown.
#pragma once

#include "frames/tfrleveleditor.h"
#include "shell/entry.h"
#include "shell/tmainform.h"
#include "tests/support/core/scratchfolder.h"
#include "tests/support/widgets/errorrecorder.h"
#include "toolkit/widgets/tapplication.h"

#include "ui_tmainform.h"

#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

struct Studio {
    ScratchFolder folder;
    ErrorRecorder errors;
    std::unique_ptr<TApplication> app;

    // prepare runs in the scratch folder before start-up (to break a picture, say).
    explicit Studio(const std::function<void(ScratchFolder&)>& prepare = {}) {
        for (auto& bitmap : ObjectBitmaps) bitmap.reset();
        if (prepare) prepare(folder);
        app = std::make_unique<TApplication>();
        CreateStartupWindows(*app);
        Mainform->show();
    }
    ~Studio() { app.reset(); }

    Ui::TMainform* ui() const { return Mainform->ui; }
    static void click(QWidget* widget, QPoint at = QPoint()) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }
};
