/*
 * Computes contrast from the luminance of two colours, and blends a colour toward the text colour
 * until the contrast suffices.
 */
#include "ui/readable_colour.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kReadable = 4.5;

double luminance(QColor c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor mixed(QColor from, QColor to, double share)
{
    const auto mix = [share](double a, double b) { return a + (b - a) * share; };
    return QColor::fromRgbF(float(mix(from.redF(), to.redF())), float(mix(from.greenF(), to.greenF())),
                            float(mix(from.blueF(), to.blueF())));
}
} // namespace

double contrastRatio(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of arguments does not matter; white on black
    // gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(QColor wanted, QColor background, QColor text)
{
    for (int step = 0; step <= 10; ++step) {
        // Step 0 tries the wanted colour unmixed, step 10 the text colour itself.
        const QColor colour = mixed(wanted, text, step / 10.0);
        if (contrastRatio(colour, background) >= kReadable)
            return colour;
    }
    // Reached when even the text colour falls short of the ratio.
    return text;
}
