#pragma once
// The snapshot tool's command line.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/geometry.h"
#include "core/monitor.h"

namespace hl {

/// What to render and where to write it.
struct SnapshotArguments {
    bool about = false;                // the about window instead of the saver
    Size size{1024, 768};              // the display: one monitor
    std::vector<Monitor> monitors;     // several monitors, the primary first; empty: size
    std::optional<SystemTime> time;    // the moment shown; none: now
    std::string out = "horalune.png";
};

/// A command line the tool cannot take; the message is a one-line reason.
class SnapshotArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The largest display side the tool renders (also of the rectangle
/// several monitors span).
constexpr int kSnapshotMaxSide = 8192;
/// The largest pixels per inch a monitor may be given.
constexpr int kSnapshotMaxPixelsPerInch = 480;

/// The tool's usage line.
extern const char* const kSnapshotUsage;

/// Reads the arguments after the program name:
/// [--about] [--size WxH | --monitors WxH+X+Y[@PPI][,...]]
/// [--time YYYY-MM-DDTHH:MM:SS[.mmm]] [--out FILE.png], each option at most
/// once. Throws SnapshotArgumentError.
SnapshotArguments parseSnapshotArguments(const std::vector<std::string>& arguments);

}  // namespace hl
