// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "events/eventseditorstate.h"

EventsEditorState& eventsEditorState() {
    static EventsEditorState state;
    return state;
}
