// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/entry.h"

#include "events/tfmcompare1.h"
#include "events/tfmtimersetup.h"
#include "mapeditor/tfmnewfon.h"
#include "shell/tfmworkdirectory.h"
#include "shell/tmainform.h"
#include "toolkit/widgets/tapplication.h"

// Creates the five startup windows with the main window first: its constructor installs the studio
// context, so the windows made after it can already ask for the working folder and the main
// window's place.
void CreateStartupWindows(TApplication& application) {
    application.CreateForm(Mainform);
    application.CreateForm(fmWorkDirectory);
    application.CreateForm(fmTimerSetup);
    application.CreateForm(fmCompare1);
    application.CreateForm(fmNewFon);
}
