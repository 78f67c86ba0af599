// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/core/streamedsavefile.h"

#include <fcntl.h>

namespace {
constexpr qint64 kStartEvery = 1024 * 1024;
}

qint64 StreamedSaveFile::writeData(const char* data, qint64 length) {
    const qint64 written = QSaveFile::writeData(data, length);
    if (written <= 0) return written;
    mUnstarted += written;
    if (mUnstarted >= kStartEvery) {
        mUnstarted = 0;
        // Starts the write-out of what is dirty so far and returns; a failure here only means
        // commit() does the work itself.
        if (handle() >= 0) ::sync_file_range(handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    return written;
}
