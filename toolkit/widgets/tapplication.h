// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object: owns every window it creates, knows the main window (the first one
// created) and ends the program when that window closes.
#pragma once

#include "toolkit/widgets/guard.h"
#include "toolkit/widgets/tform.h"

#include <memory>
#include <vector>

class TApplication {
public:
    TApplication();
    ~TApplication();  // destroys every window still owned, newest first
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Builds a window owned by the application: construct it, store it in its application-wide
    // reference, then run its FormCreate through the guard (an error there is shown and the
    // window is still created). If construction throws, the reference is cleared and the error
    // goes on to the caller.
    template <class Form>
    Form* CreateForm(Form*& reference) {
        Form* form = nullptr;
        try {
            form = new Form();
        } catch (...) {
            reference = nullptr;
            throw;
        }
        adopt(form);
        reference = form;
        guard::run([form] { form->FormCreate(); });
        return form;
    }

    // Frees a window before the program ends (the object type chooser after use).
    void Release(TForm* form);

    TForm* MainForm() const { return mMainForm; }
    // Shows the main window and dispatches events until it is closed.
    int Run();
    QString Title() const;

private:
    void adopt(TForm* form);

    std::vector<std::unique_ptr<TForm>> mForms;
    TForm* mMainForm = nullptr;
};

// The one application object of the program; valid while it exists.
extern TApplication* Application;
