// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/events/eventsstudio.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QAction>
#include <QFileInfo>
#include <QTest>
#include <utility>

#include "events/eventseditorstate.h"
#include "events/tfmnewevent.h"
#include "shell/entry.h"
#include "shell/tmainform.h"
#include "tests/support/widgets/modal.h"
#include "toolkit/widgets/popup.h"
#include "ui_tmainform.h"

// Sets up a studio on generated single-colour icons and lets tests answer its menus. EventsStudio
// writes the icons, clears the shared editor state and then creates the windows, which need the
// files in place. PopupLog records opened menus and answers them, while the colour helpers let a
// test tell from a loaded picture which file it came from.
QRgb iconColour(int n, int shade) {
    return qRgb(25 * n, 120 + shade, 230 - 20 * n);
}

void writeIcon(const QString& path, QRgb colour) {
    QImage picture(33, 33, QImage::Format_RGB32);
    picture.fill(colour);
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(picture.save(path, "BMP")) << path.toStdString();
}

void writeEventIcons(const QString& folder, int shade, const QString& skip) {
    for (int n = 1; n <= 8; ++n) {
        const QString name = QStringLiteral("event%1.bmp").arg(n);
        if (name != skip) writeIcon(folder + "/" + name, iconColour(n, shade));
    }
}

QRgb solidColour(const QImage& picture) {
    // 0 cannot be mistaken for an icon's colour, because qRgb always sets alpha to 255.
    if (picture.isNull()) return 0;
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != first) return 0;
    return first;
}

QStringList itemTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) texts << action->text();
    return texts;
}

PopupLog::PopupLog() {
    popup::setObserver([this](QMenu* menu, const QPoint& point) {
        mOpened.push_back({menu, point});
        // Takes the choice and clears it in one step, so it answers this menu and a later one
        // without a choice gets Escape.
        const QString choice = std::exchange(mChoice, QString());
        // `choice` is captured by value because the local is gone once the observer returns.
        modal::whenPopup([choice](QMenu* shown) {
            if (choice.isEmpty())
                QTest::keyClick(shown, Qt::Key_Escape);
            else
                modal::chooseItem(shown, choice);
        });
    });
}

PopupLog::~PopupLog() {
    // The observer captures `this`, so it must not outlive the log.
    popup::setObserver({});
}

EventsStudio::EventsStudio(const StudioOptions& options) {
    const QString images = folder.filePath("images");
    writeEventIcons(images, 0, options.skip);
    for (const QString& name : {QStringLiteral("object1.bmp"), QStringLiteral("object2.bmp")})
        if (name != options.skip) writeIcon(images + "/" + name, qRgb(200, 200, 200));
    // Written after the good icons, so it replaces the one of the same name.
    if (!options.broken.isEmpty()) folder.write("images/" + options.broken, "not a picture");

    eventsEditorState().reset();
    app = std::make_unique<TApplication>();
    CreateStartupWindows(*app);
}

EventsStudio::~EventsStudio() {
    // The application goes first; the pointer and the state are cleared after it, so the next
    // studio starts from empty ones.
    app.reset();
    fmNewEvent = nullptr;
    eventsEditorState().reset();
}

void EventsStudio::showEventsEditor() {
    Mainform->show();
    // A failed ASSERT leaves this helper alone; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Mainform));
    QTest::mouseClick(Mainform->ui->SpeedButton3, Qt::LeftButton);
    ASSERT_TRUE(Mainform->ui->FrEventsEditor1->isVisible());
}

void pressAt(QWidget* widget, Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers) {
    QTest::mousePress(widget, button, modifiers, at);
    QTest::mouseRelease(widget, button, modifiers, at);
}

void releaseAt(QWidget* widget, Qt::MouseButton button, QPoint at,
               Qt::KeyboardModifiers modifiers) {
    QTest::mouseRelease(widget, button, modifiers, at);
}
