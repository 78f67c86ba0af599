// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenshottour.h"

#include "tourpictures.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace {

// Drives the running program through a fixed list of steps and saves pictures of its windows. The
// constructor writes the input pictures, lets plan() queue every step as a pair of closures, and
// starts a timer; from then on tick() runs at most one step per timeout. A step may carry a
// condition that has to hold first, which is how the tour follows windows as they open and close.
// Widgets are looked up by object name when a step runs, because most do not exist yet when it is
// queued. Failures end the process with status 1.
constexpr int kTickMs = 40;
// 15000 / 40 gives 375 ticks; the 376th tick that finds the condition unmet fails the tour.
constexpr int kStepTimeoutTicks = 15000 / kTickMs;
// Ticks after each step before the next one, so that windows have painted.
constexpr int kQuietTicks = 3;
// Used by shoot() as a number of empty steps, not single ticks. A step takes 4 ticks (its own and
// 3 quiet ones), so the 16 steps queued before a picture last 64 ticks, about 2.6 seconds.
constexpr int kBeforePictureTicks = 15;

// The shown window of that object name; the modal one on top when there are several.
QWidget* window(const char* name) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->objectName() == QLatin1String(name)) return modal;
    QWidget* found = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == QLatin1String(name)) found = top;
    return found;
}

// The control of that name nearest to the root (the main window's toolbar Panel1 before the
// events frame's Panel1).
QWidget* control(QWidget* root, const char* name) {
    if (!root) return nullptr;
    // The queue makes the search breadth-first: all widgets of one depth are looked at before any
    // deeper one, and children of equal depth in the order of children(). A depth-first search
    // could return a namesake buried in an earlier sibling.
    std::deque<QWidget*> queue{root};
    while (!queue.empty()) {
        QWidget* widget = queue.front();
        queue.pop_front();
        if (widget != root && widget->objectName() == QLatin1String(name)) return widget;
        for (QObject* child : widget->children())
            if (child->isWidgetType()) queue.push_back(static_cast<QWidget*>(child));
    }
    return nullptr;
}

// Never returns null. A missing window ends up here too, since control() gives null for a null
// root, so the message then names the control and not the window. Nesting two calls limits the
// search: "SpeedButton2" is looked for only inside the toolbar's "Panel1".
QWidget* need(QWidget* root, const char* name) {
    QWidget* widget = control(root, name);
    if (!widget) {
        std::fprintf(stderr, "screenshots: no control %s\n", name);
        std::exit(1);
    }
    return widget;
}

// Posting returns before the widget handles the event. If the click opens a modal window, that
// window's loop therefore starts from the event queue and not inside tick(), which has to return
// for the following steps to run. The event must be on the heap because the queue takes ownership
// of it.
void postMouse(QWidget* widget, QEvent::Type type, QPoint at) {
    // Qt reports in buttons() what is down after the event, so a press includes the left button
    // and a release no longer does.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton;
    QCoreApplication::postEvent(
        widget, new QMouseEvent(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton,
                                held, Qt::NoModifier));
}

void click(QWidget* widget, QPoint at) {
    postMouse(widget, QEvent::MouseButtonPress, at);
    postMouse(widget, QEvent::MouseButtonRelease, at);
}

void click(QWidget* widget) {
    click(widget, widget->rect().center());
}

// The events carry a key code but no text, which is enough for Return and Escape; characters are
// entered with type() instead.
void key(QWidget* widget, int code) {
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, code, Qt::NoModifier));
}

// Types text into an entry box as the author would: what was there is replaced.
void type(QWidget* box, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(box);
    if (!edit) return;
    edit->setFocus();
    // insert() replaces the selection, so selecting everything first is what removes the old
    // contents.
    edit->selectAll();
    edit->insert(text);
}

// Presses a cell of a draw grid through its accessible table, as UI automation does.
void pressCell(QWidget* grid, int column, int row) {
    // A grid paints its cells and has no child widget for each, so control() cannot find them.
    // Column and row count from 0, and cellAt() takes the row first. Unlike click(), the action is
    // called directly, within the step.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    QAccessibleInterface* cell =
        table && table->tableInterface() ? table->tableInterface()->cellAt(row, column) : nullptr;
    if (!cell || !cell->actionInterface()) {
        std::fprintf(stderr, "screenshots: no cell %d, %d in %s\n", column, row,
                     qPrintable(grid->objectName()));
        std::exit(1);
    }
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Pages count from 0. The click goes to the tab itself, as a user's would, rather than switching
// the page by a call.
void showPage(QWidget* window, const char* tabs, int page) {
    auto* pages = qobject_cast<QTabWidget*>(need(window, tabs));
    click(pages->tabBar(), pages->tabBar()->tabRect(page).center());
}

bool modalIs(const char* name) {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->objectName() == QLatin1String(name) && modal->isVisible();
}

bool fileDialogOpen() {
    return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr;
}

// Works on the active modal widget, so the step has to wait for fileDialogOpen(). "fileNameEdit"
// is the name field inside Qt's own file dialog; a native one has no such widget. The path is in
// place before the posted Return is delivered.
void chooseFile(const QString& path) {
    QWidget* dialog = QApplication::activeModalWidget();
    QWidget* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    type(edit, path);
    key(edit, Qt::Key_Return);
}

// frameGeometry() includes the title bar and borders and, for a top-level window, is in screen
// coordinates, which the grab in shoot() needs.
QRect frameOf(QWidget* widget) {
    return widget->frameGeometry();
}

}  // namespace

// The order matters: the pictures must be on disk before any step opens them, and the steps must
// be queued before the timer starts, since tick() takes an empty list as finished. Making the
// output path absolute keeps it valid if the current directory changes later.
ScreenshotTour::ScreenshotTour(const QString& outputFolder)
    : mOutput(QDir(outputFolder).absolutePath()), mWorkFolder(QDir::currentPath()) {
    QDir().mkpath(mOutput);
    if (!tourpictures::writeTileSheet(mWorkFolder) || !tourpictures::writeStrip(mWorkFolder)) {
        std::fprintf(stderr, "screenshots: cannot write the tour's pictures into %s\n",
                     qPrintable(mWorkFolder));
        std::exit(1);
    }
    plan();
    connect(&mTimer, &QTimer::timeout, this, &ScreenshotTour::tick);
    mTimer.start(kTickMs);
}

// Without a condition the step runs as soon as its turn comes. The arguments come as action then
// condition, but Step stores the condition first.
void ScreenshotTour::add(const QString& what, std::function<void()> act,
                         std::function<bool()> ready) {
    mSteps.push_back({what, std::move(ready), std::move(act)});
}

// Queues 17 steps: a named wait, 15 empty ones and the picture. The closure keeps the windowName
// pointer and not a copy, so pass a string literal or something that lives as long as the tour.
void ScreenshotTour::shoot(const QString& name, const char* windowName, bool withPopup) {
    add(QStringLiteral("wait before %1").arg(name), [] {});
    for (int i = 0; i < kBeforePictureTicks; ++i) add(QString(), [] {});
    add(QStringLiteral("picture %1").arg(name), [this, name, windowName, withPopup] {
        QWidget* shown = window(windowName);
        QRect area = frameOf(shown);
        // The union makes the picture large enough for a menu that hangs out of the window's
        // frame.
        if (withPopup && QApplication::activePopupWidget())
            area |= frameOf(QApplication::activePopupWidget());
        QScreen* screen = QGuiApplication::primaryScreen();
        // Parts beyond the primary screen's edges are cut off, because there are no pixels to grab
        // there.
        area &= screen->geometry();
        // Window 0 means the whole screen, so the frame and an open menu are included, and so is
        // whatever else covers that area.
        const QPixmap picture =
            screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        const QString path = QDir(mOutput).filePath(name + QStringLiteral(".png"));
        if (!picture.save(path, "PNG")) fail(QStringLiteral("cannot write %1").arg(path));
        std::fprintf(stderr, "screenshots: %s (%dx%d)\n", qPrintable(path), area.width(),
                     area.height());
    });
}

// Only queues closures and touches no widget itself. They run long after this method has returned,
// so they capture local values by copy. A condition usually describes what the step before should
// have brought about, so moving a step means checking the condition of the one after it as well.
void ScreenshotTour::plan() {
    const auto main = [] { return window("TMainform"); };
    // The native window handle may not exist yet, and a visible window may still not be on screen;
    // isExposed() waits until the window system shows it.
    const auto mainShown = [main] {
        return main() && main()->windowHandle() && main()->windowHandle()->isExposed();
    };

    // The main window in its three modes.
    add(
        "main window shown", [] {}, mainShown);
    shoot("main-scenario", "TMainform");
    add("level editor", [main] { click(need(need(main(), "Panel1"), "SpeedButton2")); });
    shoot("main-level", "TMainform");
    add("events editor", [main] { click(need(need(main(), "Panel1"), "SpeedButton3")); });
    shoot("main-events", "TMainform");

    // The new condition dialog, its icons read from the working directory.
    add("working directory", [this, main] { type(need(main(), "EDirectory"), mWorkFolder); });
    // Sends only a press, with no release, to each button labelled "1" in the frame; the next step
    // waits for the menu this opens.
    add("row menu", [main] {
        QWidget* frame = need(main(), "FrEventsEditor1");
        for (auto* button : frame->findChildren<QAbstractButton*>())
            if (button->text() == QLatin1String("1"))
                postMouse(button, QEvent::MouseButtonPress, button->rect().center());
    });
    // The entry is found by its visible text, so it has to match the program's wording exactly.
    // Without a match nothing is clicked, and the tour times out waiting for TfmNewEvent.
    add(
        "new line",
        [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            for (QAction* action : menu->actions())
                if (action->text() == QStringLiteral("новая строка"))
                    click(menu, menu->actionGeometry(action).center());
        },
        [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; });
    add(
        "category menu", [] { click(need(window("TfmNewEvent"), "imEvent1")); },
        [] { return modalIs("TfmNewEvent"); });
    // An empty step used only for its condition, because the steps queued by shoot() have none and
    // would run whether or not the menu had opened.
    add(
        "menu open", [] {}, [] { return QApplication::activePopupWidget() != nullptr; });
    shoot("new-condition", "TfmNewEvent", true);
    add("menu closed", [] { key(QApplication::activePopupWidget(), Qt::Key_Escape); });
    add(
        "new condition dialog closed", [] { window("TfmNewEvent")->close(); },
        [] { return QApplication::activePopupWidget() == nullptr; });

    // The object type chooser and the map editor's three pages.
    add(
        "chooser", [main] { click(need(need(main(), "Panel1"), "SpeedButton4")); },
        [] { return QApplication::activeModalWidget() == nullptr; });
    add(
        "chooser shown", [] {}, [] { return modalIs("TFmNewObject"); });
    shoot("chooser", "TFmNewObject");
    add("map editor", [] { click(need(window("TFmNewObject"), "sbFonCreate")); });
    add(
        "tile sheet", [] { click(need(window("TfmNewFon"), "BitBtn4")); },
        [] { return modalIs("TfmNewFon"); });
    add(
        "tile sheet chosen", [this] { chooseFile(QDir(mWorkFolder).filePath("tiles.png")); },
        fileDialogOpen);
    // Waits until the map editor is the active modal window again, which means the file dialog has
    // closed. The 4 and 2 match the tile sheet's 4 columns and 2 rows.
    add(
        "split",
        [] {
            QWidget* map = window("TfmNewFon");
            type(need(map, "SpinEdit1"), QStringLiteral("4"));
            type(need(map, "SpinEdit2"), QStringLiteral("2"));
            click(need(map, "BitBtn1"));
        },
        [] { return modalIs("TfmNewFon"); });
    // The palette fills downwards: fragments 1 to 8 are its first column.
    add("pick a fragment", [] { pressCell(need(window("TfmNewFon"), "DrawGrid1"), 0, 6); });
    shoot("map-load", "TfmNewFon");

    add("compose page", [] { showPage(window("TfmNewFon"), "PageControl1", 1); });
    // 384 x 224 pixels is 12 x 7 fragments of 32 pixels, the size of the scene below. A different
    // scene size needs different numbers here.
    add("field size", [] {
        QWidget* map = window("TfmNewFon");
        type(need(map, "SpinEdit3"), QStringLiteral("384"));
        type(need(map, "SpinEdit4"), QStringLiteral("224"));
        click(need(map, "BitBtn3"));
    });
    // A meadow with a path, a house, trees and a pond: fragment numbers, row by row.
    const std::vector<std::vector<int>> scene = {
        {7, 1, 1, 2, 1, 1, 1, 7, 1, 1, 6, 6}, {1, 1, 8, 1, 1, 2, 1, 1, 1, 1, 6, 6},
        {5, 5, 5, 5, 5, 5, 5, 5, 1, 2, 1, 1}, {1, 2, 1, 1, 4, 4, 4, 5, 5, 5, 5, 5},
        {1, 1, 7, 4, 3, 3, 3, 4, 1, 7, 1, 2}, {2, 1, 1, 4, 3, 3, 3, 4, 1, 1, 1, 1},
        {1, 7, 1, 1, 4, 4, 4, 1, 2, 1, 7, 1},
    };
    // Goes through the scene once per fragment, so each is picked once and then placed wherever
    // its number occurs. Fragment 8 is picked at palette row 7 and placed at column 2, row 1. The
    // 8 picks and 84 placements make 92 steps, about 15 seconds.
    for (int fragment = 1; fragment <= 8; ++fragment) {
        add(QStringLiteral("pick fragment %1").arg(fragment),
            [fragment] { pressCell(need(window("TfmNewFon"), "DrawGrid3"), 0, fragment - 1); });
        for (std::size_t row = 0; row < scene.size(); ++row)
            for (std::size_t column = 0; column < scene[row].size(); ++column)
                if (scene[row][column] == fragment)
                    add(QStringLiteral("place fragment %1").arg(fragment), [column, row] {
                        pressCell(need(window("TfmNewFon"), "DrawGrid2"), int(column), int(row));
                    });
    }
    add("pick the house", [] { pressCell(need(window("TfmNewFon"), "DrawGrid3"), 0, 7); });
    shoot("map-compose", "TfmNewFon");
    add("generator page", [] { showPage(window("TfmNewFon"), "PageControl1", 2); });
    add("render and export", [] { click(need(window("TfmNewFon"), "BitBtn6")); });
    shoot("map-generate", "TfmNewFon");
    add("map editor closed", [] { window("TfmNewFon")->close(); });

    // The active object dialog with a strip and six slots given frames.
    add(
        "active object dialog", [] { click(need(window("TFmNewObject"), "sbActiveCreate")); },
        [] { return modalIs("TFmNewObject"); });
    add(
        "strip",
        [] {
            QWidget* dialog = window("TfmCreateActive");
            type(need(dialog, "seQuanCadre"), QStringLiteral("4"));
            click(need(dialog, "sbLoadImage"));
        },
        [] { return modalIs("TfmCreateActive"); });
    add(
        "strip chosen", [this] { chooseFile(QDir(mWorkFolder).filePath("strip.bmp")); },
        fileDialogOpen);
    // One strip frame for each slot, both counted from 1: slots 1 and 3 show the standing figure,
    // 2 and 4 the hop, 5 the turned figure and 6 the chest.
    const int frames[] = {1, 2, 1, 2, 3, 4};
    for (int slot = 1; slot <= 6; ++slot) {
        // Captured by value below, so the characters behind constData() are still there when the
        // step runs.
        const QByteArray panel = "Panel" + QByteArray::number(slot);
        add(
            QStringLiteral("slot %1").arg(slot),
            [panel] {
                QWidget* slotPanel = need(window("TfmCreateActive"), panel.constData());
                // The slot's picture lies over its panel and passes the click on.
                QWidget* target = slotPanel->childAt(slotPanel->rect().center());
                click(target ? target : slotPanel);
            },
            [] { return modalIs("TfmCreateActive"); });
        // This step and the one before alternate: clicking a slot brings up the number dialog, and
        // the next slot waits until that has closed.
        add(
            QStringLiteral("frame for slot %1").arg(slot),
            [frame = frames[slot - 1]] {
                QWidget* dialog = window("TfmNumberCadre");
                type(need(dialog, "seNumberCadre"), QString::number(frame));
                click(need(dialog, "SpeedButton1"));
            },
            [] { return modalIs("TfmNumberCadre"); });
    }
    // Slot 6 has no following slot to wait for its number dialog to close, so this step does.
    add(
        "slots given", [] {}, [] { return modalIs("TfmCreateActive"); });
    shoot("active-object", "TfmCreateActive");
    add("object written", [] { click(need(window("TfmCreateActive"), "SpeedButton1")); });
    add(
        "chooser closed", [] { window("TFmNewObject")->close(); },
        [] { return modalIs("TFmNewObject"); });
    add(
        "studio closed",
        [main] {
            std::fprintf(stderr, "screenshots: done\n");
            main()->close();
        },
        [] { return QApplication::activeModalWidget() == nullptr; });
}

void ScreenshotTour::tick() {
    // Comes before all else, also on quiet ticks, so that a message box is reported with its text
    // at once and not as a timeout. Any visible QMessageBox counts as an error, whatever its icon.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(top);
        if (box && box->isVisible()) {
            fail(QStringLiteral("the studio showed an error: %1").arg(box->text()));
            return;
        }
    }
    if (mNext >= mSteps.size()) {
        mTimer.stop();
        return;
    }
    if (mQuiet > 0) {
        --mQuiet;
        return;
    }
    // The reference stays valid because steps are added only in the constructor.
    const Step& step = mSteps[mNext];
    if (step.ready && !step.ready()) {
        // Counts only ticks spent on an unmet condition; quiet ticks return earlier and do not use
        // up the limit.
        if (++mWaited > kStepTimeoutTicks)
            fail(QStringLiteral("waited too long for: %1").arg(step.what));
        return;
    }
    mWaited = 0;
    // The position and the pause are set before the action runs, so a tick arriving from an event
    // loop inside the action would not start the same step again.
    ++mNext;
    mQuiet = kQuietTicks;
    step.act();
}

// Does not return, so callers need no code for what follows. It ends the process directly instead
// of unwinding the modal loops that may be running.
void ScreenshotTour::fail(const QString& why) {
    mTimer.stop();
    std::fprintf(stderr, "screenshots: %s\n", qPrintable(why));
    QScreen* screen = QGuiApplication::primaryScreen();
    screen->grabWindow(0).save(QDir(mOutput).filePath(QStringLiteral("failure.png")), "PNG");
    // _Exit() runs no destructors or exit handlers and need not flush streams, so the message is
    // flushed by hand.
    std::fflush(stderr);
    std::_Exit(1);
}
