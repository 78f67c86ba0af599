/*
 * Reads a whole file into memory, or throws a ToolkitError that names the file and says why it
 * could not be opened.
 */
#include "toolkit/filebytes.h"

#include "toolkit/toolkiterror.h"

#include <QFile>
#include <QFileInfo>

QByteArray readFileBytes(const QString& fileName) {
    const QFileInfo info(fileName);
    QString reason;
    if (!info.exists())
        reason = QStringLiteral("файл не найден");
    else if (info.isDir())
        reason = QStringLiteral("это папка");
    QFile file(fileName);
    // An empty reason means no obstacle so far, so opening is tried only then.
    if (reason.isEmpty() && !file.open(QIODevice::ReadOnly)) reason = QStringLiteral("нет доступа");
    if (!reason.isEmpty())
        throw ToolkitError(QStringLiteral("Не удаётся открыть файл «%1»: %2.").arg(fileName, reason));
    return file.readAll();
}
