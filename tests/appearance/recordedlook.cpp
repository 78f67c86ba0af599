// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/appearance/recordedlook.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

// Grabs a window as a picture and either records it as a reference or compares it with the
// recorded one. A failed ASSERT returns from this function alone, so the calling test carries on
// to its next picture.
void expectLooksAsRecorded(QWidget* window, const QString& references, const char* recordVariable,
                           const QString& name) {
    // Both pictures are brought to RGB32, so a difference in stored format or alpha cannot count
    // as a differing pixel.
    const QImage seen = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString record = qEnvironmentVariable(recordVariable);
    if (!record.isEmpty()) {
        QDir().mkpath(record);
        ASSERT_TRUE(seen.save(record + "/" + name + ".png"));
        return;
    }
    const QImage expected =
        QImage(references + "/" + name + ".png").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "no picture " << name.toStdString();
    // Equal sizes are required before the loop, which reads both pictures at the same coordinates.
    ASSERT_EQ(seen.size(), expected.size()) << name.toStdString();
    int differing = 0;
    QPoint first;
    // Rows are scanned from the top, and the count is raised just for unequal pixels, so `first`
    // is the leftmost difference in the topmost differing row.
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x)
            if (seen.pixel(x, y) != expected.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
    const QString seenPath = QDir::tempPath() + "/" + name + ".seen.png";
    if (differing) seen.save(seenPath);
    EXPECT_EQ(differing, 0) << name.toStdString() << ": first at " << first.x() << "," << first.y()
                            << "; the window as seen is in " << seenPath.toStdString();
}
