// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/guard.h"

#include "toolkit/core/toolkiterror.h"
#include "toolkit/widgets/tapplication.h"

#include <QApplication>
#include <QMessageBox>

namespace guard {

namespace {
// Runs handlers inside a try block and turns the exceptions it catches into a message for
// showError. That goes to the reporter, a single process-wide function, or to a modal box when
// none is set.
ErrorReporter& reporter() {
    static ErrorReporter instance;
    return instance;
}
}  // namespace

void setErrorReporter(ErrorReporter newReporter) {
    reporter() = std::move(newReporter);
}

void showError(const QString& message) {
    if (reporter()) {
        reporter()(message);
        return;
    }
    // Application is null before a TApplication is built and after it is destroyed, hence the
    // fixed title.
    const QString title = Application ? Application->Title() : QStringLiteral("Pelmora");
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void run(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ToolkitError& error) {
        showError(error.message());
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception, so its clause must stand before the general one to
        // be reached.
        showError(QStringLiteral("Недостаточно памяти."));
    } catch (const std::exception&) {
        // The library's own words are English and about its insides, not the author's work.
        showError(QStringLiteral("Внутренняя ошибка студии: действие прервано."));
    }
}

}  // namespace guard
