#include "startup/run_mode.h"

namespace hl {

RunMode chooseRunMode(std::string_view firstArgument) {
    struct Row {
        std::string_view prefix;
        RunMode mode;
    };
    // Tried in order; only the first one or two characters count, and an
    // argument shorter than the prefix is compared whole.
    static constexpr Row table[] = {
        {"/S", RunMode::Saver},     {"-S", RunMode::Saver},     {"S", RunMode::Saver},
        {"/C", RunMode::Configure}, {"-C", RunMode::Configure}, {"C", RunMode::Configure},
    };
    for (const Row& row : table)
        if (firstArgument.substr(0, row.prefix.size()) == row.prefix) return row.mode;
    return firstArgument.empty() ? RunMode::Configure : RunMode::None;
}

}  // namespace hl
