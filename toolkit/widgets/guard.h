// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every event handler of the studio is entered through guard(): an error raised inside it is
// shown in the default error box and the handler stops there, while the program goes on.
// Qt does not let exceptions leave a slot, so the guard sits inside each connection.
#pragma once

#include <QString>
#include <functional>

namespace guard {

// Runs the handler; a ToolkitError or any std::exception is reported, never rethrown.
void run(const std::function<void()>& handler);

// Shows the message in the default error box: a modal QMessageBox with the application
// title, the message and one OK button.
void showError(const QString& message);

// Tests replace the box by a recorder; an empty function restores the box.
using ErrorReporter = std::function<void(const QString& message)>;
void setErrorReporter(ErrorReporter reporter);

// A functor for QObject::connect that runs obj->method(args...) through the guard:
//   connect(ui->SpeedButton1, &QAbstractButton::clicked, this, guard::handler(this,
//   &TMainform::SpeedButton1Click));
template <class Object, class... Args>
auto handler(Object* object, void (Object::*method)(Args...)) {
    return [object, method](Args... args) { run([&] { (object->*method)(args...); }); };
}

}  // namespace guard
