// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fuzz/fuzzsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace fuzzsupport {

namespace {
// Gives the fuzz targets their process setup, scratch files and failure exit. The setup functions
// run before the first input; a target then passes its bytes to writeScratchFile(), which makes
// the folder on first use and returns a path a reader can open. A broken property or a failed
// scratch write aborts the process, so libFuzzer reports it.
void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}
}  // namespace

void quietQt() {
    qInstallMessageHandler(dropMessage);
}

void lowerPictureLimit() {
    QImageReader::setAllocationLimit(16);
}

void startOffscreenApplication() {
    if (QApplication::instance()) return;
    // Must be set before the QApplication is constructed, because the platform is chosen there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps referring to argc and argv, so they are static to outlive this call.
    static int argc = 1;
    static char name[] = "pelmora-fuzz";
    static char* argv[] = {name, nullptr};
    // Kept for the whole run: libFuzzer ends the process without unwinding main.
    new QApplication(argc, argv);
}

const QString& scratchFolder() {
    static const std::unique_ptr<QTemporaryDir> folder = [] {
        // Memory-backed where there is one: every input is written and read back.
        for (const QString& base : {QStringLiteral("/dev/shm"), QDir::tempPath()}) {
            auto made =
                std::make_unique<QTemporaryDir>(base + QStringLiteral("/pelmora-fuzz-XXXXXX"));
            if (made->isValid()) return made;
        }
        std::fprintf(stderr, "cannot make a scratch folder\n");
        std::abort();
    }();
    static const QString path = folder->path();
    return path;
}

QString writeScratchFile(const QString& name, const std::uint8_t* data, std::size_t size) {
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QFile file(path);
    // Truncating keeps the tail of a longer earlier input out of a reused name.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

bool samePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return false;
    if (a.format() == QImage::Format_RGB32) {
        // The unused top byte of a pixel is not always 0xff after a conversion.
        for (int y = 0; y < a.height(); ++y) {
            const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            // XOR leaves the differing bits: 0xff102030 against 0x00102030 gives 0xff000000, which
            // the mask clears, so the pixels count as equal.
            for (int x = 0; x < a.width(); ++x)
                if ((rowA[x] ^ rowB[x]) & 0xffffff) return false;
        }
        return true;
    }
    // Scan lines are padded to four bytes and the padding may differ, so it is left out: at 8
    // bits, width 5 compares 5 of 8 bytes.
    const qsizetype rowBytes = qsizetype(a.width()) * a.depth() / 8;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(rowBytes)) != 0)
            return false;
    return true;
}

void fail(const char* file, int line, const char* condition) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, condition);
    std::abort();
}

}  // namespace fuzzsupport
