// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A failing disk for the tests, preloaded (LD_PRELOAD) into the studio or a test program: it
// fails file operations on the paths under one folder, one chosen operation or at random, with
// a chosen errno, and tells which it failed. Set through the environment:
//
//   PELMORA_FAULT_DIR          the folder (or one file) whose operations count; unset: none
//   PELMORA_FAULT_SPARE        a folder under it whose operations do not
//   PELMORA_FAULT_OPS          which operations count: "write" (the default: open for writing,
//                              write, pwrite, writev, fsync, fdatasync, linkat, rename, close of
//                              a file opened for writing or a synced folder), "read" (open for
//                              reading, read, pread, readv), "all", or a list of kinds of
//                              operation: open, write, sync, link, rename, close, read
//   PELMORA_FAULT_NTH          fail the Nth counted operation (from 1), and only it
//   PELMORA_FAULT_PROBABILITY  or fail each with this probability (0 to 1), with
//   PELMORA_FAULT_SEED         the seed of the random choice
//   PELMORA_FAULT_ERRNO        the error: EIO, ENOSPC, EDQUOT, EROFS, ... or a number; a comma
//                              list is drawn from at random (EIO when unset)
//   PELMORA_FAULT_REPORT       a file to which a line is appended for each failed operation:
//                              "fault <n> <kind> <errno> <dirty|clean> <thread> <path>", and
//                              with PELMORA_FAULT_TRACE=1 "op <n> <kind> <thread> <path>" for
//                              every one; <thread> is "main" for the program's main thread,
//                              "other" for the rest (Qt's file dialog looks at files in one)
//
// "dirty" marks a sync or close of a file with data the disk had not confirmed yet; "clean" one
// whose every byte a sync already confirmed, or a read at the end of the file, where nothing
// was left to read. A program linked with the shim in front may call
// pelmora_fault_configure() to read the environment again and start counting from 0.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#define MAX_FDS 65536

enum kind {
    K_OPEN = 1,
    K_WRITE = 2,
    K_SYNC = 4,
    K_LINK = 8,
    K_RENAME = 16,
    K_CLOSE = 32,
    K_READ = 64
};
static const char* const kind_names[] = {"open",   "write", "sync", "link",
                                         "rename", "close", "read"};

enum fd_flags {
    FD_TRACKED = 1,
    FD_WRITABLE = 2,
    FD_DIRTY = 4,
    FD_READ_ONLY = 8,
    FD_FOLDER = 16,
    FD_SYNCED = 32
};

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static int configured;
static char folder[PATH_MAX];
static size_t folder_length;
static char spared[PATH_MAX];
static size_t spared_length;
static unsigned kinds;
static long nth;
static double probability;
static unsigned long long random_state;
static int errors[16];
static int error_count;
static char report[PATH_MAX];
static int trace;
static long seen;
static long failed;
static char last_fault[PATH_MAX + 64];
static unsigned char fds[MAX_FDS];

#define REAL(name)                        \
    static __typeof__(name)* real_##name; \
    if (!real_##name) real_##name = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

static int errno_by_name(const char* name) {
    static const struct {
        const char* name;
        int value;
    } known[] = {{"EIO", EIO},       {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}, {"EROFS", EROFS},
                 {"EACCES", EACCES}, {"EPERM", EPERM},   {"EFBIG", EFBIG},   {"ENOMEM", ENOMEM},
                 {"EMFILE", EMFILE}, {"EBUSY", EBUSY},   {"EINTR", EINTR},   {"EAGAIN", EAGAIN}};
    for (size_t i = 0; i < sizeof known / sizeof known[0]; ++i)
        if (strcmp(name, known[i].name) == 0) return known[i].value;
    return atoi(name);
}

static const char* errno_name(int value) {
    switch (value) {
        case EIO:
            return "EIO";
        case ENOSPC:
            return "ENOSPC";
        case EDQUOT:
            return "EDQUOT";
        case EROFS:
            return "EROFS";
        case EACCES:
            return "EACCES";
        case EPERM:
            return "EPERM";
        default:
            return "errno";
    }
}

static void clean_path(char* path) {
    size_t length = strlen(path);
    while (length > 1 && path[length - 1] == '/') path[--length] = '\0';
    while (length > 2 && strcmp(path + length - 2, "/.") == 0) {
        length -= 2;
        path[length] = '\0';
    }
}

static void configure_locked(void) {
    configured = 1;
    seen = failed = 0;
    last_fault[0] = '\0';
    memset(fds, 0, sizeof fds);
    const char* dir = getenv("PELMORA_FAULT_DIR");
    folder[0] = '\0';
    if (dir && *dir && strlen(dir) < sizeof folder) {
        if (!realpath(dir, folder)) snprintf(folder, sizeof folder, "%s", dir);
        clean_path(folder);
    }
    folder_length = strlen(folder);
    const char* spare = getenv("PELMORA_FAULT_SPARE");
    spared[0] = '\0';
    if (spare && *spare && strlen(spare) < sizeof spared) {
        if (!realpath(spare, spared)) snprintf(spared, sizeof spared, "%s", spare);
        clean_path(spared);
    }
    spared_length = strlen(spared);
    const char* ops = getenv("PELMORA_FAULT_OPS");
    if (!ops || !*ops) ops = "write";
    kinds = 0;
    char list[256];
    snprintf(list, sizeof list, "%s", ops);
    for (char *save = NULL, *word = strtok_r(list, ",", &save); word;
         word = strtok_r(NULL, ",", &save)) {
        if (strcmp(word, "write") == 0)
            kinds |= K_OPEN | K_WRITE | K_SYNC | K_LINK | K_RENAME | K_CLOSE;
        else if (strcmp(word, "read") == 0)
            kinds |= K_READ;
        else if (strcmp(word, "all") == 0)
            kinds |= 127;
        for (int i = 0; i < 7; ++i)
            if (strcmp(word, kind_names[i]) == 0) kinds |= 1u << i;
    }
    const char* n = getenv("PELMORA_FAULT_NTH");
    nth = n ? atol(n) : 0;
    const char* p = getenv("PELMORA_FAULT_PROBABILITY");
    probability = p ? atof(p) : 0.0;
    const char* seed = getenv("PELMORA_FAULT_SEED");
    random_state = (seed ? strtoull(seed, NULL, 10) : 1) * 0x9E3779B97F4A7C15ull + 1;
    error_count = 0;
    const char* e = getenv("PELMORA_FAULT_ERRNO");
    snprintf(list, sizeof list, "%s", e && *e ? e : "EIO");
    for (char *save = NULL, *word = strtok_r(list, ",", &save); word && error_count < 16;
         word = strtok_r(NULL, ",", &save))
        errors[error_count++] = errno_by_name(word);
    const char* r = getenv("PELMORA_FAULT_REPORT");
    snprintf(report, sizeof report, "%s", r ? r : "");
    const char* t = getenv("PELMORA_FAULT_TRACE");
    trace = t && strcmp(t, "1") == 0;
}

__attribute__((visibility("default"))) void pelmora_fault_configure(void) {
    pthread_mutex_lock(&lock);
    configure_locked();
    pthread_mutex_unlock(&lock);
}

// How many operations counted since the last configuration, and how many of them failed.
__attribute__((visibility("default"))) long pelmora_fault_seen(void) {
    return seen;
}
__attribute__((visibility("default"))) long pelmora_fault_failed(void) {
    return failed;
}
// "<kind> <errno> <dirty|clean> <thread> <path>" of the last failed operation, empty when none.
__attribute__((visibility("default"))) const char* pelmora_fault_last(void) {
    return last_fault;
}

static unsigned long long next_random(void) {
    random_state ^= random_state << 13;
    random_state ^= random_state >> 7;
    random_state ^= random_state << 17;
    return random_state;
}

// The absolute form of a path given relative to a folder descriptor (AT_FDCWD: the current
// folder); empty when it cannot be told.
static void absolute(int dirfd, const char* path, char* out, size_t size) {
    out[0] = '\0';
    if (!path) return;
    if (path[0] == '/') {
        snprintf(out, size, "%s", path);
    } else {
        char base[PATH_MAX];
        if (dirfd == AT_FDCWD) {
            if (!getcwd(base, sizeof base)) return;
        } else {
            char link[64];
            snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
            const ssize_t length = readlink(link, base, sizeof base - 1);
            if (length <= 0) return;
            base[length] = '\0';
        }
        const char* rest = path;
        while (rest[0] == '.' && rest[1] == '/') rest += 2;
        if (strcmp(rest, ".") == 0 || rest[0] == '\0')
            snprintf(out, size, "%s", base);
        else if (strlen(base) + 1 + strlen(rest) < size)
            memcpy(out, base, strlen(base)), out[strlen(base)] = '/',
                                             memcpy(out + strlen(base) + 1, rest, strlen(rest) + 1);
    }
    clean_path(out);
}

static int under(const char* path, const char* top, size_t length) {
    return length > 0 && strncmp(path, top, length) == 0 &&
           (path[length] == '\0' || path[length] == '/');
}

static int under_folder(const char* path) {
    if (folder_length == 0 || !path[0]) return 0;
    return under(path, folder, folder_length) && !under(path, spared, spared_length);
}

static void append_report(const char* line) {
    if (!report[0]) return;
    REAL(open);
    REAL(write);
    REAL(close);
    const int saved = errno;
    const int out = real_open(report, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (out >= 0) {
        ssize_t ignored = real_write(out, line, strlen(line));
        (void)ignored;
        real_close(out);
    }
    errno = saved;
}

static void fd_path(int fd, char* out, size_t size) {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, out, size - 1);
    out[length > 0 ? length : 0] = '\0';
}

// Counts an operation of the kind on the path (or the descriptor) and decides whether it
// fails: returns the errno to fail it with, 0 to let it pass.
static int decide_read(enum kind kind, const char* path, int fd, int at_end);

static int decide(enum kind kind, const char* path, int fd) {
    return decide_read(kind, path, fd, 0);
}

// The same; `at_end` tells a read where nothing is left to read, whose data is all in hand.
static int decide_read(enum kind kind, const char* path, int fd, int at_end) {
    pthread_mutex_lock(&lock);
    if (!configured) configure_locked();
    if (!(kinds & kind) || folder_length == 0) {
        pthread_mutex_unlock(&lock);
        return 0;
    }
    const long number = ++seen;
    int error = 0;
    if (nth > 0 ? number == nth
                : (probability > 0 &&
                   (next_random() % 1000000) < (unsigned long long)(probability * 1e6)))
        error = errors[error_count > 1 ? next_random() % error_count : 0];
    const int dirty = kind == K_READ ? !at_end : fd >= 0 && fd < MAX_FDS && (fds[fd] & FD_DIRTY);
    char shown[PATH_MAX];
    if (path)
        snprintf(shown, sizeof shown, "%s", path);
    else
        fd_path(fd, shown, sizeof shown);
    int bit = 0;
    while ((1u << bit) != (unsigned)kind) ++bit;
    const char* thread = gettid() == getpid() ? "main" : "other";
    char line[PATH_MAX + 128];
    if (error) {
        ++failed;
        snprintf(last_fault, sizeof last_fault, "%s %s %s %s %s", kind_names[bit],
                 errno_name(error), dirty ? "dirty" : "clean", thread, shown);
        snprintf(line, sizeof line, "fault %ld %s\n", number, last_fault);
        append_report(line);
    } else if (trace) {
        snprintf(line, sizeof line, "op %ld %s %s %s\n", number, kind_names[bit], thread, shown);
        append_report(line);
    }
    pthread_mutex_unlock(&lock);
    return error;
}

static int tracked(int fd) {
    return fd >= 0 && fd < MAX_FDS && (fds[fd] & FD_TRACKED);
}

static int open_common(int dirfd, const char* path, int flags, mode_t mode,
                       int (*real)(int, const char*, int, ...)) {
    char full[PATH_MAX];
    absolute(dirfd, path, full, sizeof full);
    const int writing = (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) ||
                        (flags & __O_TMPFILE) == __O_TMPFILE;
    pthread_mutex_lock(&lock);
    if (!configured) configure_locked();
    const int inside = under_folder(full);
    pthread_mutex_unlock(&lock);
    const int directory = (flags & O_DIRECTORY) && !writing;
    if (inside && !directory) {
        const int error = decide(writing ? K_OPEN : K_READ, full, -1);
        if (error) {
            errno = error;
            return -1;
        }
    }
    const int fd = real(dirfd, path, flags, mode);
    if (fd >= 0 && fd < MAX_FDS) {
        fds[fd] = inside ? (unsigned char)(FD_TRACKED | (writing ? FD_WRITABLE : FD_READ_ONLY) |
                                           (directory ? FD_FOLDER : 0))
                         : 0;
    }
    return fd;
}

static int real_openat_as(int dirfd, const char* path, int flags, ...) {
    REAL(openat64);
    va_list list;
    va_start(list, flags);
    const mode_t mode = va_arg(list, mode_t);
    va_end(list);
    return real_openat64(dirfd, path, flags, mode);
}

static mode_t mode_of(int flags, va_list list) {
    return (flags & O_CREAT) || (flags & __O_TMPFILE) == __O_TMPFILE ? va_arg(list, mode_t) : 0;
}

#define DEFINE_OPEN(name)                                                               \
    __attribute__((visibility("default"))) int name(const char* path, int flags, ...) { \
        va_list list;                                                                   \
        va_start(list, flags);                                                          \
        const mode_t mode = mode_of(flags, list);                                       \
        va_end(list);                                                                   \
        return open_common(AT_FDCWD, path, flags, mode, real_openat_as);                \
    }
#define DEFINE_OPENAT(name)                                                                        \
    __attribute__((visibility("default"))) int name(int dirfd, const char* path, int flags, ...) { \
        va_list list;                                                                              \
        va_start(list, flags);                                                                     \
        const mode_t mode = mode_of(flags, list);                                                  \
        va_end(list);                                                                              \
        return open_common(dirfd, path, flags, mode, real_openat_as);                              \
    }
DEFINE_OPEN(open)
DEFINE_OPEN(open64)
DEFINE_OPENAT(openat)
DEFINE_OPENAT(openat64)

__attribute__((visibility("default"))) int __open_2(const char* path, int flags) {
    return open_common(AT_FDCWD, path, flags, 0, real_openat_as);
}
__attribute__((visibility("default"))) int __open64_2(const char* path, int flags) {
    return open_common(AT_FDCWD, path, flags, 0, real_openat_as);
}
__attribute__((visibility("default"))) int __openat_2(int dirfd, const char* path, int flags) {
    return open_common(dirfd, path, flags, 0, real_openat_as);
}
__attribute__((visibility("default"))) int __openat64_2(int dirfd, const char* path, int flags) {
    return open_common(dirfd, path, flags, 0, real_openat_as);
}

static int before_write(int fd) {
    if (!tracked(fd)) return 0;
    const int error = decide(K_WRITE, NULL, fd);
    if (error) return error;
    fds[fd] |= FD_DIRTY;
    return 0;
}

__attribute__((visibility("default"))) ssize_t write(int fd, const void* data, size_t size) {
    REAL(write);
    const int error = before_write(fd);
    if (error) {
        errno = error;
        return -1;
    }
    return real_write(fd, data, size);
}

__attribute__((visibility("default"))) ssize_t pwrite(int fd, const void* data, size_t size,
                                                      off_t at) {
    REAL(pwrite);
    const int error = before_write(fd);
    if (error) {
        errno = error;
        return -1;
    }
    return real_pwrite(fd, data, size, at);
}

__attribute__((visibility("default"))) ssize_t pwrite64(int fd, const void* data, size_t size,
                                                        off64_t at) {
    REAL(pwrite64);
    const int error = before_write(fd);
    if (error) {
        errno = error;
        return -1;
    }
    return real_pwrite64(fd, data, size, at);
}

__attribute__((visibility("default"))) ssize_t writev(int fd, const struct iovec* parts,
                                                      int count) {
    REAL(writev);
    const int error = before_write(fd);
    if (error) {
        errno = error;
        return -1;
    }
    return real_writev(fd, parts, count);
}

static int sync_common(int fd, int (*real)(int)) {
    if (tracked(fd)) {
        const int error = decide(K_SYNC, NULL, fd);
        if (error) {
            errno = error;
            return -1;
        }
    }
    const int result = real(fd);
    if (result == 0 && tracked(fd)) fds[fd] = (unsigned char)((fds[fd] & ~FD_DIRTY) | FD_SYNCED);
    return result;
}

__attribute__((visibility("default"))) int fsync(int fd) {
    REAL(fsync);
    return sync_common(fd, real_fsync);
}

__attribute__((visibility("default"))) int fdatasync(int fd) {
    REAL(fdatasync);
    return sync_common(fd, real_fdatasync);
}

__attribute__((visibility("default"))) int close(int fd) {
    REAL(close);
    const int counted = tracked(fd) && (fds[fd] & (FD_WRITABLE | FD_SYNCED));
    const int error = counted ? decide(K_CLOSE, NULL, fd) : 0;
    if (fd >= 0 && fd < MAX_FDS) fds[fd] = 0;
    const int result = real_close(fd);  // a failed close still closes the descriptor
    if (error) {
        errno = error;
        return -1;
    }
    return result;
}

__attribute__((visibility("default"))) int linkat(int olddirfd, const char* oldpath, int newdirfd,
                                                  const char* newpath, int flags) {
    REAL(linkat);
    char full[PATH_MAX];
    absolute(newdirfd, newpath, full, sizeof full);
    if (under_folder(full)) {
        const int error = decide(K_LINK, full, -1);
        if (error) {
            errno = error;
            return -1;
        }
    }
    return real_linkat(olddirfd, oldpath, newdirfd, newpath, flags);
}

static int rename_counted(int olddirfd, const char* oldpath, int newdirfd, const char* newpath) {
    char from[PATH_MAX], to[PATH_MAX];
    absolute(olddirfd, oldpath, from, sizeof from);
    absolute(newdirfd, newpath, to, sizeof to);
    if (!under_folder(from) && !under_folder(to)) return 0;
    return decide(K_RENAME, to, -1);
}

__attribute__((visibility("default"))) int rename(const char* oldpath, const char* newpath) {
    REAL(rename);
    const int error = rename_counted(AT_FDCWD, oldpath, AT_FDCWD, newpath);
    if (error) {
        errno = error;
        return -1;
    }
    return real_rename(oldpath, newpath);
}

__attribute__((visibility("default"))) int renameat(int olddirfd, const char* oldpath, int newdirfd,
                                                    const char* newpath) {
    REAL(renameat);
    const int error = rename_counted(olddirfd, oldpath, newdirfd, newpath);
    if (error) {
        errno = error;
        return -1;
    }
    return real_renameat(olddirfd, oldpath, newdirfd, newpath);
}

__attribute__((visibility("default"))) int renameat2(int olddirfd, const char* oldpath,
                                                     int newdirfd, const char* newpath,
                                                     unsigned flags) {
    REAL(renameat2);
    const int error = rename_counted(olddirfd, oldpath, newdirfd, newpath);
    if (error) {
        errno = error;
        return -1;
    }
    return real_renameat2(olddirfd, oldpath, newdirfd, newpath, flags);
}

static int before_read(int fd, off_t at) {
    if (!tracked(fd) || (fds[fd] & FD_FOLDER)) return 0;
    struct stat info;
    if (at < 0) at = lseek(fd, 0, SEEK_CUR);
    const int at_end = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && at >= info.st_size;
    return decide_read(K_READ, NULL, fd, at_end);
}

__attribute__((visibility("default"))) ssize_t read(int fd, void* data, size_t size) {
    REAL(read);
    const int error = before_read(fd, -1);
    if (error) {
        errno = error;
        return -1;
    }
    return real_read(fd, data, size);
}

__attribute__((visibility("default"))) ssize_t pread(int fd, void* data, size_t size, off_t at) {
    REAL(pread);
    const int error = before_read(fd, at);
    if (error) {
        errno = error;
        return -1;
    }
    return real_pread(fd, data, size, at);
}

__attribute__((visibility("default"))) ssize_t pread64(int fd, void* data, size_t size,
                                                       off64_t at) {
    REAL(pread64);
    const int error = before_read(fd, at);
    if (error) {
        errno = error;
        return -1;
    }
    return real_pread64(fd, data, size, at);
}

__attribute__((visibility("default"))) ssize_t readv(int fd, const struct iovec* parts, int count) {
    REAL(readv);
    const int error = before_read(fd, -1);
    if (error) {
        errno = error;
        return -1;
    }
    return real_readv(fd, parts, count);
}
