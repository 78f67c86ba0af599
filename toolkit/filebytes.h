// Reading a whole file for the picture readers, with the reason for a failure in the author's
// words.
#pragma once

#include <QByteArray>
#include <QString>

// The file's bytes; a missing file, a folder or a file that cannot be read raises ToolkitError
// naming the file.
QByteArray readFileBytes(const QString& fileName);
