/*
 * Turns the recorded frame times into percentiles and one line of text, sorting a copy for each
 * query so the samples keep their recording order.
 */
#include "render/scene/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace render {

double FrameStats::percentile(double p) const {
    if (samples_.empty()) return 0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // With 10 samples, p = 95 gives ceil(9.5) = 10 and so index 9; p = 0 gives rank 0, which maps
    // to index 0.
    double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * double(sorted.size()));
    std::size_t index = rank < 1 ? 0 : std::size_t(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

std::string FrameStats::summary() const {
    char line[128];
    std::snprintf(line, sizeof line, "%zu frames: median %.2f ms, 95th percentile %.2f ms", count(), median(),
                  percentile(95));
    return line;
}

}  // namespace render
