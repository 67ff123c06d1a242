// The preview request the Windows settings dialog makes, read from the
// arguments after the program path.
#include <gtest/gtest.h>

#include "startup/preview_switch.h"

namespace hl {
namespace {

TEST(PreviewSwitch, NamesTheHostWindowOnlyForAPreviewRequestWithADecimalHandle) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::uintptr_t> handle;
    } const cases[] = {
        {{"/p", "1234"}, 1234},
        {{"/P", "1234"}, 1234},
        {{"/p:1234"}, 1234},
        {{"/P:66150", "extra"}, 66150},
        {{"/p"}, std::nullopt},           // no handle
        {{"/p:"}, std::nullopt},
        {{"/p", "12ab"}, std::nullopt},   // not a decimal number
        {{"/p", "-5"}, std::nullopt},
        {{"/p", "0x10"}, std::nullopt},
        {{"/p", "99999999999999999999999"}, std::nullopt},
        {{"/pq", "1234"}, std::nullopt},  // another switch
        {{"-p", "1234"}, std::nullopt},
        {{"/s", "1234"}, std::nullopt},
        {{"/c:1234"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.arguments) line += "[" + a + "]";
        EXPECT_EQ(previewHandle(c.arguments), c.handle) << line;
    }
}

}  // namespace
}  // namespace hl
