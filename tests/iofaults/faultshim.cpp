// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/iofaults/faultshim.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <unistd.h>
#include <cstdlib>
#include <vector>

namespace {

// Looks the name up among the libraries loaded into the process. The result is null when the shim
// is not loaded: preloaded() tests for that, and the other callers call the pointer directly, so
// they need preloaded() to be true first.
template <typename Function>
Function shimFunction(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_DEFAULT, name));
}

void configure() {
    shimFunction<void (*)()>("pelmora_fault_configure")();
}

QString last() {
    return QString::fromLocal8Bit(shimFunction<const char* (*)()>("pelmora_fault_last")());
}

// The program's own arguments, to start it again with them.
std::vector<QByteArray> ownArguments() {
    QFile cmdline(QStringLiteral("/proc/self/cmdline"));
    cmdline.open(QIODevice::ReadOnly);
    std::vector<QByteArray> arguments;
    // The arguments in cmdline each end with a NUL, so the split leaves an empty piece after the
    // last one, which is dropped here.
    for (const QByteArray& argument : cmdline.readAll().split('\0'))
        if (!argument.isEmpty()) arguments.push_back(argument);
    return arguments;
}

// Preloads the shim before the test cases run, by starting the program again.
const bool kPreloaded = FaultShim::preloaded();

}  // namespace

// A successful execv never returns, so false means that the restart failed or had already been
// tried. The marker variable survives the exec and stops an endless chain of restarts.
bool FaultShim::preloaded() {
    if (shimFunction<void (*)()>("pelmora_fault_configure")) return true;
    if (qEnvironmentVariableIsSet("PELMORA_FAULT_REEXECUTED")) return false;  // preload refused
    ::setenv("LD_PRELOAD", PELMORA_FAULT_PRELOAD, 1);
    ::setenv("PELMORA_FAULT_REEXECUTED", "1", 1);
    std::vector<QByteArray> arguments = ownArguments();
    std::vector<char*> argv;
    // The pointers lead into the byte arrays of `arguments`, which must stay alive and unchanged
    // until execv.
    for (QByteArray& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv("/proc/self/exe", argv.data());
    return false;
}

FaultShim::FaultShim(const QString& path, const QString& ops, long nth, const QString& error)
    : mReport(QDir::tempPath() + QStringLiteral("/pelmora-faultshim-%1.log").arg(::getpid())) {
    // Every object in this process uses the same report name, so an earlier object's lines must go
    // before retried() reads the file.
    QFile::remove(mReport);
    qputenv("PELMORA_FAULT_DIR", QFile::encodeName(path));
    qputenv("PELMORA_FAULT_OPS", ops.toUtf8());
    qputenv("PELMORA_FAULT_NTH", QByteArray::number(qlonglong(nth)));
    qputenv("PELMORA_FAULT_ERRNO", error.toUtf8());
    qputenv("PELMORA_FAULT_REPORT", QFile::encodeName(mReport));
    qputenv("PELMORA_FAULT_TRACE", "1");
    configure();
}

FaultShim::~FaultShim() {
    // The folder must be unset before configure() runs, so that the shim is configured without it.
    qunsetenv("PELMORA_FAULT_DIR");
    configure();
    QFile::remove(mReport);
}

long FaultShim::seen() const {
    return shimFunction<long (*)()>("pelmora_fault_seen")();
}

bool FaultShim::failed() const {
    return shimFunction<long (*)()>("pelmora_fault_failed")() > 0;
}

QString FaultShim::kind() const {
    return last().section(QLatin1Char(' '), 0, 0);
}

bool FaultShim::clean() const {
    return last().section(QLatin1Char(' '), 2, 2) == QLatin1String("clean");
}

QString FaultShim::path() const {
    // Takes everything from the fifth field on, so a path with spaces stays whole: "/tmp/a b"
    // fills two fields and comes back as one.
    return last().section(QLatin1Char(' '), 4);
}

bool FaultShim::retried() const {
    QFile report(mReport);
    if (!report.open(QIODevice::ReadOnly)) return false;
    // An operation on an open file is tried again on that file; a name may be tried again
    // under another (a new temporary name).
    const QString failedKind = kind();
    const bool sameFile = failedKind == "write" || failedKind == "sync" || failedKind == "close" ||
                          failedKind == "read";
    // Operations before the "fault " line do not count, nor does that line itself. After a failed
    // write on a.bmp, a write on b.bmp is no retry, but after a failed open any later open is.
    bool afterFault = false;
    for (const QByteArray& line : report.readAll().split('\n')) {
        const QString text = QString::fromLocal8Bit(line);
        if (text.startsWith(QLatin1String("fault "))) {
            afterFault = true;
        } else if (afterFault && text.section(QLatin1Char(' '), 2, 2) == failedKind &&
                   (!sameFile || text.section(QLatin1Char(' '), 4) == path())) {
            return true;
        }
    }
    return false;
}
