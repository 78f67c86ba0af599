// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A group box's caption drawn above the controls inside the box. The forms place some controls
// over the caption's row (the direction picker reaches into "Направление"); the caption still
// reads whole, on the box's face, over them.
#pragma once

#include <QWidget>

class QGroupBox;

class GroupTitle : public QWidget {
    Q_OBJECT
public:
    // Gives the group box a caption on top, once; does nothing for a box without a title.
    static void attachTo(QGroupBox* box);
    static GroupTitle* of(const QGroupBox* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit GroupTitle(QGroupBox* box);
    void follow();

    QGroupBox* mBox;
};
