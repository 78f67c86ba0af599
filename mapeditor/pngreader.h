// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a tile sheet from a PNG file, refusing anything that is not a whole PNG picture.
#pragma once

#include <QImage>
#include <QString>

// Decodes the PNG file; a missing, empty, truncated or damaged file, another format, or a
// picture too large to hold raises ToolkitError naming the file and the reason.
QImage readPng(const QString& fileName);
