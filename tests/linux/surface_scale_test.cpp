// The device pixels, pixels per inch, buffer scale and pointer position of a
// Wayland surface at an integer output scale or a fractional one the
// compositor prefers.
#include "platform/wayland/surface_scale.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

struct ScaleCase {
    const char* name;
    SurfaceScale scale;
    Size logical;
    Size device;        // each side x scale, rounded half away from zero
    int pixelsPerInch;  // 96 x scale, rounded
    int bufferScale;    // 1 where a viewport maps the buffer
};

const ScaleCase kCases[] = {
    {"integer 1", SurfaceScale::integer(1), {1920, 1080}, {1920, 1080}, 96, 1},
    {"integer 2", SurfaceScale::integer(2), {960, 540}, {1920, 1080}, 192, 2},
    {"an integer below 1 counts as 1", SurfaceScale::integer(0), {800, 600}, {800, 600}, 96, 1},
    {"fractional 1 (120/120)", SurfaceScale::fractional(120), {1920, 1080}, {1920, 1080}, 96, 1},
    {"fractional 1.5", SurfaceScale::fractional(180), {1280, 720}, {1920, 1080}, 144, 1},
    {"fractional 1.25, halves away from zero", SurfaceScale::fractional(150), {1538, 866}, {1923, 1083}, 120, 1},
    {"fractional 1.2, to the nearest", SurfaceScale::fractional(144), {1366, 768}, {1639, 922}, 115, 1},
    {"fractional 1.75", SurfaceScale::fractional(210), {1097, 617}, {1920, 1080}, 168, 1},
    {"fractional 2 stays fractional", SurfaceScale::fractional(240), {960, 540}, {1920, 1080}, 192, 1},
    {"a zero fraction counts as 1", SurfaceScale::fractional(0), {800, 600}, {800, 600}, 96, 1},
};

TEST(SurfaceScale, DevicePixelsPixelsPerInchAndBufferScale) {
    for (const ScaleCase& c : kCases) {
        EXPECT_EQ(c.scale.devicePixels(c.logical), c.device) << c.name;
        EXPECT_EQ(c.scale.pixelsPerInch(), c.pixelsPerInch) << c.name;
        EXPECT_EQ(c.scale.bufferScale(), c.bufferScale) << c.name;
    }
}

TEST(SurfaceScale, APointerPositionFallsOnTheDevicePixelUnderIt) {
    struct PointCase {
        SurfaceScale scale;
        double x, y;
        Point device;
    };
    const PointCase cases[] = {
        {SurfaceScale::integer(1), 10.5, 3.99, {10, 3}},
        {SurfaceScale::integer(2), 10.5, 3.99, {21, 7}},
        {SurfaceScale::fractional(180), 10.5, 3.99, {15, 5}},
        {SurfaceScale::fractional(150), 0.2, 0.79, {0, 0}},
        {SurfaceScale::fractional(150), 1279.99, 0.8, {1599, 1}},
    };
    for (const PointCase& c : cases) {
        EXPECT_EQ(c.scale.toDevice(c.x, c.y), c.device) << c.scale.in120ths() << " at " << c.x << "," << c.y;
    }
}

TEST(SurfaceScale, AScaleTheCompositorPrefersDiffersFromTheSameIntegerScale) {
    // The fractional one is drawn through a viewport, the integer one with a buffer scale.
    EXPECT_NE(SurfaceScale::fractional(240), SurfaceScale::integer(2));
    EXPECT_EQ(SurfaceScale::fractional(240).devicePixels({960, 540}), SurfaceScale::integer(2).devicePixels({960, 540}));
}

}  // namespace
}  // namespace hl
