// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/core/quietdecoding.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#define PELMORA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELMORA_SANITIZED 1
#endif
#endif

QuietDecoding::QuietDecoding() {
#ifndef PELMORA_SANITIZED  // a sanitizer's report must reach the terminal
    // Flushed before the switch, so text buffered earlier still reaches the terminal.
    std::fflush(stderr);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    mSavedError = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    // Switched only when a copy exists to restore from; otherwise standard error stays as it was.
    if (mSavedError >= 0) ::dup2(nowhere, STDERR_FILENO);
    ::close(nowhere);
#endif
}

QuietDecoding::~QuietDecoding() {
    if (mSavedError < 0) return;
    // Text buffered during decoding must drain into /dev/null before the saved descriptor returns,
    // or it would appear afterwards.
    std::fflush(stderr);
    ::dup2(mSavedError, STDERR_FILENO);
    ::close(mSavedError);
}
