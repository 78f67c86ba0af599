// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The studio around an editor under test, with the working folder and the main window's place
// the test gives it. It stands in for whatever context was installed and puts that one back.
#pragma once

#include "studio/studiocontext.h"

#include <utility>

class FixedStudioContext : public StudioContext {
public:
    explicit FixedStudioContext(QString folder = {}, QPoint place = {})
        : folder(std::move(folder)), place(place), mPrevious(studio::context()) {
        studio::setContext(this);
    }
    ~FixedStudioContext() override {
        if (studio::context() == this) studio::setContext(mPrevious);
    }
    FixedStudioContext(const FixedStudioContext&) = delete;
    FixedStudioContext& operator=(const FixedStudioContext&) = delete;

    QString WorkingFolder() const override { return folder; }
    QPoint MainWindowPlace() const override { return place; }

    QString folder;
    QPoint place;

private:
    StudioContext* mPrevious;
};
