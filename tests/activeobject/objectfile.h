// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The object description file as the tests expect it, written out by hand.
#pragma once

#include <QByteArray>
#include <QString>
#include <map>

// The bytes of a file, or "<missing>" when it cannot be read.
QByteArray readFile(const QString& path);

// Path, "active", then 96 entries of "0" except the numbered lines given; CR LF after each.
QByteArray expectedFile(const QByteArray& path, const std::map<int, QByteArray>& changedLines);
