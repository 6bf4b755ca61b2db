#pragma once
// The frame rate of the last seconds, from the real length of each frame:
// the current rate, the average, the 1 % low (the rate of the slowest
// hundredth of the frames) and a graph of the rate over the last seconds.
#include <deque>
#include <vector>

namespace Velmor::DebugTool {

class FrameStats {
public:
    static constexpr float WINDOW = 5.0f;    // s of frames kept for the average and the 1 % low
    static constexpr float CURRENT = 0.5f;   // s of frames behind the current rate
    static constexpr float GRAPH = 3.0f;     // s the graph spans

    /// One frame of `seconds` of real time (frames of no length are left out).
    void AddFrame(float seconds);
    void Clear();

    float Current() const;
    float Average() const;
    float OnePercentLow() const;
    /// The rate in `bars` equal slices of the last GRAPH seconds, oldest first (0 where no frame ended).
    std::vector<float> Graph(int bars) const;
    int Frames() const { return static_cast<int>(_frames.size()); }

private:
    float RateOver(float seconds) const;

    std::deque<float> _frames;  // s, oldest first
    double _sum = 0;            // s
};

}  // namespace Velmor::DebugTool
