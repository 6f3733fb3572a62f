// The host library's table of hostile calls on the built bundle: every one refused, none fatal.
#include "hostilecalls.h"
#include "bundlefixture.h"

TEST(HostileCalls, EveryIndexOrIdThatDoesNotExistIsRefused)
{
    auto plugin = Bundle::newInstance();
    ASSERT_TRUE(plugin);
    const std::vector<HostileCall> calls = runHostileCalls(*plugin);
    EXPECT_GT(calls.size(), 100u);
    for (const HostileCall& call : calls)
        EXPECT_TRUE(call.refused) << call.name << " answered " << call.result;
}
