// The share-transfer strip: the dot in its level's colour in both skins, the sentence of the kind
// with the moved share, cut within the strip, and only a double click with a block set acting.
#include "data/theme/QVSkinThemeManager.h"
#include "quote/related/QVStockTransferTipView.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The date given here is what the double-click test reads back to recognise the notice its block
// received. The rate is already formatted text, so the expected sentences hold it unchanged,
// percent sign included.
QVStockTransferMessageModel notice(qint64 colorType, qint64 transferType, const QString& rate = QStringLiteral("2.35%"))
{
    QVStockTransferMessageModel m;
    m.colorType = colorType;
    m.transferType = transferType;
    m.transferRateShow = rate;
    m.transferDate = QStringLiteral("2024-05-10");
    return m;
}

} // namespace

TEST(ShareTransferTip, DotColourAndSentenceInBothSkins)
{
    struct Case {
        qint64 colorType, transferType;
        const char* colour;
        const char* sentence;
    };
    // Colour level and kind are set independently: the row {2, 1} must give yellow with the
    // single-day sentence. Were the view to mix up the two fields, that row would come out red
    // with the non-market sentence.
    const Case cases[] = {
        {2, 1, "kTheme_Not_in_ccass_Yellow", "有股东从非中央结算系统单日转出2.35%股票"},
        {3, 3, "kTheme_Not_in_ccass_Green", "有股东从非中央结算系统连续3交易日累计转出2.35%股票"},
        {1, 2, "kTheme_Not_in_ccass_Red", "出现非市场操作转仓不少于2.35%股票"},
    };
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
        for (const Case& c : cases) {
            QVStockTransferTipView tip;
            tip.resize(400, 22);
            tip.show();
            tip.setModel(notice(c.colorType, c.transferType));
            EXPECT_EQ(tip.text(), QString::fromUtf8(c.sentence));
            const QImage shot = qvtest::renderWidget(tip);
            // The 12-pixel dot at (10, 5) leaves 5 pixels above and below in a strip 22 high. Its
            // integer centre is (15, 10), well inside the circle.
            const QPoint dotCentre = tip.circleView()->geometry().center();
            EXPECT_EQ(tip.circleView()->geometry(), QRect(10, 5, 12, 12));
            EXPECT_TRUE(qvtest::colorAt(shot, dotCentre, skins.colorForName(QString::fromLatin1(c.colour)), 10))
                << c.colour << " skin " << skin;
            EXPECT_TRUE(qvtest::colorAt(shot, QPoint(2, 2), skins.colorForName("kTheme_kmain_bg"), 6)) << skin;
        }
    }
    // The loop ends in the dark skin and the skin manager is shared, so the white one is put back
    // for the tests that follow.
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST(ShareTransferTip, OnlyADoubleClickWithABlockActs)
{
    QVStockTransferTipView tip;
    tip.resize(160, 22);
    tip.show();
    tip.setModel(notice(1, 1));
    // A sentence wider than the strip is cut within it.
    EXPECT_LE(tip.tipLabel()->geometry().right(), tip.width() - 3);
    // In a strip 160 wide the label may reach x = 157 at most; eliding on the right keeps the
    // start of the sentence readable.
    EXPECT_EQ(tip.tipLabel()->lineBreakMode(), Qt::ElideRight);

    QTest::mouseDClick(&tip, Qt::LeftButton, {}, QPoint(50, 11)); // no block: nothing
    QList<QString> opened;
    tip.setDoubleClickEvent([&](const QVStockTransferMessageModel& m) { opened << m.transferDate; });
    QTest::mouseClick(&tip, Qt::LeftButton, {}, QPoint(50, 11));
    EXPECT_TRUE(opened.isEmpty()) << "a single click";
    QTest::mouseDClick(&tip, Qt::LeftButton, {}, QPoint(50, 11));
    EXPECT_EQ(opened, QList<QString>{"2024-05-10"});
    // The block stays set and only the notice is cleared, so a count still at 1 shows that the
    // missing notice alone stops the double click.
    tip.setModel(std::nullopt);
    QTest::mouseDClick(&tip, Qt::LeftButton, {}, QPoint(50, 11));
    EXPECT_EQ(opened.size(), 1) << "no notice, nothing to open";
}
