// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What every fuzz target shares: a quiet Qt, a private scratch folder for the readers that take
// file names, and a check that stops the run with a message the log can show.
#pragma once

#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// Drops every Qt message, so the fuzzer's log shows only its own lines and real reports.
void quietQt();

// Lowers Qt's picture allocation limit, which the readers check before decoding, to 16 MB: a
// header may promise a picture of up to the real limit (128 MB) from a few bytes, and each such
// input would take seconds under the sanitizers. The refusal takes the same road either way.
void lowerPictureLimit();

// A QApplication on the offscreen platform, for targets that need widgets; made once.
void startOffscreenApplication();

// A folder of this process's own on tmpfs (or the temporary folder), made on first use and
// removed at exit.
const QString& scratchFolder();

// Writes the bytes into the scratch folder under the name and gives the full path.
QString writeScratchFile(const QString& name, const std::uint8_t* data, std::size_t size);

// Whether the two pictures have the same size, pixel format and pixels. Unlike QImage's ==, the
// colour space a PNG's gAMA, cHRM, sRGB or iCCP chunk gives a picture does not count: a BMP
// copy carries none.
bool samePixels(const QImage& a, const QImage& b);

[[noreturn]] void fail(const char* file, int line, const char* condition);

}  // namespace fuzzsupport

// A property every input must keep; a breach aborts, and libFuzzer keeps the input.
#define FUZZ_CHECK(condition) \
    ((condition) ? void(0) : ::fuzzsupport::fail(__FILE__, __LINE__, #condition))
