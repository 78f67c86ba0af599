#include "events/eventseditorstate.h"

EventsEditorState& eventsEditorState() {
    static EventsEditorState state;
    return state;
}
