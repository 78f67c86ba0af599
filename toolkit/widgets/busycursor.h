// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Shows the wait cursor while a piece of long work runs. The cursor comes back when the guard
// goes out of scope, however the work ends, an error included. Guards nest: only the outermost
// one changes the cursor.
#pragma once

class BusyCursor {
public:
    enum class Catchup {
        // Before the work starts, pending paints and window system requests are handled (input
        // waits), so the cursor is on screen and a dialog closed just now leaves nothing behind.
        Windows,
        // Only the cursor changes: for work that runs while Qt is in the middle of showing a
        // widget, where handling other events is not safe.
        None,
    };

    explicit BusyCursor(Catchup catchup = Catchup::Windows);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // How many guards are alive now.
    static int depth();
};
