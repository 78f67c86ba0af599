// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Silence on the terminal while a picture library decodes. libpng reports a damaged file by
// printing to the process's standard error itself, past Qt's message handler; the studio shows
// every such failure in its error box and has nothing to say on the terminal.
#pragma once

class QuietDecoding {
public:
    QuietDecoding();
    ~QuietDecoding();
    QuietDecoding(const QuietDecoding&) = delete;
    QuietDecoding& operator=(const QuietDecoding&) = delete;

private:
    int mSavedError = -1;
};
