// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mapeditor/mapeditorstate.h"

#include <memory>

namespace {

// Keeps the one state behind a static pointer that is filled on first request; a reset destroys
// the old object, so references must not be held across it.
std::unique_ptr<MapEditorState>& instance() {
    static std::unique_ptr<MapEditorState> state;
    return state;
}

}  // namespace

MapEditorState& mapEditorState() {
    auto& state = instance();
    if (!state) state = std::make_unique<MapEditorState>();
    return *state;
}

void resetMapEditorState() {
    instance() = std::make_unique<MapEditorState>();
}
