// The indicator menu helpers of KLineCommon.
#include "models/chart/KLineCommon.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

// Two cases drive the menu helpers directly: one fills a menu, reads back its texts, check marks
// and data, and triggers entries to see which type reaches the callback; the other reads where a
// menu opens relative to a widget. Both end with a null menu, which has to come back without a
// crash.
TEST(TechIdxMenu, ItemsPerTypeWithTagsChecksAndActions)
{
    QMenu menu;
    menu.addAction(QStringLiteral("kept"));
    QList<qint64> picked;
    KLineCommon::setTechItemForMenu(&menu, KLineCommon::allMainIndexTypes(), {1002, 1005},
                                    [&](qint64 type) { picked << type; });
    const QList<QAction*> items = menu.actions();
    // The earlier entry, six main types and the closing entry make 8, so type i sits at index i +
    // 1.
    ASSERT_EQ(items.size(), 8) << "the menu is not cleared first";
    EXPECT_EQ(items.at(1)->text(), u"MA");
    EXPECT_FALSE(items.at(1)->isChecked());
    EXPECT_TRUE(items.at(2)->isChecked()); // BOLL
    EXPECT_EQ(items.last()->data().toLongLong(), -1);
    EXPECT_EQ(items.last()->text(), u"关闭全部");
    items.last()->trigger();
    items.at(3)->trigger();
    EXPECT_EQ(picked, (QList<qint64>{-1, 1001}));
    KLineCommon::setTechItemForMenu(nullptr, {1}, {}, {});
}

TEST(TechIdxMenu, PopsUpBelowTheAnchor)
{
    QWidget anchor;
    anchor.setGeometry(100, 100, 80, 20);
    anchor.show();
    QMenu menu;
    menu.addAction(QStringLiteral("MA"));
    KLineCommon::popCarouselStyleAction(&anchor, &menu);
    ASSERT_TRUE(menu.isVisible());
    // 25 is the anchor's height of 20 plus a gap of 5.
    EXPECT_EQ(menu.pos(), anchor.mapToGlobal(QPoint(0, 25)));
    menu.hide();
    KLineCommon::popCarouselStyleAction(&anchor, nullptr);
}
