// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Errors in handlers and creation handlers reach the author in the error box; the program and
// the windows go on.
#include "tests/support/widgets/errorrecorder.h"
#include "toolkit/core/toolkiterror.h"
#include "toolkit/widgets/guard.h"
#include "toolkit/widgets/tapplication.h"

#include <gtest/gtest.h>
#include <QTimer>
#include <stdexcept>

namespace {

// Counts its FormCreate call before raising, so a test can tell a handler that ran once and failed
// from one that was skipped or run again.
class FailingCreate : public TForm {
public:
    int stepsDone = 0;
    void FormCreate() override {
        ++stepsDone;
        throw ToolkitError("Не удаётся открыть файл «x.bmp»: файл не найден.");
    }
};
FailingCreate* failingCreate = nullptr;

// Raises in the constructor, before any object exists to hand back; FailingCreate raises when its
// object is already complete.
class FailingConstruction : public TForm {
public:
    FailingConstruction() { throw ToolkitError("broken"); }
};
FailingConstruction* failingConstruction = nullptr;

TEST(Guard, ALibraryErrorReachesTheAuthorInRussian) {
    ErrorRecorder errors;
    // This is not a ToolkitError, so its English library text must not appear in the message the
    // next line expects.
    guard::run([] { throw std::out_of_range("vector::_M_range_check: __n >= this->size()"); });
    EXPECT_EQ(errors.messages(), QStringList{"Внутренняя ошибка студии: действие прервано."});
}

TEST(Guard, HandlerStopsWhereItRaised) {
    ErrorRecorder errors;
    int reached = 0;
    guard::run([&] {
        reached = 1;
        throw DivisionByZeroError();
        // A final value of 2 would mean that execution went on past the throw.
        reached = 2;
    });
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(errors.messages(), QStringList{"Деление на ноль"});
}

TEST(Application, FailingFormCreateStillCreatesTheWindow) {
    ErrorRecorder errors;
    TApplication app;
    FailingCreate* form = app.CreateForm(failingCreate);
    EXPECT_EQ(form, failingCreate);
    EXPECT_EQ(form->stepsDone, 1);
    EXPECT_EQ(errors.messages().size(), 1);
    EXPECT_EQ(app.MainForm(), form);
}

TEST(Application, FailingConstructionClearsTheReference) {
    TApplication app;
    // The reference already starts as null, so a non-null marker is needed to prove that
    // CreateForm cleared it. The marker is never dereferenced here.
    failingConstruction = reinterpret_cast<FailingConstruction*>(0x1);
    EXPECT_THROW(app.CreateForm(failingConstruction), ToolkitError);
    EXPECT_EQ(failingConstruction, nullptr);
}

TEST(Application, ClosingTheMainWindowEndsTheRunWhileOthersExist) {
    // Both forms below raise in FormCreate, so errors are reported during set-up as well.
    ErrorRecorder errors;
    TApplication app;
    TForm* main = app.CreateForm(failingCreate);
    FailingCreate* second = nullptr;
    app.CreateForm(second);
    // This window stays open, so the run can end only because the main one closed.
    second->show();
    // Queued before Run, which blocks until the loop ends. With main as context, the timer is
    // dropped if that form is destroyed first.
    QTimer::singleShot(50, main, [main] { main->close(); });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(main->isVisible());
}

}  // namespace
