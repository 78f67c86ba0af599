// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/core/streamedsavefile.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

namespace {

constexpr qint64 kStartEvery = 1024 * 1024;

// A file system that keeps no separate sync for this kind of file answers so; there is then
// nothing to wait for.
bool syncUnsupported(int error) {
    return error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP;
}

// 0 when the disk confirmed the data of the open file, errno otherwise.
int syncData(int handle) {
    int result;
    do {
        result = ::fdatasync(handle);
    } while (result != 0 && errno == EINTR);
    return result == 0 || syncUnsupported(errno) ? 0 : errno;
}

// The folder as the file's name gives it: the current one for a bare name.
QByteArray folderOf(const QString& fileName) {
    const QByteArray path = QFile::encodeName(fileName);
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// 0 when the disk confirmed the folder's entries, errno otherwise.
int syncFolder(const QString& fileName) {
    const int folder = ::open(folderOf(fileName).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        // A folder that may be written but not read cannot be opened to sync; the rename
        // itself succeeded.
        return errno == EACCES ? 0 : errno;
    }
    const int error = syncData(folder);
    ::close(folder);  // nothing of the folder's waits on the close once the sync has answered
    return error;
}

}  // namespace

qint64 StreamedSaveFile::writeData(const char* data, qint64 length) {
    const qint64 written = QSaveFile::writeData(data, length);
    if (written <= 0) return written;
    mUnstarted += written;
    if (mUnstarted >= kStartEvery) {
        mUnstarted = 0;
        // Starts the write-out of what is dirty so far and returns; a failure here only means
        // the sync before the rename does the work itself.
        if (handle() >= 0) ::sync_file_range(handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    return written;
}

StreamedSaveFile::Commit StreamedSaveFile::commitDurably() {
    mCommitError = handle() >= 0 ? syncData(handle()) : EBADF;
    if (mCommitError != 0) {
        cancelWriting();  // the temporary file goes with this object; the earlier one stays
        return Commit::DataNotConfirmed;
    }
    // commit() syncs again (with nothing left to write) and renames.
    if (!commit()) {
        mCommitError = errno;
        return Commit::NotPlaced;
    }
    mCommitError = syncFolder(fileName());
    return mCommitError == 0 ? Commit::Done : Commit::FolderNotConfirmed;
}
