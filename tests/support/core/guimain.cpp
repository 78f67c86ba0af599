// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main of the tests of widget-free code: pictures and models need only Qt Gui.
#include "tests/support/core/offscreenmain.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    return offscreenmain::run<QGuiApplication>(argc, argv);
}
