// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/tapplication.h"

#include <QApplication>
#include <algorithm>

// Holds the program's forms and runs the Qt event loop. The first form given to adopt becomes the
// main one: Run shows it, and its closed signal quits the application. This global points to the
// latest TApplication built, until that one is destroyed.
TApplication* Application = nullptr;

TApplication::TApplication() {
    Application = this;
    // Hidden windows never keep the program alive; only the main window does.
    QApplication::setQuitOnLastWindowClosed(false);
}

// Forms go newest first, while Application is still set for code their destruction may run.
TApplication::~TApplication() {
    while (!mForms.empty()) mForms.pop_back();
    if (Application == this) Application = nullptr;
}

void TApplication::adopt(TForm* form) {
    mForms.emplace_back(form);
    if (!mMainForm) {
        mMainForm = form;
        QObject::connect(form, &TForm::closed, qApp, &QCoreApplication::quit);
    }
}

void TApplication::Release(TForm* form) {
    auto owned = std::find_if(mForms.begin(), mForms.end(),
                              [form](const auto& entry) { return entry.get() == form; });
    // A form that was not adopted is left alone.
    if (owned != mForms.end()) mForms.erase(owned);
}

int TApplication::Run() {
    if (mMainForm) mMainForm->show();
    return QApplication::exec();
}

QString TApplication::Title() const {
    return QStringLiteral("Pelmora");
}
