// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The fault shim (tests/support/faultshim) seen from a test program it is preloaded into: armed
// while an object lives, it fails one file operation under a folder, and tells which it failed
// and whether the program tried that operation again afterwards.
#pragma once

#include <QString>
#include <QStringList>

class FaultShim {
public:
    // Fails the `nth` operation of the kinds `ops` ("write", "read") under `path`.
    FaultShim(const QString& path, const QString& ops, long nth, const QString& error);
    ~FaultShim();
    FaultShim(const FaultShim&) = delete;
    FaultShim& operator=(const FaultShim&) = delete;

    // What the shim saw until now.
    long seen() const;
    bool failed() const;
    // The failed operation: its kind (open, write, sync, link, rename, close, read), whether the
    // data it concerned was confirmed by the disk already ("clean") and its path.
    QString kind() const;
    bool clean() const;
    QString path() const;
    // Whether an operation of the same kind came after the failed one: the program tried again.
    bool retried() const;

    // Starts the program again with the shim preloaded when it is not; true when it is.
    static bool preloaded();

private:
    QString mReport;
};
