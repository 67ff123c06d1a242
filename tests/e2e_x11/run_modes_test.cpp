// The host's other requests on a real X server: the program ends at once
// and never maps a window.
#include "tests/e2e_x11/x11_fixture.h"

namespace hl::e2e {
namespace {

class NoWindowTest : public X11Fixture, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(NoWindowTest, EndsWithinASecondWithoutMappingAWindow) {
    const std::unique_ptr<ChildProcess> run = startProgram(GetParam());
    const std::optional<int> code = run->wait(1000);
    ASSERT_TRUE(code.has_value()) << "still running after a second";
    EXPECT_EQ(*code, 0);
    EXPECT_TRUE(client().mappedWindows().empty()) << "a window was mapped";
}

INSTANTIATE_TEST_SUITE_P(HostRequests, NoWindowTest,
                         ::testing::Values(std::vector<std::string>{"/p", "1234"},
                                           std::vector<std::string>{"/a", "1234"}, std::vector<std::string>{"/x"},
                                           std::vector<std::string>{"/"}));

}  // namespace
}  // namespace hl::e2e
