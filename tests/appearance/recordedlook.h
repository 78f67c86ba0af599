// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A window compared pixel for pixel with its recorded picture.
#pragma once

#include <QString>

class QWidget;

// The window as it stands compared with `references`/`name`.png; when the environment variable
// `recordVariable` names a folder, the picture is written there instead. A differing window is
// saved to the temporary folder as `name`.seen.png, and its first differing pixel reported.
void expectLooksAsRecorded(QWidget* window, const QString& references, const char* recordVariable,
                           const QString& name);
