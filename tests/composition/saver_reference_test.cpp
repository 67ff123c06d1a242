// The complete saver at a fixed moment, rendered headless as
// horalune-snapshot renders it, compared exactly with reference images.
// HL_REGENERATE_REFERENCES=1 rewrites the references from what is drawn.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/reference_image.h"
#include "tools/snapshot/snapshot.h"

namespace hl {
namespace {

TEST(SaverReference, TheCompleteSaverMatchesItsReferences) {
    const SystemTime moment{2004, 5, 4, 13, 5, 9, 0};
    struct Case {
        Size display;
        const char* reference;
    };
    for (const Case& c : {Case{{1024, 768}, "saver_1024x768.png"}, Case{{1920, 1080}, "saver_1920x1080.png"}}) {
        const Image image = takeSnapshot(false, c.display, moment);
        EXPECT_EQ(compareWithReference(image, std::string(HL_TEST_REFERENCE_DIR) + "/" + c.reference), "");
    }
}

}  // namespace
}  // namespace hl
