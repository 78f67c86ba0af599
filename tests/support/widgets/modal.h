// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Driving nested modal windows and popup menus from a test: the action is queued now and runs
// inside the nested event loop as soon as a new modal window (or popup menu) is active.
// An action still waiting when its test ends fails that test, at the line that queued it: a
// window or menu that never opened cannot pass unseen, and its wait never reaches the next test.
#pragma once

#include "tests/support/core/qtprinters.h"

#include <gtest/gtest.h>
#include <QString>
#include <functional>
#include <source_location>

class QWidget;
class QMenu;

namespace modal {

// Runs action(window) once a modal window other than the one active now is shown.
void whenShown(std::function<void(QWidget* window)> action, int timeoutMs = 10000,
               std::source_location queuedAt = std::source_location::current());

// Runs action(menu) once a popup menu is open.
void whenPopup(std::function<void(QMenu* menu)> action, int timeoutMs = 10000,
               std::source_location queuedAt = std::source_location::current());

// Closes the popup by choosing the item with this text (keyboard, as a user would).
void chooseItem(QMenu* menu, const QString& text);

// Fails the running test once for each action that has not run, and drops those actions.
void failUnmet();

// How long a test may stay in a modal window or popup before it counts as stuck there.
inline constexpr int kStuckAfterMs = 30000;

// From kStuckAfterMs on, fails the running test once for each modal window or popup still open
// and closes it, as often as it takes for the test's nested event loops to return. A test whose
// dialog was never answered (its answer went to another window, say) then ends within seconds
// and tells which window held it, instead of waiting for ctest's timeout.
void closeStuckWindowsFromNowOn();
void stopClosingStuckWindows();

// Calls failUnmet as each test ends, and watches each test for windows it is stuck in; the mains
// of the widget and window tests install it.
class UnmetActions : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { closeStuckWindowsFromNowOn(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        stopClosingStuckWindows();
        failUnmet();
    }
};

}  // namespace modal
