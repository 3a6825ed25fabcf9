#pragma once
#include <string>
#include <vector>

namespace render {

// Frame times of a run, for the window's --stats line.
class FrameStats {
public:
    void add(double milliseconds) { samples_.push_back(milliseconds); }
    std::size_t count() const { return samples_.size(); }
    // Nearest-rank percentile (0 to 100) of the samples; 0 when there are none.
    double percentile(double p) const;
    double median() const { return percentile(50); }
    // "600 frames: median 4.21 ms, 95th percentile 6.80 ms"
    std::string summary() const;

private:
    std::vector<double> samples_;
};

}  // namespace render
