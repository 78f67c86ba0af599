// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A QSaveFile that hands its data to the disk while more is still being written, so the flush
// that commit() waits for before it renames has little left to do. Large pictures (a sheet's
// copy of tens of megabytes) are written whole or not at all at nearly the cost of a plain
// write.
#pragma once

#include <QSaveFile>

class StreamedSaveFile : public QSaveFile {
public:
    using QSaveFile::QSaveFile;

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    qint64 mUnstarted = 0;  // bytes written since the disk was last asked to start
};
