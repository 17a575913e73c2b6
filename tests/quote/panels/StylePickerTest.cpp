// The style picker: one marked style, a press that always reaches the host before the grid shows
// the new mark, and three styles a row in the 320-point pop-up.
#include "ui/panels/QVPanelTabVC.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

QStringList images(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("QVTrade_qute%1").arg(i + 1);
    return names;
}

QList<int> marked(const QVPanelTabVC& picker)
{
    QList<int> out;
    for (int i = 0; i < picker.items().size(); ++i)
        if (picker.items().at(i)->selState())
            out << i;
    return out;
}

} // namespace

TEST(StylePicker, PressesReachTheHostBeforeTheMarkMovesEvenOnTheCurrentStyle)
{
    std::unique_ptr<QVPanelTabVC> picker(QVPanelTabVC::createPanelTabWithImageArray(images(5)));
    picker->setGeometry(0, 0, 320, 230);
    picker->setSelectIndex(1);
    picker->reloadData();
    EXPECT_EQ(marked(*picker), QList<int>{1});

    QList<int> picked;
    QList<QList<int>> markedWhenPicked;
    picker->setItemSelIndexBlock([&](int index) {
        picked << index;
        markedWhenPicked << marked(*picker);
    });
    // The current style again: the host still hears it.
    QTest::mouseClick(picker->items().at(1), Qt::LeftButton);
    // Another style: the host hears it while the old mark stands, then the grid marks the new one.
    QTest::mouseClick(picker->items().at(4), Qt::LeftButton);
    EXPECT_EQ(picked, (QList<int>{1, 4}));
    EXPECT_EQ(markedWhenPicked, (QList<QList<int>>{{1}, {1}}));
    EXPECT_EQ(marked(*picker), QList<int>{4});
    EXPECT_EQ(picker->selectIndex(), 4);

    // An index outside the list marks none.
    picker->setSelectIndex(7);
    picker->reloadData();
    EXPECT_TRUE(marked(*picker).isEmpty());
}

TEST(StylePicker, ThreeStylesARowInThePopUp)
{
    struct Case {
        int count;
        QList<QPoint> positions;
    };
    const Case cases[] = {
        {0, {}},
        {3, {{0, 0}, {100, 0}, {200, 0}}},
        {4, {{0, 0}, {100, 0}, {200, 0}, {0, 100}}},
        {5, {{0, 0}, {100, 0}, {200, 0}, {0, 100}, {100, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::unique_ptr<QVPanelTabVC> picker(QVPanelTabVC::createPanelTabWithImageArray(images(c.count)));
        picker->setGeometry(0, 0, 320, 230);
        picker->reloadData();
        ASSERT_EQ(picker->items().size(), c.positions.size());
        for (int i = 0; i < c.positions.size(); ++i) {
            EXPECT_EQ(picker->items().at(i)->geometry(), QRect(c.positions.at(i), QSize(100, 100))) << i;
            EXPECT_EQ(picker->items().at(i)->identifier(), QString::number(i));
        }
    }
}
