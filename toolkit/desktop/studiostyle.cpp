// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/desktop/studiostyle.h"

#include "toolkit/widgets/grouptitle.h"

#include <QGroupBox>
#include <QStyleOptionGroupBox>

#include <QStyleFactory>

// The proxy owns the Fusion style and passes on to it whatever is not overridden here.
StudioStyle::StudioStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

// The fixed sizes ignore the option and the widget, so they hold for each control that asks; other
// metrics stay Fusion's.
int StudioStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
    switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
            return 13;
        case PM_RadioButtonLabelSpacing:
        case PM_CheckBoxLabelSpacing:
            return 4;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void StudioStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // Polishing is where a style first meets a widget, so each group box gets its GroupTitle here
    // without the forms asking for it.
    if (auto* box = qobject_cast<QGroupBox*>(widget)) GroupTitle::attachTo(box);
}

void StudioStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    // A box that has no GroupTitle falls through to the plain drawing below and keeps the caption
    // Fusion paints.
    if (control == CC_GroupBox && box && GroupTitle::of(box)) {
        // The caption is drawn once, by the box's GroupTitle, above the controls.
        QStyleOptionGroupBox withoutTitle = *qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        // The option is const, hence the copy. Only the label's bit is cleared: the frame and a
        // checkable box's indicator are still drawn, and the caption text stays in the option.
        withoutTitle.subControls &= ~SC_GroupBoxLabel;
        QProxyStyle::drawComplexControl(control, &withoutTitle, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}
