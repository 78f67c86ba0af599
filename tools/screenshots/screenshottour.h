// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Walks the studio through the windows the user guide shows and takes a picture of each from the
// screen, window frame included. It runs inside the real program, finds windows and controls
// by their object names (grid cells through their accessible table), and clicks them by
// posting mouse events, one step per timer tick, so that every modal window runs its own loop
// in between as it does for the author. A step that waits too long, or an error box, ends the
// program with status 1 after a picture of the whole screen (failure.png).
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;

class ScreenshotTour : public QObject {
    Q_OBJECT
public:
    explicit ScreenshotTour(const QString& outputFolder);

private:
    struct Step {
        QString what;
        std::function<bool()> ready;  // the step waits until this holds
        std::function<void()> act;
    };

    void plan();
    void add(const QString& what, std::function<void()> act, std::function<bool()> ready = {});
    // The picture of a window (with its frame), and of anything over it such as an open menu.
    void shoot(const QString& name, const char* windowName, bool withPopup = false);
    void tick();
    void fail(const QString& why);

    QString mOutput;
    QString mWorkFolder;
    std::vector<Step> mSteps;
    std::size_t mNext = 0;
    int mWaited = 0;
    int mQuiet = 0;
    QTimer mTimer;
};
