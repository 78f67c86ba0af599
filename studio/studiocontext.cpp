// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "studio/studiocontext.h"

namespace studio {
namespace {
// Holds one context pointer, not owned and null until setContext(), and forwards both questions to
// it at each call. A context must be cleared before it is destroyed, or the next question would
// reach a dead object.
StudioContext* current = nullptr;
}  // namespace

void setContext(StudioContext* context) {
    current = context;
}

StudioContext* context() {
    return current;
}

void clearContext(const StudioContext* context) {
    if (current == context) current = nullptr;
}

QString workingFolder() {
    return current ? current->WorkingFolder() : QString();
}

QPoint mainWindowPlace() {
    return current ? current->MainWindowPlace() : QPoint();
}

}  // namespace studio
