/*
 * Gives the canvas real device pixels for the size the page lays it out at, up to the cap.
 */
#include "engine/platform/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr const char* Canvas = "#canvas"; // SDL's canvas on the page
} // namespace

void FitCanvas(int& pointWidth, int& pointHeight, int& drawableWidth, int& drawableHeight) {
    double width = 0.0, height = 0.0;
    emscripten_get_element_css_size(Canvas, &width, &height);
    // A ratio below 1, as on a zoomed-out page, counts as 1; 400 points at ratio 3 become 800
    // pixels.
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, MaxPixelRatio);
    pointWidth = static_cast<int>(std::lround(width));
    pointHeight = static_cast<int>(std::lround(height));
    drawableWidth = static_cast<int>(std::lround(width * ratio));
    drawableHeight = static_cast<int>(std::lround(height * ratio));
    emscripten_set_canvas_element_size(Canvas, drawableWidth, drawableHeight);
}

} // namespace engine
