// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A QSaveFile that hands its data to the disk while more is still being written, so the sync
// before the rename has little left to do, and that counts a save as done only once the disk
// has confirmed it. Large pictures (a sheet's copy of tens of megabytes) are written whole or
// not at all at nearly the cost of a plain write.
#pragma once

#include <QSaveFile>

class StreamedSaveFile : public QSaveFile {
public:
    using QSaveFile::QSaveFile;

    // How far commitDurably() got.
    enum class Commit {
        Done,                // in place, and the disk confirmed the data and the new name
        DataNotConfirmed,    // the disk did not confirm the data: the earlier file is kept
        NotPlaced,           // the file could not take the earlier one's place, which is kept
        FolderNotConfirmed,  // in place, but the disk did not confirm the folder's new entry
    };

    // Replaces commit() for a file whose every write and flush() succeeded. QSaveFile's commit
    // syncs the data but goes on to the rename when the sync fails, so a disk that reported an
    // error would have the earlier file replaced by data it may never have stored. Here the
    // data is synced first and the save given up (the temporary file removed) when the disk
    // does not confirm it; after the rename the folder is synced, so that the new name, not
    // the earlier file or none, is what a power cut leaves.
    Commit commitDurably();
    // errno of the step that failed.
    int commitError() const { return mCommitError; }

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    qint64 mUnstarted = 0;  // bytes written since the disk was last asked to start
    int mCommitError = 0;
};
