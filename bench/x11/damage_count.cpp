// Counts what the X server reports drawn on its screen over a number of
// seconds: the raw rectangles of XDamage on the root window, which take in
// every window on it, whoever draws there, from the moment the count starts.
// Prints the pixels and the rectangles per second.
//
//   x11_damage_count SECONDS
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "root_damage_watch.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: x11_damage_count SECONDS\n");
        return 2;
    }
    RootDamageWatch watch;
    if (!watch.open()) return 1;
    std::uint64_t pixels = 0, rectangles = 0;
    watch.watchFor(std::chrono::duration<double>(seconds), [&](const XRectangle& area) {
        pixels += std::uint64_t(area.width) * area.height;
        ++rectangles;
    });
    std::printf("%.0f %.0f\n", double(pixels) / seconds, double(rectangles) / seconds);
    return 0;
}
