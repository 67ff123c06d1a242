#pragma once
// The fixture of the end-to-end tests of the saver inside a window another
// program owns, named by its id.
#include <cstdio>
#include <memory>
#include <string>

#include "tests/e2e_x11/x11_fixture.h"

namespace hl::e2e {

/// A window id as the switches take it: "0x" and hexadecimal digits.
inline std::string hexId(unsigned long id) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", id);
    return text;
}

/// The X11 fixture with a host window at the screen's origin and the saver
/// running in it.
class HostWindowFixture : public X11Fixture {
protected:
    static constexpr Rgb kGround{255, 234, 245};

    /// Maps a host window at the screen's origin and starts the saver in it,
    /// with the environment extended by `env`.
    void startIn(Size size, const std::map<std::string, std::string>& env = {}) {
        m_host = client().mapBlackWindow(Rect{0, 0, size.width, size.height});
        m_run = startProgram({"--window-id", hexId(m_host)}, env);
    }

    /// The band along the foot of a host of 1024 x 768 is at its foot, and
    /// the ground above it: the saver is laid out at that size.
    bool showsTheBandAtTheFootOf1024x768() {
        return client().pixel({1000, 767}) != kGround && client().pixel({1000, 600}) == kGround;
    }

    unsigned long m_host = 0;
    std::unique_ptr<ChildProcess> m_run;
};

}  // namespace hl::e2e
