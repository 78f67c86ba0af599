// Reading picture files for the picture readers, with the reason for a failure in the author's
// words.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "toolkit/toolkiterror.h"

// The file's bytes; a missing file, a folder or a file that cannot be read raises ToolkitError
// naming the file.
QByteArray readFileBytes(const QString& fileName);

// Decodes the bytes as a picture of the given format ("bmp", "png"). A picture larger than
// Qt's allocation limit or damaged data raises ToolkitError: "Файл «name» не является рисунком
// <kind>: <reason>."
QImage decodePicture(const QString& fileName, const QByteArray& bytes, const char* format);

// The error for a file whose bytes are not a picture of the format.
ToolkitError notAPicture(const QString& fileName, const char* format, const QString& reason);
