// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main of the toolkit's control tests: a plain widget application, without the studio's
// style, face and translations. A dialog or menu a test waited for that never opened fails it.
#include "tests/support/core/offscreenmain.h"
#include "tests/support/widgets/modal.h"

#include <QApplication>

int main(int argc, char** argv) {
    return offscreenmain::run<QApplication>(argc, argv, new modal::UnmetActions);
}
