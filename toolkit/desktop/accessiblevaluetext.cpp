// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/desktop/accessiblevaluetext.h"

#include <algorithm>

void AccessibleValueText::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = selectionIndex == 0 ? characterCount() : 0;
}

// Empty words count as no selection, not as an empty one.
int AccessibleValueText::selectionCount() const {
    return valueText().isEmpty() ? 0 : 1;
}

QString AccessibleValueText::text(int startOffset, int endOffset) const {
    const QString words = valueText();
    // A negative or too large end means the end of the words. Fixing it first keeps the clamp's
    // bounds in order: with five characters, (2, -1) gives the last three and (7, 3) gives
    // nothing.
    if (endOffset < 0 || endOffset > words.size()) endOffset = int(words.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return words.mid(startOffset, endOffset - startOffset);
}

QString AccessibleValueText::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}
