// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/core/fileerrors.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <cerrno>
#include <climits>

namespace fileerrors {
namespace {

// Encodes the path the way the file system calls expect. Callers use constData() of the temporary
// inside the same expression, while it is still alive.
QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// 0 when the path can be reached, errno otherwise.
int statError(const QString& path, struct stat* info) {
    // stat follows symbolic links, so a link whose target is gone gives ENOENT just as a missing
    // file does.
    return ::stat(native(path).constData(), info) == 0 ? 0 : errno;
}

// Returns 0 when the access is granted, errno otherwise. access() judges by the real user id, not
// the effective one.
int accessError(const QString& path, int mode) {
    return ::access(native(path).constData(), mode) == 0 ? 0 : errno;
}

QString quoted(const QString& path) {
    return QStringLiteral("«%1»").arg(path);
}

// Cuts at the last slash: "/a/b.txt" gives "/a". A slash at position 0, as in "/b.txt", or no
// slash at all gives "/".
QString folderOf(const QString& absolute) {
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : absolute.left(slash);
}

bool isRelative(const QString& fileName) {
    return !fileName.startsWith(QLatin1Char('/'));
}

QString missingFolder(const QString& folder) {
    return QStringLiteral("папка %1 не существует").arg(quoted(folder));
}

// What stands in the way on the folders above the path: a folder that is missing, a file where
// a folder should be, a folder that may not be entered. Empty when every folder above is fine.
// `missing` tells the caller that the trouble is a missing folder.
QString problemAbove(const QString& absolute, bool* missing = nullptr) {
    const QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString above = QStringLiteral("/");
    // Each round checks the folder reached so far and only then adds the next part. For
    // "/a/b/c.txt" it looks at "/", "/a" and "/a/b"; the last part is left to the caller.
    for (const QString& part : parts) {
        struct stat info {};
        const int error = statError(above, &info);
        if (error == ENOENT) {
            if (missing) *missing = true;
            // Names the folder that should hold the file, not the first one missing: with "/a"
            // gone, "/a/b/c.txt" reports "/a/b".
            return missingFolder(folderOf(absolute));
        }
        if (error == 0 && !S_ISDIR(info.st_mode))
            return QStringLiteral("%1 — это файл, а не папка").arg(quoted(above));
        // stat on a folder needs search rights only on those above it, so the folder's own right
        // to be entered is asked separately.
        if (error == EACCES || (error == 0 && accessError(above, X_OK) == EACCES))
            return QStringLiteral("нет прав на вход в папку %1").arg(quoted(above));
        above = QDir::cleanPath(above + QLatin1Char('/') + part);
    }
    // Other stat errors, such as ELOOP, also end here as empty; callers then explain their own
    // errno through codeReason.
    return {};
}

// A used-up quota and the file size limit count as a full disk too.
bool isDiskFull(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

// The reason behind an errno that the checks above did not explain.
QString codeReason(int error) {
    switch (error) {
        // Reached when the caller had no errno and no check found a cause.
        case 0:
            return QStringLiteral("причина неизвестна");
        case EACCES:
        case EPERM:
            return QStringLiteral("нет прав на доступ к файлу");
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return diskFullReason();
        case EROFS:
            return QStringLiteral("диск доступен только для чтения");
        case EIO:
            return QStringLiteral("ошибка ввода-вывода на диске");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("открыто слишком много файлов");
        case ENAMETOOLONG:
            return QStringLiteral("слишком длинное имя файла");
        case ELOOP:
            return QStringLiteral("в пути слишком много символических ссылок");
        case ENOMEM:
            return QStringLiteral("не хватило памяти");
        case EBUSY:
        case ETXTBSY:
            return QStringLiteral("файл занят другой программой");
        default:
            return QStringLiteral("системная ошибка № %1").arg(error);
    }
}

// f_bavail counts the blocks open to ordinary users, so space reserved for root does not count as
// room. File systems that report no blocks at all are left out, and a failed statvfs does not
// count as full.
bool diskHasNoRoom(const QString& folder) {
    struct statvfs info {};
    return ::statvfs(native(folder).constData(), &info) == 0 && info.f_blocks > 0 &&
           info.f_bavail == 0;
}

}  // namespace

QString diskFullReason() {
    return QStringLiteral("на диске не хватило места");
}

QString removedCurrentFolder() {
    char buffer[PATH_MAX];
    // errno is looked at only after getcwd has failed. Any failure other than ENOENT does not show
    // that the folder was removed, so the result is empty.
    if (::getcwd(buffer, sizeof buffer) || errno != ENOENT) return {};
    // The kernel still knows the removed folder by its last name, marked " (deleted)".
    const ssize_t size = ::readlink("/proc/self/cwd", buffer, sizeof buffer - 1);
    // Without a readable link the removal goes unreported, and callers carry on as if the folder
    // existed.
    if (size <= 0) return {};
    // readlink writes no terminating zero, so the length has to come from its result.
    QString path = QFile::decodeName(QByteArray(buffer, size));
    const QString mark = QStringLiteral(" (deleted)");
    if (path.endsWith(mark)) path.chop(mark.size());
    return path;
}

QString absolutePath(const QString& fileName) {
    if (!isRelative(fileName)) return QDir::cleanPath(fileName);
    QString base = QDir::currentPath();
    // Qt gives an empty path once the current folder is gone. With the remembered name "/w",
    // "a.txt" still becomes "/w/a.txt", and messages can name the folder.
    if (base.isEmpty()) base = removedCurrentFolder();
    return QDir::cleanPath(base + QLatin1Char('/') + fileName);
}

QString readReason(const QString& fileName, int error) {
    if (fileName.isEmpty()) return QStringLiteral("имя файла не задано");
    const QString path = absolutePath(fileName);
    const QString notFound = QStringLiteral("файл не найден");
    // Asked before any stat: another folder may since have been made under the same path, and
    // looking there would describe the wrong place.
    if (isRelative(fileName) && !removedCurrentFolder().isEmpty())
        return QStringLiteral("%1 (%2)").arg(notFound, missingFolder(folderOf(path)));
    struct stat info {};
    const int statFailure = statError(path, &info);
    if (statFailure != 0) {
        bool missing = false;
        const QString above = problemAbove(path, &missing);
        // A missing folder is told as a detail of "not found"; a file in the way or a closed
        // folder is a reason by itself.
        if (missing) return QStringLiteral("%1 (%2)").arg(notFound, above);
        if (!above.isEmpty()) return above;
        // The folders above are fine here, so ENOENT concerns the last name itself.
        return statFailure == ENOENT ? notFound : codeReason(statFailure);
    }
    if (S_ISDIR(info.st_mode)) return QStringLiteral("это папка, а не файл");
    if (accessError(path, R_OK) == EACCES) return QStringLiteral("нет прав на чтение файла");
    if (error == 0) {
        // Without a code from the caller, the open is tried again just to get its errno.
        // O_NONBLOCK keeps a named pipe with no writer from hanging the call. If the open now
        // succeeds, error stays 0 and the cause is given as unknown.
        const int file = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (file < 0)
            error = errno;
        else
            ::close(file);
    }
    return codeReason(error);
}

namespace {

// What in the folder keeps the file from being created or replaced; empty when nothing does.
QString placeReason(const QString& fileName) {
    const QString path = absolutePath(fileName);
    const QString folder = folderOf(path);
    if (isRelative(fileName) && !removedCurrentFolder().isEmpty()) return missingFolder(folder);
    const QString above = problemAbove(path);
    if (!above.isEmpty()) return above;

    struct stat info {};
    // A failed stat is no obstacle here, since a file about to be created need not exist.
    const bool exists = statError(path, &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        return QStringLiteral("на месте файла уже есть папка с тем же именем");
    // Creating or replacing an entry needs both write and search rights on the folder, whatever
    // the rights of the file.
    const int folderAccess = accessError(folder, W_OK | X_OK);
    if (folderAccess == EROFS)
        return QStringLiteral("папка %1 на диске, доступном только для чтения").arg(quoted(folder));
    if (folderAccess == EACCES)
        return QStringLiteral("нет прав на запись в папку %1").arg(quoted(folder));
    // Comes after the folder checks, so a folder that refuses writing is named before the file's
    // own protection.
    if (exists && accessError(path, W_OK) == EACCES)
        return QStringLiteral("файл защищён от записи");
    return {};
}

}  // namespace

QString writeReason(const QString& fileName, int error) {
    // An empty name would otherwise resolve to the current folder and be reported as a folder in
    // the way.
    if (fileName.isEmpty()) return QStringLiteral("имя файла не задано");
    // What the folder shows outranks the code passed in: a removed folder is reported even when
    // error is ENOSPC.
    const QString place = placeReason(fileName);
    if (!place.isEmpty()) return place;
    // The code may be 0, so free space is asked for as well. The folder is queried because the
    // file itself may not exist.
    if (isDiskFull(error) || diskHasNoRoom(folderOf(absolutePath(fileName))))
        return diskFullReason();
    return codeReason(error);
}

QString shortWriteReason(const QString& fileName, int error) {
    const QString place = placeReason(fileName);
    if (!place.isEmpty()) return place;
    // A write cut short with no other cause is the disk (or the file size limit) running out.
    if (error == EIO || error == EROFS) return codeReason(error);
    // Also the answer for error 0 and for codes not singled out above, unlike writeReason, which
    // would give the reason for the code.
    return diskFullReason();
}

QString unconfirmedReason(int error) {
    return QStringLiteral("диск не подтвердил запись (%1)").arg(codeReason(error));
}

QString unconfirmedFolderMessage(const QString& shownName, const QString& fileName, int error) {
    // The three texts go in with one arg call, so a file name that itself contains "%2" is not
    // filled in again.
    return QStringLiteral(
               "Файл %1 записан, но диск не подтвердил запись папки %2 (%3): при "
               "внезапном отключении питания новый файл может быть потерян.")
        .arg(quoted(shownName), quoted(folderOf(absolutePath(fileName))), codeReason(error));
}

QString enterReason(const QString& folderName, int error) {
    if (folderName.isEmpty()) return QStringLiteral("имя папки не задано");
    const QString path = absolutePath(folderName);
    struct stat info {};
    const int statFailure = statError(path, &info);
    if (statFailure != 0) {
        // The missing flag is not needed here: a missing parent is already a full answer when the
        // subject is a folder.
        const QString above = problemAbove(path);
        if (!above.isEmpty()) return above;
        return statFailure == ENOENT ? QStringLiteral("папка не существует")
                                     : codeReason(statFailure);
    }
    if (!S_ISDIR(info.st_mode)) return QStringLiteral("это файл, а не папка");
    // Entering needs only the search right, so a folder that can be entered but not listed passes
    // this check.
    if (accessError(path, X_OK) == EACCES) return QStringLiteral("нет прав на вход в папку");
    return codeReason(error);
}

}  // namespace fileerrors
