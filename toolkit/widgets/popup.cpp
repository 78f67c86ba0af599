// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/popup.h"

#include <QMenu>

namespace popup {

namespace {
// Opens menus through one call that counts, tells the process-wide observer and then blocks in
// exec until the menu closes.
Observer& observer() {
    static Observer instance;
    return instance;
}
}  // namespace

namespace {
int opened = 0;
}  // namespace

int openedCount() {
    return opened;
}

void setObserver(Observer newObserver) {
    observer() = std::move(newObserver);
}

void open(QMenu* menu, const QPoint& screenPoint) {
    // Counted before exec, so a menu dismissed without a choice counts too.
    ++opened;
    if (observer()) observer()(menu, screenPoint);
    menu->exec(screenPoint);
}

}  // namespace popup
