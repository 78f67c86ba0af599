// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The tile sheet loader: the PNG chunk walk, Qt's PNG decoder, the BMP copy "qwer.bmp" written
// next to the sheet and read back. Any input is either refused with the toolkit error naming
// the sheet, or gives a copy with the sheet's own size and pixels.
#include "fuzz/fuzzsupport.h"
#include "mapeditor/tilesheetloader.h"
#include "toolkit/core/toolkiterror.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietQt();
    fuzzsupport::lowerPictureLimit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString fileName = fuzzsupport::writeScratchFile(QStringLiteral("sheet.png"), data, size);

    LoadedTileSheet loaded;
    try {
        loaded = loadTileSheet(fileName);
    } catch (const ToolkitError& error) {
        FUZZ_CHECK(error.message().contains(fileName));
        return 0;
    }
    FUZZ_CHECK(!loaded.sheet.isNull() && !loaded.copy.isNull());
    FUZZ_CHECK(loaded.sheet.format() == QImage::Format_RGB32);
    FUZZ_CHECK(loaded.copy.format() == QImage::Format_RGB32);
    FUZZ_CHECK(fuzzsupport::samePixels(loaded.copy, loaded.sheet));
    return 0;
}
