// SPDX-FileCopyrightText: 2026 The Pelmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Timing the studio beside its floor in the same process: each iteration runs both, in turn
// order swapped every time, so a machine shared with other work slows both alike. The
// benchmark's own time is the studio's; the counters carry both figures and their ratio.
#pragma once

#include <benchmark/benchmark.h>
#include <chrono>

class FloorPair {
public:
    explicit FloorPair(benchmark::State& state) : mState(state) {}

    // Runs one iteration: floor() and studio() each once.
    template <class Studio, class Floor>
    void run(Studio&& studio, Floor&& floor) {
        const bool floorFirst = (mRuns++ % 2) == 0;
        if (floorFirst) mFloor += time(floor);
        const double studioSeconds = time(studio);
        if (!floorFirst) mFloor += time(floor);
        mStudio += studioSeconds;
        mState.SetIterationTime(studioSeconds);
    }

    ~FloorPair() {
        if (mRuns == 0) return;
        mState.counters["studio_ms"] = mStudio * 1e3 / double(mRuns);
        mState.counters["floor_ms"] = mFloor * 1e3 / double(mRuns);
        mState.counters["ratio"] = mFloor > 0 ? mStudio / mFloor : 0.0;
    }

private:
    template <class Work>
    static double time(Work&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    benchmark::State& mState;
    long mRuns = 0;
    double mStudio = 0;
    double mFloor = 0;
};
