// Compiled as a production build would see the panel's header: the factory must give nothing.
#ifndef QV_PRODUCTION
#define QV_PRODUCTION 1
#define QV_PRODUCTION_DEFINED_HERE
#endif
#include "ui/debug/QVDebugPanelFactory.h"
#ifdef QV_PRODUCTION_DEFINED_HERE
#undef QV_PRODUCTION
#endif

#include <gtest/gtest.h>

static_assert(!qv::kDebugPanelAvailable, "a production build must not offer the debug panel");

TEST(DebugPanelProductionTest, FactoryGivesNoPanel)
{
    QWidget about;
    EXPECT_EQ(qv::createDebugPanel(&about), nullptr);
    EXPECT_TRUE(about.children().isEmpty());
}
