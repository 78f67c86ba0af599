// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading picture files for the picture readers, with the reason for a failure in the author's
// words.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "toolkit/core/toolkiterror.h"

class QFile;
class QIODevice;

// The file's bytes; a missing file, a folder or a file that cannot be read raises ToolkitError
// naming the file.
QByteArray readFileBytes(const QString& fileName);

// The same, in steps, for readers that look at a header before deciding what to read: opens the
// file for reading, then reads up to `maxSize` bytes from where it stands (all, if negative).
void openPictureFile(QFile& file, const QString& fileName);
QByteArray readPictureBytes(QFile& file, qint64 maxSize = -1);

// Decodes the bytes as a picture of the given format ("bmp", "png"). A picture larger than
// Qt's allocation limit or damaged data raises ToolkitError: "Файл «name» не является рисунком
// <kind>: <reason>." A grey or RGB PNG's transparent colour is ignored: its pixels keep their
// stored colour.
QImage decodePicture(const QString& fileName, const QByteArray& bytes, const char* format);
// The same, decoding from the device where it stands (a large file need not be held twice).
QImage decodePicture(const QString& fileName, QIODevice* device, const char* format);

// Raises the "too large" error of decodePicture when a picture of this size would not fit in
// Qt's allocation limit at `bytesPerPixel`.
void checkPictureFits(const QString& fileName, const char* format, qint64 width, qint64 height,
                      int bytesPerPixel);

// The error for a file whose bytes are not a picture of the format.
ToolkitError notAPicture(const QString& fileName, const char* format, const QString& reason);
