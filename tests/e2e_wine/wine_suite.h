#pragma once
// The fixture of the Wine tests that share one Wine session across a suite.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e_wine/wine_session.h"
#include "tests/support/x_test_client.h"

namespace hl {

/// One Wine session on a private Xvfb of `Width` x `Height` for every test
/// of the suite, and the tests' own X connection to it. Each test fails
/// when Wine cannot run here or the screensaver is not built.
template <int Width, int Height>
class WineSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        unavailableReason = WineSession::missingTools();
        if (!unavailableReason.empty()) return;
        wine = std::make_unique<WineSession>(Width, Height);
        if (wine->error().empty()) x = std::make_unique<XTestClient>(wine->display());
    }
    static void TearDownTestSuite() {
        x.reset();
        wine.reset();
    }
    void SetUp() override {
        if (!unavailableReason.empty()) FAIL() << unavailableReason;
        ASSERT_EQ(wine->error(), "");
        ASSERT_TRUE(x->connected());
        ASSERT_TRUE(std::filesystem::exists(HL_HORALUNE_SCR))
            << HL_HORALUNE_SCR << " is missing: build the " HL_WINE_PRESET " preset";
    }

    inline static std::string unavailableReason;
    inline static std::unique_ptr<WineSession> wine;
    inline static std::unique_ptr<XTestClient> x;
};

}  // namespace hl
