/*
 * Gathers the CPU and wall time of frames in two parallel lists and sums them up as medians and
 * 99th percentiles in one line on stderr. The caller reads both clocks before a frame and hands
 * them to Record after it.
 */
#include "app/window/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "app/window/FrameRenderer.h"

namespace orbit::window {

namespace {
// Taken as early as static initialisation allows: the reference for "time to the first frame".
const FrameStats::Clock::time_point kProcessStart = FrameStats::Clock::now();
constexpr size_t kKept = 100000; // a long session keeps the latest half of this many

// Sorts its own copy, as the trimming in Record needs the lists in recorded order. The index is
// cut down, not interpolated: with 10 values, p = 0.99 gives 8.91, so index 8.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    auto i = static_cast<size_t>(
        std::clamp(p * static_cast<double>(v.size() - 1), 0.0, static_cast<double>(v.size() - 1)));
    return v[i];
}

double MsSince(FrameStats::Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(FrameStats::Clock::now() - t).count();
}
} // namespace

// Counts all threads of the process, so a frame's CPU time can exceed its wall time.
double FrameStats::CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void FrameStats::Record(Clock::time_point wall0, double cpu0) {
    _cpuMs.push_back((CpuSeconds() - cpu0) * 1000.0);
    _wallMs.push_back(MsSince(wall0));
    // At 100001 entries the oldest 50000 go at once, which keeps the costly erase at the front
    // rare.
    for (auto* v : {&_cpuMs, &_wallMs})
        if (v->size() > kKept) v->erase(v->begin(), v->begin() + kKept / 2);
    if (_firstFrameMs < 0) _firstFrameMs = MsSince(kProcessStart);
}

void FrameStats::Print(long frames, int width, int height, FrameRenderer& renderer) const {
    rusage usage{};
    // Linux gives ru_maxrss in kilobytes, hence the division by 1024 below.
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(
        stderr,
        "frames %ld at %dx%d: frame cpu median %.2f ms p99 %.2f ms; wall median %.2f ms p99 %.2f ms; "
        "first frame %.0f ms after start; peak memory %.1f MB; last frame %d meshes, %d widgets, %d 2D "
        "draws; %ld UI layers drawn into\n",
        frames, width, height, Percentile(_cpuMs, 0.5), Percentile(_cpuMs, 0.99), Percentile(_wallMs, 0.5),
        Percentile(_wallMs, 0.99), _firstFrameMs, static_cast<double>(usage.ru_maxrss) / 1024.0,
        renderer.sceneRenderer().drawnMeshes(), renderer.uiRenderer().drawnGraphics(),
        renderer.painter().drawCalls(), _layersBuilt);
}

} // namespace orbit::window
