// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own texts (the file dialog, message box buttons, the context menus of edit boxes) in
// Russian, like the rest of the studio, whatever the session's locale.
#pragma once

// Loads Qt's Russian translation into the running application; true when it was found.
bool installRussianQtTranslation();
