// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The start of the studio: the main window and the windows that exist from the start.
#pragma once

class TApplication;

// Creates the main window (running its FormCreate), then, hidden, the working directory
// dialog, the timer value dialog, the comparison dialog and the map editor window.
void CreateStartupWindows(TApplication& application);
