// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The BMP reader every picture of the studio goes through (bitmaps, image controls, button
// glyphs, the sprite strip, the tile sheet's copy): the header and RLE checks, then Qt's
// decoder. Any input is either refused with the toolkit error, leaving the bitmap as it was,
// or read into a picture that writes and reads back unchanged.
#include "fuzz/fuzzsupport.h"
#include "toolkit/core/tbitmap.h"
#include "toolkit/core/toolkiterror.h"

#include <QBuffer>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietQt();
    fuzzsupport::lowerPictureLimit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString fileName = fuzzsupport::writeScratchFile(QStringLiteral("input.bmp"), data, size);

    TBitmap bitmap;
    bitmap.SetSize(1, 1);
    try {
        bitmap.LoadFromFile(fileName);
    } catch (const ToolkitError& error) {
        FUZZ_CHECK(!error.message().isEmpty());
        FUZZ_CHECK(error.message().contains(fileName));
        FUZZ_CHECK(bitmap.Width() == 1 && bitmap.Height() == 1);
        return 0;
    }
    FUZZ_CHECK(bitmap.Width() > 0 && bitmap.Height() > 0);
    FUZZ_CHECK(bitmap.image().format() == QImage::Format_RGB32);

    // What was read can be written and read back to the same pixels.
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    bitmap.SaveToDevice(&written);
    const QByteArray& bytes = written.data();
    const QString copyName = fuzzsupport::writeScratchFile(
        QStringLiteral("copy.bmp"), reinterpret_cast<const std::uint8_t*>(bytes.constData()),
        std::size_t(bytes.size()));
    FUZZ_CHECK(fuzzsupport::samePixels(TBitmap::readBmp(copyName), bitmap.image()));
    return 0;
}
