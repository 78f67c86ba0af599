# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Orca's own customizations for the screen reader road, read from the fresh settings folder
# the test gives it (orca -u). Speech stays on, so every utterance is generated and written to
# the debug file as "SPEECH OUTPUT: '...'", but it goes to no synthesizer: the factory named
# here does not exist, and with no others to fall back on Orca does not start
# speech-dispatcher, so the test needs no sound.
import orca.debug as debug
import orca.settings as settings

settings.enableSpeech = True
settings.speechServerFactory = "pelmora_no_speech_server"
settings.speechFactoryModules = []
settings.enableBraille = False
settings.enableSound = False

# The test reads the file while Orca writes it: every line is to be there once said.
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
