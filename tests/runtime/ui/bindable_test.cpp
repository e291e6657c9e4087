/*
 * Checks when a bound callback runs: once at bind, again when the value really changes, and no
 * more after its context dies or it is unbound.
 */
#include "runtime/ui/Bindable.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

TEST(Bindable, RunsAtOnceThenOnRealChangesOnly) {
    rt::Bindable<int> size(5);
    std::vector<int> seen;
    size.bind([&](const int& v) { seen.push_back(v); });
    size = 5;
    size = 7;
    size.set(7);
    size = 9;
    // The 5 comes from bind itself; setting 5 or 7 a second time adds nothing.
    EXPECT_EQ(seen, (std::vector<int>{5, 7, 9}));
}

TEST(Bindable, BindingEndsWithItsContextOrUnbind) {
    rt::Bindable<int> size;
    int calls = 0;
    auto context = std::make_unique<QObject>();
    size.bind(context.get(), [&](const int&) { ++calls; });
    const int id = size.bind([&](const int&) { ++calls; });
    context.reset();
    size = 1;
    EXPECT_EQ(calls, 3); // two at bind, one for the change
    size.unbind(id);
    size = 2;
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(size.bindingCount(), 0u);
}

} // namespace
