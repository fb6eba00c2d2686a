#pragma once
// The page's canvas, which the window draws into in the browser.

namespace engine {

// Phones have screens of three and more pixels to a point; beyond two the sea costs
// more to draw than it gains in sharpness.
constexpr double MaxPixelRatio = 2.0;

// Sizes the canvas's drawing buffer to its size on the page at the device's pixel
// ratio, capped at MaxPixelRatio, and reports both sizes.
void FitCanvas(int& pointWidth, int& pointHeight, int& drawableWidth, int& drawableHeight);

} // namespace engine
