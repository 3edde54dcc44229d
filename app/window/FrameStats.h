#pragma once
// What --stats prints at exit: frame times (CPU and wall), the time from the process's start to
// the first frame, peak memory and the last frame's draw counts.
#include <chrono>
#include <vector>

namespace orbit::window {

class FrameRenderer;

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    static double CpuSeconds();

    // One frame that began at `wall0` / `cpu0`; the first one also stamps the start-up time.
    void Record(Clock::time_point wall0, double cpu0);
    // The renderer's work of the frame just drawn.
    void CountLayers(long layersBuilt) { _layersBuilt += layersBuilt; }
    bool firstFrameDone() const { return _firstFrameMs >= 0; }

    void Print(long frames, int width, int height, FrameRenderer& renderer) const;

private:
    std::vector<double> _cpuMs, _wallMs;
    double _firstFrameMs = -1;
    long _layersBuilt = 0; // UI layers drawn into over the run
};

} // namespace orbit::window
