// The ADR and A/H boxes of the related column drawn at the column's width: the counterpart's
// figures stand whole beside a long name, and the ADR help tip is tall enough for its text.
#include "quote/related/QVStockADRInfoVC.h"
#include "quote/related/QVStockAHDetailVC.h"
#include "quote/related/RelatedPaint.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/controls/TipsWindow.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

// The column's width in a 1920-point main window.
constexpr int kColumnWidth = 400;

HqAdrInfoDataResponse adrAnswer(const char* hk, const char* us, const char* counterpart, const char* name,
                                const char* last, const char* change, const char* percent)
{
    HqAdrInfoDataResponse a;
    a.mutable_adrdata()->set_hksecuritycode(hk);
    a.mutable_adrdata()->set_ussecuritycode(us);
    a.mutable_adrdata()->set_exchangeprice("82.301");
    a.mutable_adrdata()->set_highandlowlimitedtohk("-0.36");
    a.mutable_adrdata()->set_ustohkrate("7.8000");
    a.mutable_hqdata()->set_securitycode(counterpart);
    a.mutable_hqdata()->set_name(name);
    a.mutable_hqdata()->set_lastprice(last);
    a.mutable_hqdata()->set_highandlow(change);
    a.mutable_hqdata()->set_highandlowlimited(percent);
    return a;
}

void expectWholeBesideTheLink(const QRectF& link, const QRectF& price, const QString& priceLine)
{
    EXPECT_GE(price.width() + 0.5, qv::related::textWidth(priceLine, 12)) << priceLine.toStdString();
    EXPECT_LE(link.right(), price.left()) << priceLine.toStdString();
    EXPECT_GT(link.width(), 0);
}

} // namespace

class CounterpartBoxes : public ::testing::Test {
protected:
    void SetUp() override { controltest::useSkin(0); }
};

// A US share's Hong Kong counterpart with a long name: the name gives way, the price, change and
// percentage stand whole.
TEST_F(CounterpartBoxes, TheCounterpartsFiguresStandWholeBesideALongName)
{
    struct Case {
        const char* held;
        const char* heldType;
        HqAdrInfoDataResponse answer;
    };
    const Case cases[] = {
        {"BABA", "20000",
         adrAnswer("09988.HK", "BABA", "09988.HK", "璇骁集团-W", "82.600", "0.150", "0.18")},
        {"BABA", "20000",
         adrAnswer("09988.HK", "BABA", "09988.HK", "璇骁集团-W股份有限公司", "1082.600", "-110.150", "-10.18")},
        {"09988.HK", "10000", adrAnswer("09988.HK", "BABA", "BABA", "璇骁集团", "73.86", "-0.64", "-0.86")},
    };
    for (const Case& c : cases) {
        QVStockADRInfoVC box;
        box.resize(kColumnWidth, 44);
        box.requestAdrInfoData(QVStockItem::itemWithCode(QString::fromLatin1(c.held), QString(),
                                                         QString::fromLatin1(c.heldType)),
                               false);
        box.updateUI(c.answer);
        box.grab();
        SCOPED_TRACE(box.counterpartText().toStdString());
        expectWholeBesideTheLink(box.counterpartRect(), box.priceLineRect(), box.priceLineText());
    }

    QVStockAHDetailVC ah;
    ah.resize(kColumnWidth, 44);
    ah.requestAHDetailData(QVStockItem::itemWithCode(QStringLiteral("601318.SH"), QString(), QStringLiteral("30000")), false);
    HqQueryAhkDetailResponse answer;
    answer.mutable_data()->set_securitycode("02318.HK");
    answer.mutable_data()->set_name("琮晞保险集团股份有限公司-H");
    answer.mutable_data()->set_exchangeprice("40.74");
    answer.mutable_data()->set_highandlowlimitedtoah("-1.97");
    answer.mutable_data()->set_lastprice("1044.000");
    answer.mutable_data()->set_highandlow("-10.100");
    answer.mutable_data()->set_highandlowlimited("-10.23");
    ah.reloadData(answer);
    ah.grab();
    expectWholeBesideTheLink(ah.destinationRect(), ah.priceLineRect(), ah.priceLineText());
}

// The help tip is as tall as its text wraps in the tip window (between words, inside the
// window's padding): its first and last lines, the exchange rate among them, are not cut.
TEST_F(CounterpartBoxes, TheAdrHelpTipHoldsItsWholeText)
{
    QVStockADRInfoVC box;
    box.resize(kColumnWidth, 44);
    box.requestAdrInfoData(QVStockItem::itemWithCode(QStringLiteral("09988.HK"), QString(), QStringLiteral("10000")), false);
    box.updateUI(adrAnswer("09988.HK", "BABA", "BABA", "璇骁集团", "73.86", "-0.64", "-0.86"));
    auto* tips = box.findChild<QVTipsButton*>(QStringLiteral("adrTipsButton"));
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->text(), box.tipText());
    const QSizeF size = tips->tipViewSize();
    EXPECT_EQ(size.width(), 245);
    const QFontMetricsF metrics(TipsWindow::tipFont());
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, size.width() - 6, 1e6), Qt::TextWordWrap, box.tipText());
    EXPECT_GE(size.height(), needed.height()) << "tip " << size.height() << " for a text of " << needed.height();
}
