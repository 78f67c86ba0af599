// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/desktop/accessibility.h"

#include "toolkit/desktop/accessiblecombobox.h"
#include "toolkit/desktop/accessibledrawgrid.h"
#include "toolkit/desktop/accessiblegroupbox.h"
#include "toolkit/desktop/accessibleimage.h"
#include "toolkit/desktop/accessiblepanel.h"
#include "toolkit/widgets/tdrawgrid.h"
#include "toolkit/widgets/timage.h"
#include "toolkit/widgets/tpanel.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QWidget>

namespace {

// Qt asks for each class of the object's ancestry in turn, so subclasses are served as well.
QAccessibleInterface* toolkitInterface(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("TDrawGrid"))
        return new AccessibleDrawGrid(static_cast<TDrawGrid*>(object));
    if (className == QLatin1String("TImage"))
        return new AccessibleImage(static_cast<TImage*>(object));
    if (className == QLatin1String("TPanel") &&
        static_cast<QWidget*>(object)->focusPolicy() != Qt::NoFocus)
        return new AccessiblePanel(static_cast<TPanel*>(object));
    if (className == QLatin1String("QGroupBox"))
        return new AccessibleGroupBox(static_cast<QGroupBox*>(object));
    if (className == QLatin1String("QComboBox"))
        return new AccessibleComboBox(static_cast<QComboBox*>(object));
    // The stack that holds a page control's pages has no name and nothing to say of its own:
    // a plain container, which screen readers pass over, where Qt makes it a "layered pane".
    if (className == QLatin1String("QStackedWidget") &&
        object->objectName() == QLatin1String("qt_tabwidget_stackedwidget"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Client);
    return nullptr;
}

}  // namespace

void accessibility::install() {
    QAccessible::installFactory(toolkitInterface);
}

void accessibility::postClick(QWidget* widget, QPoint at) {
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, local, global,
                                                        Qt::LeftButton, Qt::LeftButton, {}));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, local, global,
                                                        Qt::LeftButton, Qt::NoButton, {}));
}
