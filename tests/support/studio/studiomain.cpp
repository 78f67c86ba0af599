// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main of the window tests: the studio's own application object, with its style, face and
// Russian texts, as the program runs. A dialog or menu a test waited for that never opened
// fails it.
#include "tests/support/core/offscreenmain.h"
#include "tests/support/widgets/modal.h"
#include "toolkit/desktop/guardedapplication.h"

int main(int argc, char** argv) {
    return offscreenmain::run<GuardedApplication>(argc, argv, new modal::UnmetActions);
}
