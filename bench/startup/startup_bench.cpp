// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up of the studio to the main window's first paint, through the real entry sequence,
// beside an application of the same shape written straight on Qt: a menu bar, a row of tool
// buttons with a line edit, and three stacked pages each holding a 521 x 345 picture. Each
// start is a fresh process (this program started again in a child mode); the time runs from
// the spawn to the child's report of its first paint, and the child's peak resident memory is
// read when it exits. Uses the display at hand, or the offscreen platform when there is none.
#include "bench/floorpair.h"
#include "shell/entry.h"
#include "toolkit/desktop/guardedapplication.h"
#include "toolkit/widgets/tapplication.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>
#include <string>

extern char** environ;

namespace {

// Tells the parent (through stdout) when the watched window first paints, then ends the run.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) : mWindow(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!mSeen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == mWindow) {
            mSeen = true;
            const char byte = '1';
            if (::write(STDOUT_FILENO, &byte, 1) != 1) std::perror("write");
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    QWidget* mWindow;
    bool mSeen = false;
};

int runStudio(int argc, char** argv) {
    GuardedApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelmora"));
    TApplication application;
    CreateStartupWindows(application);
    FirstPaint watch(application.MainForm());
    return application.Run();
}

class Picture : public QWidget {
public:
    explicit Picture(QWidget* parent) : QWidget(parent), mImage(521, 345, QImage::Format_RGB32) {
        mImage.fill(Qt::white);
        setFixedSize(521, 345);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, mImage); }

private:
    QImage mImage;
};

int runFloor(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Файл"));
    window.menuBar()->addMenu(QStringLiteral("Правка"));
    auto* central = new QWidget(&window);
    auto* column = new QVBoxLayout(central);
    auto* row = new QHBoxLayout;
    for (const char* text : {"РСц", "РУ", "РСо", "создать объект"}) {
        auto* button = new QToolButton(central);
        button->setText(QString::fromUtf8(text));
        row->addWidget(button);
    }
    row->addWidget(new QLineEdit(central));
    auto* browse = new QToolButton(central);
    browse->setText(QStringLiteral("Обзор"));
    row->addWidget(browse);
    column->addLayout(row);
    auto* pages = new QStackedWidget(central);
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget(pages);
        new Picture(page);
        pages->addWidget(page);
    }
    column->addWidget(pages);
    window.setCentralWidget(central);
    window.setGeometry(179, 153, 969, 525);
    FirstPaint watch(&window);
    window.show();
    return app.exec();
}

struct Start {
    double seconds = 0;
    long peakKb = 0;
};

// Starts this program in the given child mode and waits for its first paint and its end.
Start startChild(const char* mode) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string self = "/proc/self/exe";
    char* args[] = {self.data(), const_cast<char*>(mode), nullptr};
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    Start start;
    char byte = 0;
    if (!failed && ::read(fds[0], &byte, 1) == 1)
        start.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    if (!failed) wait4(pid, &status, 0, &usage);
    start.peakKb = usage.ru_maxrss;
    return start;
}

void BM_StartupToFirstPaint(benchmark::State& st) {
    double studioPeak = 0, floorPeak = 0;
    long runs = 0;
    bool missed = false;
    {
        FloorPair pair(st);
        for (auto _ : st) {
            Start studio, floor;
            pair.run([&] { studio = startChild("--child=studio"); },
                     [&] { floor = startChild("--child=floor"); });
            missed = missed || studio.seconds == 0 || floor.seconds == 0;
            studioPeak += double(studio.peakKb);
            floorPeak += double(floor.peakKb);
            ++runs;
        }
    }
    if (missed) st.SkipWithError("a child did not report its first paint");
    st.counters["studio_peak_kB"] = studioPeak / double(runs);
    st.counters["floor_peak_kB"] = floorPeak / double(runs);
    st.counters["peak_ratio"] = floorPeak > 0 ? studioPeak / floorPeak : 0.0;
}
BENCHMARK(BM_StartupToFirstPaint)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const bool display =
        qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if (!display && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && std::strcmp(argv[1], "--child=studio") == 0) {
        // The studio reads its start-up pictures from images/ under the current directory.
        QDir::setCurrent(QStringLiteral(PELMORA_SOURCE_DIR));
        return runStudio(argc - 1, argv);
    }
    if (argc == 2 && std::strcmp(argv[1], "--child=floor") == 0) return runFloor(argc - 1, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
