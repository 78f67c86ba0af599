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
#include <memory>
#include <vector>

namespace modal {

namespace {

// Polls on a timer so the check runs inside whatever event loop is running by then.
void poll(std::function<bool()> ready, std::function<void()> action, int timeoutMs) {
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, ready, action, timeoutMs] {
        if (ready()) {
            timer->stop();
            timer->deleteLater();
            action();
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the expected window or menu never opened";
        }
    });
    timer->start();
}

}  // namespace

void whenShown(std::function<void(QWidget*)> action, int timeoutMs) {
    QPointer<QWidget> before = QApplication::activeModalWidget();
    poll(
        [before] {
            QWidget* now = QApplication::activeModalWidget();
            return now && now != before.data() && now->isVisible();
        },
        [action] { action(QApplication::activeModalWidget()); }, timeoutMs);
}

void whenPopup(std::function<void(QMenu*)> action, int timeoutMs) {
    poll([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
         [action] { action(qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, timeoutMs);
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
