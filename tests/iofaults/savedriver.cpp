// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The studio's two large writes without its windows, for a test that kills the process in the
// middle of them (killmidsave_test.py):
//
//   savedriver export <width> <height> <seed>   writes "1234567890.bmp" into the current folder
//                                               as "сгенерировать код" does, of a picture made
//                                               from the seed
//   savedriver sheet <png>                      loads the tile sheet as "загрузить" does,
//                                               writing "qwer.bmp" beside it
//
// It prints "start" when the write (the load) begins and "done" when it has ended. Exit status 0
// when the file was written, 1 with the error box's text on stderr otherwise.
#include "mapeditor/tilesheetloader.h"
#include "toolkit/core/tbitmap.h"
#include "toolkit/core/toolkiterror.h"

#include <QCoreApplication>
#include <QImage>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

QImage picture(int width, int height, unsigned seed) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) row[x] = qRgb(x * seed, y + seed, (x ^ y) * (seed | 1));
    }
    return image;
}

void started() {
    std::printf("start\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    try {
        if (argc == 5 && std::strcmp(argv[1], "export") == 0) {
            TBitmap render;
            render.assign(
                picture(std::stoi(argv[2]), std::stoi(argv[3]), unsigned(std::stoul(argv[4]))));
            started();
            render.SaveToFile(QStringLiteral("1234567890.bmp"));
        } else if (argc == 3 && std::strcmp(argv[1], "sheet") == 0) {
            started();
            loadTileSheet(QString::fromLocal8Bit(argv[2]));
        } else {
            std::fprintf(stderr,
                         "usage: savedriver export <width> <height> <seed> | sheet <png>\n");
            return 2;
        }
    } catch (const ToolkitError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    std::printf("done\n");
    return 0;
}
