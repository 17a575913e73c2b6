// The chart helper's label and button factories.
#include "ui/chart/KLineCommonViews.h"

#include "core/config/QVClientConfig.h"
#include "core/theme/QVColorConfiger.h"
#include "core/theme/QVHexColor.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

// Creates labels and buttons through the two factories under a throwaway parent widget and reads
// the result back from the finished controls. Each test covers both the defaults taken for absent
// optional colours and colours passed in explicitly. No chart is needed, since the factories work
// on a plain widget.
TEST(KLineCommonViews, LabelTakesTheGivenLookAndJoinsItsParent)
{
    QWidget parent;
    struct Case {
        std::optional<QColor> color;
        QColor expected;
        double size;
        Qt::Alignment alignment;
    };
    // The first row leaves the colour out and expects white; the second passes a colour and a
    // fractional size.
    const Case cases[] = {
        {std::nullopt, QColor(Qt::white), 12, Qt::AlignLeft},
        {QColor(QStringLiteral("#E23B3B")), QColor(QStringLiteral("#E23B3B")), 9.5, Qt::AlignRight | Qt::AlignVCenter},
    };
    for (const Case& c : cases) {
        QVLabel* label = KLineCommonViews::addLabelWithTitle(QStringLiteral("最高"), &parent, c.color, c.size, c.alignment);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->parentWidget(), &parent);
        EXPECT_EQ(label->text(), QStringLiteral("最高"));
        EXPECT_EQ(label->textColor(), c.expected);
        EXPECT_EQ(label->lineBreakMode(), Qt::ElideRight);
        EXPECT_EQ(label->alignment(), c.alignment);
        // The size is rounded down, not to the nearest: 9.5 must come out as 9, while 12 stays 12.
        EXPECT_DOUBLE_EQ(qv::fontPixels(label->font()), std::floor(c.size)) << "whole pixels";
    }
    // One label per row, both still alive because the parent owns them until it goes out of scope.
    EXPECT_EQ(parent.findChildren<QVLabel*>().size(), 2);
}

TEST(KLineCommonViews, ButtonDefaultsToTheMainTextColourOnAClearBackground)
{
    QWidget parent;
    const QRect frame(10, 20, 60, 24);
    QPushButton* plain = KLineCommonViews::buttonWithFrame(frame, QStringLiteral("复权"), 11, std::nullopt, std::nullopt, &parent);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->geometry(), frame);
    EXPECT_EQ(plain->text(), QStringLiteral("复权"));
    EXPECT_DOUBLE_EQ(qv::fontPixels(plain->font()), 11);
    // Read from the active colour configuration instead of written as a literal, so the check
    // holds whichever skin is set.
    const QColor mainText = qv::colorWithHexString(QVClientConfig::shareClientConfig().colorConfiger().txtMainColor());
    EXPECT_EQ(plain->palette().color(QPalette::ButtonText), mainText);
    EXPECT_EQ(plain->palette().color(QPalette::Button).alpha(), 0);

    QPushButton* coloured = KLineCommonViews::buttonWithFrame(frame, QStringLiteral("周期"), 11, QColor(Qt::red),
                                                              QColor(Qt::black), &parent);
    EXPECT_EQ(coloured->palette().color(QPalette::ButtonText), QColor(Qt::red));
    EXPECT_EQ(coloured->palette().color(QPalette::Button), QColor(Qt::black));
}
