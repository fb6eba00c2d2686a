/*
 * Keeps the scale as a count of steps below full size. Frame() fills a window of times, then
 * judges its median and moves level. Scale() derives its result from level and the settings alone,
 * so it holds still while a window fills.
 */
#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The steps down from the full scale to the smallest one.
int MaxLevel(const RenderScaleChooser::Settings& s) {
    if (s.step <= 0.0f || s.minScale >= 1.0f) return 0;
    // Rounds up so the last step reaches minScale: 0.45 with steps of 0.1 gives 5.5, so 6 levels,
    // and Scale() clamps the sixth to 0.45. The 1e-4 keeps a float quotient a hair above 5 from
    // becoming 6.
    return static_cast<int>(std::ceil((1.0f - std::max(s.minScale, 0.0f)) / s.step - 1e-4f));
}
} // namespace

void RenderScaleChooser::SetSettings(const Settings& s) {
    settings = s;
    level = std::min(level, MaxLevel(settings));
}

float RenderScaleChooser::Scale() const {
    if (level == 0) return 1.0f;
    return std::clamp(1.0f - static_cast<float>(level) * settings.step, std::min(settings.minScale, 1.0f), 1.0f);
}

float RenderScaleChooser::Frame(float seconds, float budget) {
    if (budget <= 0.0f) return Scale();
    times.push_back(seconds);
    if (static_cast<int>(times.size()) < std::max(settings.windowFrames, 1)) return Scale();

    // The window's median frame: over the budget, within it, or in between (hold).
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    const float median = times[times.size() / 2];
    times.clear();
    const bool over = median > budget * settings.slowFactor, within = median <= budget * settings.fastFactor;
    const bool trial = justStepped;
    justStepped = false;
    if (upWait == 0) upWait = std::max(settings.upWindows, 1);
    if (over) {
        if (trial) upWait = std::min(upWait * 2, std::max(settings.maxUpWindows, 1));
        // At full scale, a median of twice the budget wants 0.707, which is 2.93 steps and rounds
        // to level 3.
        const float wanted = Scale() * std::sqrt(budget / median);
        const int far = static_cast<int>(std::lround((1.0f - wanted) / settings.step));
        level = std::min(std::max(level + 1, far), MaxLevel(settings));
        calmWindows = 0;
    } else if (within && level > 0) {
        if (++calmWindows >= upWait) {
            --level;
            calmWindows = 0;
            justStepped = true;
        }
    } else {
        calmWindows = 0;
    }
    return Scale();
}

} // namespace engine
