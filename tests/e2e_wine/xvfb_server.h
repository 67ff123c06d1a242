#pragma once
// A virtual X display of its own for one test program.
#include <memory>
#include <string>

#include "tests/e2e_wine/child_process.h"

namespace hl {

/// Xvfb on a free display number, 24 bits deep, stopped on destruction.
class XvfbServer {
public:
    XvfbServer(int width, int height, const std::string& logPath);
    /// The DISPLAY value, such as ":12"; empty when the server did not start.
    const std::string& display() const { return m_display; }

private:
    std::unique_ptr<ChildProcess> m_process;
    std::string m_display;
};

}  // namespace hl
