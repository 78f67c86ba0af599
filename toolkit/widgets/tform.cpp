// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/tform.h"

#include "toolkit/widgets/designfont.h"
#include "toolkit/widgets/focusreturn.h"
#include "toolkit/widgets/frameextents.h"
#include "toolkit/widgets/tapplication.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>

TForm::TForm(QWidget* parent) : QMainWindow(parent) {
    setFont(designFont());
}

namespace {

// The frame the window manager drew around the studio's last window: the best guess for the
// next one, so that only the first window of a run may need a correction after it appears.
QMargins& lastSeenFrame() {
    static QMargins frame;
    return frame;
}

// The window a window about to be shown modally belongs to: the innermost one showing modally
// now (Qt keeps them in order), or else the main window.
QWidget* currentOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (Application && Application->MainForm() && Application->MainForm()->isVisible())
        return Application->MainForm();
    return QApplication::activeWindow();
}

// Names `owner` in the shown window's WM_TRANSIENT_FOR, which window managers follow: they keep
// the window above its owner and give it the keyboard when the owner is clicked. Qt names no
// owner as the window maps (the application's leader, for a dialog); this follows at once, while
// the server is held (ServerGrab).
void belongsTo(QWidget* window, QWidget* owner) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window->windowHandle() || !owner->window()->windowHandle()) return;
    const auto ownerId = xcb_window_t(owner->window()->winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
    xcb_flush(connection);
}

// Holds the X server for every other client, the window manager too, while it lives: a window
// mapped under it is managed with the properties written before the grab ends.
class ServerGrab {
public:
    ServerGrab() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        mConnection = x11 ? x11->connection() : nullptr;
        if (mConnection) xcb_grab_server(mConnection);
    }
    ~ServerGrab() {
        if (!mConnection) return;
        xcb_ungrab_server(mConnection);
        xcb_flush(mConnection);
    }
    ServerGrab(const ServerGrab&) = delete;
    ServerGrab& operator=(const ServerGrab&) = delete;

private:
    xcb_connection_t* mConnection = nullptr;
};

}  // namespace

// Window managers publish a window's frame in a property (_NET_FRAME_EXTENTS) some time after
// the window is mapped, without a configure event of their own; any property change on the
// X connection is therefore a moment to look again at the frames still unknown.
class FrameWatcher : public QAbstractNativeEventFilter {
public:
    static void ensureInstalled() {
        static FrameWatcher* watcher = nullptr;
        if (watcher || !QCoreApplication::instance()) return;
        watcher = new FrameWatcher;
        QCoreApplication::instance()->installNativeEventFilter(watcher);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        constexpr quint8 kPropertyNotify = 28;  // X protocol event code
        if (eventType != "xcb_generic_event_t" || mCheckQueued) return false;
        // The first byte of every X event is its code; the top bit marks a sent event.
        if ((*static_cast<const quint8*>(message) & 0x7f) != kPropertyNotify) return false;
        mCheckQueued = true;
        // Qt reads the property only after this filter has seen the event.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this] {
                mCheckQueued = false;
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (auto* form = qobject_cast<TForm*>(window)) form->fitToFrame();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    bool mCheckQueued = false;
};

void TForm::setOuterBounds(int left, int top, int width, int height) {
    FrameWatcher::ensureInstalled();
    mOuterBounds = QRect(left, top, width, height);
    mFitsFrame = true;
    applyOuterBounds(lastSeenFrame());
}

void TForm::setVisible(bool visible) {
    if (visible && !isVisible() && mFitsFrame && lastSeenFrame().isNull()) {
        // The studio's first window: unless the window manager tells the frame before the
        // window maps, it would map sized for no frame and then move once it knows.
        using namespace std::chrono_literals;
        const QMargins frame = frameextents::ask(this, 150ms);
        if (!frame.isNull()) {
            lastSeenFrame() = frame;
            mAppliedFrame = frame;
            // Asking made the native window, and a made window is placed by its client area:
            // the client goes inside the frame that is to be drawn.
            setGeometry(mOuterBounds.marginsRemoved(frame));
        }
    }
    if (visible && !isVisible() && mMapsOwnedBy) {
        // Qt maps the window naming no owner (or the application, for a dialog); written after
        // the map, some window managers (fluxbox) would read the window as nobody's or not, by
        // a race. Under the grab no window manager reads it before the owner is written.
        const ServerGrab grab;
        QMainWindow::setVisible(true);
        belongsTo(this, mMapsOwnedBy);
        return;
    }
    QMainWindow::setVisible(visible);
}

void TForm::applyOuterBounds(const QMargins& frame) {
    mAppliedFrame = frame;
    const QSize client(std::max(mOuterBounds.width() - frame.left() - frame.right(), 1),
                       std::max(mOuterBounds.height() - frame.top() - frame.bottom(), 1));
    if (isVisible() && windowHandle()) {
        // A shown window is placed by its client area, inside the frame just read. Its
        // position as a frame's (move) goes through the frame Qt saw at its last move, which
        // may be from before the window manager drew one (kwin's first map).
        setGeometry(QRect(mOuterBounds.topLeft() + QPoint(frame.left(), frame.top()), client));
        return;
    }
    // A top-level window's position is its frame's; before the window exists the window
    // manager is asked to put the frame's corner there.
    move(mOuterBounds.topLeft());
    resize(client);
}

void TForm::fitToFrame() {
    if (!mFitsFrame || !isVisible() || !windowHandle()) return;
    // A maximized or full-screen window is placed by the window manager itself.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    const QMargins frame = windowHandle()->frameMargins();
    // No frame yet: the window manager may still be on its way, or there is none and the guess
    // stands. A frame seen is final.
    if (frame.isNull()) return;
    mFitsFrame = false;
    if (frame == mAppliedFrame) return;
    lastSeenFrame() = frame;
    applyOuterBounds(frame);
}

bool TForm::event(QEvent* event) {
    const bool result = QMainWindow::event(event);
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            if (mFitsFrame)
                QMetaObject::invokeMethod(this, &TForm::fitToFrame, Qt::QueuedConnection);
            break;
        default:
            break;
    }
    return result;
}

// A modal window is a dialog, with the buttons of its frame as they were, unless it is a
// window of its own.
void TForm::becomeDialog() {
    if (mOwnWindow) return;
    const Qt::WindowFlags dialog = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                   Qt::WindowCloseButtonHint;
    if (windowFlags() == dialog) return;
    setWindowFlags(dialog);
    // A window made anew forgets where it was asked to stand.
    if (mOuterBounds.isValid()) applyOuterBounds(mAppliedFrame);
}

void TForm::ShowModal() {
    const FocusReturn focusReturn;
    // The window it belongs to: the innermost window shown modally before it, or the main one.
    QWidget* owner = currentOwner();
    becomeDialog();
    QEventLoop loop;
    QEventLoop* outer = mModalLoop;
    mModalLoop = &loop;
    const Qt::WindowModality modality = windowModality();
    setWindowModality(Qt::ApplicationModal);
    // The owner is written by the studio, not given to Qt as a transient parent: that would
    // also change how Qt routes keys and closes between the two, and kept a dialog's Esc from
    // closing it.
    if (owner && owner != this) mMapsOwnedBy = owner;
    show();
    mMapsOwnedBy = nullptr;
    raise();
    activateWindow();
    loop.exec(QEventLoop::DialogExec);
    mModalLoop = outer;
    setWindowModality(modality);
}

void TForm::keyPressEvent(QKeyEvent* event) {
    const bool mainWindow = Application && Application->MainForm() == this;
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !mainWindow &&
        mClosesOnEscape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TForm::closeEvent(QCloseEvent* event) {
    event->accept();
    QMainWindow::closeEvent(event);
    if (mModalLoop) mModalLoop->quit();
    emit closed();
}

void TForm::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    if (event->spontaneous()) return;
    // Later, not here: the native window may still be busy with the close that hid it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isHidden() && windowHandle()) destroy();
        },
        Qt::QueuedConnection);
}
