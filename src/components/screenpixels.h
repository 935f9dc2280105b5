// How lengths in layout pixels, times the desktop's scale, fall on the screen's whole pixels.
#pragma once

#include <QtGlobal>
#include <cmath>

namespace components {

// Whether a length in screen pixels, a layout length times the desktop's scale, is a whole
// number of them: a product a hair off a whole number is that number, not a fraction.
inline bool IsWholeScreenPixels(qreal pixels)
{
    return std::abs(pixels - std::round(pixels)) < 1e-6;
}

// The whole screen pixels in a length, rounded down; a product a hair short of a whole number
// is that number.
inline int WholeScreenPixelsIn(qreal pixels)
{
    return static_cast<int>(IsWholeScreenPixels(pixels) ? std::round(pixels) : std::floor(pixels));
}

} // namespace components
