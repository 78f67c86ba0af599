// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/widgets/modal.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace modal {

namespace {

// An action queued and not yet run: what it waits for and the line of the test that queued it.
struct Waiting {
    QTimer* timer;
    const char* what;
    std::source_location queuedAt;
};

std::vector<Waiting>& waiting() {
    static std::vector<Waiting> all;
    return all;
}

// Takes the timer's action off the list and ends its timer; nothing when it was no longer there.
std::optional<Waiting> take(QTimer* timer) {
    auto& all = waiting();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [timer](const Waiting& w) { return w.timer == timer; });
    if (found == all.end()) return std::nullopt;
    const Waiting taken = *found;
    all.erase(found);
    timer->stop();
    timer->deleteLater();
    return taken;
}

void failAt(const Waiting& action, const char* how) {
    ADD_FAILURE_AT(action.queuedAt.file_name(), static_cast<int>(action.queuedAt.line()))
        << "the expected " << action.what << " " << how;
}

// Polls on a timer so the check runs inside whatever event loop is running by then.
void poll(std::function<bool()> ready, std::function<void()> action, int timeoutMs,
          const char* what, std::source_location queuedAt) {
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    waiting().push_back({timer, what, queuedAt});
    QObject::connect(timer, &QTimer::timeout, [timer, clock, ready, action, timeoutMs] {
        if (ready()) {
            if (take(timer)) action();
        } else if (clock->elapsed() > timeoutMs) {
            if (const auto late = take(timer)) failAt(*late, "never opened");
        }
    });
    timer->start();
}

}  // namespace

void whenShown(std::function<void(QWidget*)> action, int timeoutMs, std::source_location queuedAt) {
    QPointer<QWidget> before = QApplication::activeModalWidget();
    poll(
        [before] {
            QWidget* now = QApplication::activeModalWidget();
            return now && now != before.data() && now->isVisible();
        },
        [action] { action(QApplication::activeModalWidget()); }, timeoutMs, "modal window",
        queuedAt);
}

void whenPopup(std::function<void(QMenu*)> action, int timeoutMs, std::source_location queuedAt) {
    poll([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
         [action] { action(qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, timeoutMs,
         "popup menu", queuedAt);
}

void failUnmet() {
    const std::vector<Waiting> unmet = std::exchange(waiting(), {});
    for (const Waiting& action : unmet) {
        action.timer->stop();
        action.timer->deleteLater();
        failAt(action, "had not opened when the test ended");
    }
}

namespace {

QPointer<QTimer>& stuckWatch() {
    static QPointer<QTimer> timer;
    return timer;
}

void closeOneStuckWindow() {
    QWidget* open = QApplication::activePopupWidget();
    if (!open) open = QApplication::activeModalWidget();
    if (!open) return;  // stuck elsewhere, if at all: ctest's timeout is the guard for that
    const std::string kind = open->metaObject()->className();
    const std::string title = open->windowTitle().toStdString();
    ADD_FAILURE() << "the test was still in a " << kind
                  << (title.empty() ? "" : " \"" + title + "\"") << " after "
                  << kStuckAfterMs / 1000 << " s; it is closed";
    open->close();
}

}  // namespace

void closeStuckWindowsFromNowOn() {
    QPointer<QTimer>& timer = stuckWatch();
    if (!timer) {
        timer = new QTimer(qApp);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [] {
            closeOneStuckWindow();
            stuckWatch()->start(500);  // the next one, if closing this one left another
        });
    }
    timer->start(kStuckAfterMs);
}

void stopClosingStuckWindows() {
    if (QTimer* timer = stuckWatch()) timer->stop();
}

void chooseItem(QMenu* menu, const QString& text) {
    const auto actions = menu->actions();
    for (QAction* action : actions) {
        if (action->text() == text) {
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
    }
    ADD_FAILURE() << "no menu item " << text.toStdString();
    menu->close();
}

}  // namespace modal
