/*
 * Opens context menus and first tells an observer, if one is set.
 */
#include "toolkit/popup.h"

#include <QMenu>

namespace popup {

namespace {
Observer& observer() {
    static Observer instance;
    return instance;
}
}  // namespace

void setObserver(Observer newObserver) { observer() = std::move(newObserver); }

void open(QMenu* menu, const QPoint& screenPoint) {
    // Called first because exec() returns only when the menu has closed.
    if (observer()) observer()(menu, screenPoint);
    menu->exec(screenPoint);
}

}  // namespace popup
