// The choice between Wayland and X11 from the environment and the command line.
#include "platform/linux/backend_choice.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// One row of the environment and the command line with the backend it must lead to. For the two
// strings, nullopt means not given at all, and the rows check that an empty string counts the
// same.
struct ChoiceCase {
    const char* name;
    std::optional<std::string> override;
    std::optional<std::string> waylandDisplay;
    bool xWindowNamed;
    bool reachable;
    Backend expected;
};

const ChoiceCase kCases[] = {
    {"no Wayland display", std::nullopt, std::nullopt, false, true, Backend::X11},
    {"an empty Wayland display", std::nullopt, "", false, true, Backend::X11},
    {"a compositor that answers", std::nullopt, "wayland-1", false, true, Backend::Wayland},
    {"a compositor that does not answer", std::nullopt, "wayland-1", false, false, Backend::X11},
    {"an X window named", std::nullopt, "wayland-1", true, true, Backend::X11},
    {"x11 asked for", "x11", "wayland-1", false, true, Backend::X11},
    {"wayland asked for, unreachable", "wayland", std::nullopt, false, false, Backend::Wayland},
    {"an empty override", "", "wayland-1", false, true, Backend::Wayland},
    {"x11 asked for with an X window", "x11", "wayland-1", true, true, Backend::X11},
};

TEST(BackendChoice, FollowsTheOverrideThenTheCompositor) {
    for (const ChoiceCase& c : kCases) {
        bool asked = false;
        // The last member is the question to the compositor. The callback notes that it was
        // called, so the test checks both the answer and whether asking was needed: with "wayland"
        // asked for, Wayland is chosen unasked even though nothing is reachable.
        const Backend chosen = chooseBackend({c.override, c.waylandDisplay, c.xWindowNamed, [&] {
                                                  asked = true;
                                                  return c.reachable;
                                              }});
        EXPECT_EQ(chosen, c.expected) << c.name;
        // The compositor is asked only when the choice depends on it.
        const bool needed = !c.xWindowNamed && (!c.override || c.override->empty()) && c.waylandDisplay &&
                            !c.waylandDisplay->empty();
        EXPECT_EQ(asked, needed) << c.name;
    }
}

TEST(BackendChoice, RejectsAnUnknownOverrideAndWaylandForAnXWindow) {
    // Answers that the compositor is reachable, so the exceptions below cannot come from a failed
    // connection.
    const auto never = [] { return true; };
    // The names are matched by case: "x11" is accepted in the table above, "X11" is not.
    EXPECT_THROW(chooseBackend({"X11", "wayland-1", false, never}), BackendChoiceError);
    EXPECT_THROW(chooseBackend({"gtk", std::nullopt, false, never}), BackendChoiceError);
    EXPECT_THROW(chooseBackend({"wayland", "wayland-1", true, never}), BackendChoiceError);
}

}  // namespace
}  // namespace hl
