// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The studio as the events editor tests see it: a scratch folder with our own start-up
// pictures (each a 33 x 33 square of one known colour), the start-up windows, the error box
// replaced by a recorder and every popup point recorded.
#pragma once

#include <QImage>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "tests/support/core/scratchfolder.h"
#include "tests/support/widgets/errorrecorder.h"
#include "toolkit/widgets/tapplication.h"

class QWidget;

// The colour of the fixture picture eventN.bmp; shade tells two picture folders apart.
QRgb iconColour(int n, int shade = 0);
// Writes a 33 x 33 BMP of one colour, making its folder.
void writeIcon(const QString& path, QRgb colour);
// Writes eventN.bmp (N = 1..8) into folder, coloured iconColour(N, shade), leaving out skip.
void writeEventIcons(const QString& folder, int shade = 0, const QString& skip = {});
// The one colour a picture shows, or 0 when it is empty or not of one colour.
QRgb solidColour(const QImage& picture);
// The captions of a menu's items, in order.
QStringList itemTexts(const QMenu* menu);

struct PopupRecord {
    QMenu* menu;
    QPoint point;
};

// Records every popup opened through the toolkit and closes it with Escape, as the author would.
class PopupLog {
public:
    PopupLog();
    ~PopupLog();
    PopupLog(const PopupLog&) = delete;
    PopupLog& operator=(const PopupLog&) = delete;

    const std::vector<PopupRecord>& opened() const { return mOpened; }
    void clear() { mOpened.clear(); }
    // The next popup is closed by choosing this item instead of by Escape.
    void chooseNext(const QString& item) { mChoice = item; }

private:
    std::vector<PopupRecord> mOpened;
    QString mChoice;
};

// Start-up pictures are written into the scratch folder's images/ (event1..8, object1..2),
// leaving out skip; brokenPicture is written over as bytes that are no picture.
struct StudioOptions {
    QString skip;
    QString broken;
};

class EventsStudio {
public:
    explicit EventsStudio(const StudioOptions& options = {});
    ~EventsStudio();

    // Presses "РСо" and shows the main window at (179, 153).
    void showEventsEditor();

    ScratchFolder folder{false};
    ErrorRecorder errors;
    PopupLog popups;
    std::unique_ptr<TApplication> app;
};

// Presses a widget with the given mouse button at a point, then releases it.
void pressAt(QWidget* widget, Qt::MouseButton button, QPoint at,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Releases a mouse button over a widget at a point (what the condition icons answer).
void releaseAt(QWidget* widget, Qt::MouseButton button, QPoint at,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
