// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A frame: a child area with controls of its own. Where the controls reach beyond the area
// shown (to the right or below), it scrolls; the scroll range follows the controls as they are
// added, moved and resized. Clicks on the frame's own area (not on a control) emit Click.
#pragma once

#include <QScrollArea>

class TFrame : public QScrollArea {
    Q_OBJECT
public:
    explicit TFrame(QWidget* parent = nullptr);

    // The surface the frame's controls live on (the target of setupUi).
    QWidget* client() const { return mClient; }
    // Sizes the surface to hold every control and at least fill the area shown.
    void fitToControls();

signals:
    void Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* mClient;
    bool mFitting = false;
};
