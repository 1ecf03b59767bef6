#include "core/Ob_Rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>

double RundeStellen(int decimals, double value)
{
    if (!std::isfinite(value))
        return value;
    decimals = std::clamp(decimals, 0, 15);
    const double nudged = value >= 0 ? value + 0.0000001 : value - 0.0000001;
    // Written with the decimals and read back: the text rounding of the exact binary value.
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, nudged, std::chars_format::fixed, decimals);
    double rounded = 0;
    std::from_chars(text, written.ptr, rounded);
    return rounded == 0 ? 0.0 : rounded; // never -0.00
}

bool GleicherBetrag(double a, double b, int decimals)
{
    return RundeStellen(decimals, a) == RundeStellen(decimals, b);
}
