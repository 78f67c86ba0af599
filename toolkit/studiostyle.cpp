/*
 * Draws controls in Qt's Fusion style with fixed sizes for the indicators of radio buttons and
 * check boxes and for the gap before their labels.
 */
#include "toolkit/studiostyle.h"

#include <QStyleFactory>

StudioStyle::StudioStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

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
            // Other metrics stay as Fusion has them.
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}
