// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/designfont.h"

#include <QApplication>

namespace {
// Builds the forms' font and makes it the application's default. One family constant serves both
// the request and the substitution, so the two names cannot drift apart.
const QString kFormFamily = QStringLiteral("MS Sans Serif");
constexpr int kFormPixelSize = 11;
}  // namespace

QFont designFont() {
    QFont font(kFormFamily);
    font.setPixelSize(kFormPixelSize);
    return font;
}

void installDesignFont() {
    // Order matters: Arimo is tried after Liberation Sans.
    QFont::insertSubstitutions(kFormFamily,
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    QApplication::setFont(designFont());
}
