// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The look of the studio's controls: Qt's Fusion style everywhere (the same on every desktop
// and in the tests), with the radio buttons and check boxes of the dialogs the forms were laid
// out for: a 13-pixel indicator and 4 pixels before the caption. Group box captions stay
// readable over the controls that reach into them (grouptitle.h).
#pragma once

#include <QProxyStyle>

class StudioStyle : public QProxyStyle {
public:
    StudioStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
};
