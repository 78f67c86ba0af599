// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame-number text path of the active object dialog: what the author types into the frame
// count and frame number boxes becomes a number, is stored as the entry's text, read back as a
// frame index and turned into the strip rectangle copied onto a slot. No text may crash it or
// store something that does not read back as the number typed.
//
// Input: slot, direction and animation bytes, two bytes of strip width and one of height,
// then the frame count text and the frame number text separated by a line break.
#include "activeobject/activeobjectstate.h"
#include "fuzz/fuzzsupport.h"
#include "toolkit/core/toolkiterror.h"
#include "toolkit/widgets/tspinedit.h"

#include <QByteArray>
#include <limits>

namespace {

// Puts the text into the box as typing would: the box's validator refuses what is not a sign
// and digits, and a refused text leaves the box empty.
int typedValue(TSpinEdit& box, const QString& text) {
    box.clear();
    box.insert(text);
    return box.Value();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietQt();
    fuzzsupport::startOffscreenApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) return 0;
    const int slot = 1 + data[0] % ActiveObjectState::kSlots;
    const int direction = 1 + data[1] % ActiveObjectState::kDirections;
    const int animation = 1 + data[2] % ActiveObjectState::kAnimations;
    const int stripWidth = (data[3] | data[4] << 8) & 0xfff;
    const int stripHeight = data[5] & 7;
    const QByteArray text(reinterpret_cast<const char*>(data + 6), qsizetype(size - 6));
    const qsizetype lineBreak = text.indexOf('\n');
    const QString countText = QString::fromUtf8(text.left(lineBreak < 0 ? 0 : lineBreak));
    const QString numberText = QString::fromUtf8(lineBreak < 0 ? text : text.mid(lineBreak + 1));

    static TSpinEdit* frameCountBox = new TSpinEdit;
    static TSpinEdit* frameNumberBox = new TSpinEdit;
    const std::int32_t frameCount = typedValue(*frameCountBox, countText);
    const std::int32_t n = typedValue(*frameNumberBox, numberText);

    ActiveObjectState state;
    state.SourceStrip.SetSize(stripWidth, stripHeight);
    state.StoreFrameNumber(slot, direction, animation, n);
    FUZZ_CHECK(state.entry(slot, direction, animation) == QString::number(n));
    const std::int64_t index = state.FrameIndexOf(slot, direction, animation);
    FUZZ_CHECK(index == std::int64_t(n) - 1);

    TRect source;
    try {
        source = state.FrameRect(index, frameCount);
    } catch (const DivisionByZeroError&) {
        FUZZ_CHECK(frameCount == 0);
        return 0;
    }
    FUZZ_CHECK(frameCount != 0);
    if (!source.isEmpty()) {
        const std::int64_t width = state.FrameWidth(frameCount);
        FUZZ_CHECK(source.Left >= 0 && source.Left <= stripWidth);
        FUZZ_CHECK(source.Top == 0 && source.Bottom == stripHeight);
        FUZZ_CHECK(source.width() == width || (source.Left == stripWidth && source.width() == 1));
    }
    if (index < 0) return 0;

    // The slot shows the frame stretched over its 57 x 57 picture; what lies beyond the strip
    // reads as white.
    TBitmap slotImage;
    slotImage.SetSize(57, 57);
    slotImage.Canvas().CopyRect(Rect(0, 0, 57, 57), state.SourceStrip.Canvas(), source);
    if (!source.isEmpty() && source.Left >= stripWidth)
        FUZZ_CHECK(slotImage.Canvas().pixel(28, 28) == 0xffffffffu);
    return 0;
}
