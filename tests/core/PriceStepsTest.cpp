#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

QString down(double p, const QString& code = QStringLiteral("01"), int market = 0, int stockType = 0)
{
    return CommonTools::minimumPriSpreadsCodeMarketTypeStockType(p, code, market, stockType);
}
QString up(double p, const QString& code = QStringLiteral("01"), int market = 0, int stockType = 0)
{
    return CommonTools::minimumAddPriSpreadsCodeMarketTypeStockType(p, code, market, stockType);
}

class PriceSteps : public ::testing::Test {
protected:
    void SetUp() override { QVClientConfig::shareClientConfig().setPriceStallDict(QVClientConfig::defaultPriceStallDict()); }
};

} // namespace

// Every bound of every band of every built-in code: at the bound, just below and just above,
// stepping down (lower < price <= upper) and up (lower <= price < upper).
TEST_F(PriceSteps, EveryBandBoundInBothDirections)
{
    const QJsonObject table = QVClientConfig::defaultPriceStallDict();
    const double eps = 1e-6;
    for (auto it = table.begin(); it != table.end(); ++it) {
        const QJsonArray bands = it.value().toArray();
        for (int i = 0; i < bands.size(); ++i) {
            const QJsonObject b = bands[i].toObject();
            const double start = b.value(u"start").toString().toDouble();
            const double end = b.value(u"end").toString().toDouble();
            const QString unit = b.value(u"unitPrice").toString();
            const QString prevUnit = i > 0 ? bands[i - 1].toObject().value(u"unitPrice").toString() : unit;
            const QString nextUnit =
                i + 1 < bands.size() ? bands[i + 1].toObject().value(u"unitPrice").toString() : unit;
            const std::string where = it.key().toStdString() + " band " + std::to_string(i);
            // Lower bound: down takes the band below, up this band.
            EXPECT_EQ(down(start, it.key()), prevUnit) << where << " down at start";
            EXPECT_EQ(up(start, it.key()), unit) << where << " up at start";
            EXPECT_EQ(down(start + eps, it.key()), unit) << where << " down above start";
            EXPECT_EQ(up(start - eps, it.key()), prevUnit) << where << " up below start";
            // Upper bound: down takes this band, up the band above.
            EXPECT_EQ(down(end, it.key()), unit) << where << " down at end";
            EXPECT_EQ(up(end, it.key()), nextUnit) << where << " up at end";
            EXPECT_EQ(down(end - eps, it.key()), unit) << where << " down below end";
            EXPECT_EQ(up(end + eps, it.key()), nextUnit) << where << " up above end";
        }
    }
}

TEST_F(PriceSteps, NamedCases)
{
    struct Case {
        double price;
        const char* code;
        int market, stockType;
        const char* down;
        const char* up;
    };
    const Case cases[] = {
        {0.25, "01", 0, 0, "0.001", "0.005"},
        {0.5, "01", 0, 0, "0.005", "0.010"},
        {10.0, "01", 0, 0, "0.010", "0.020"},
        {0.005, "01", 0, 0, "0.001", "0.001"},   // below the first band
        {9995, "01", 0, 0, "5.000", "5.000"},    // the last band's end
        {20000, "01", 0, 0, "5.000", "5.000"},   // beyond every band
        {0.25, "02", 0, 0, "0.001", "0.005"},    // unknown code: built-in spread table
        {5000, "02", 0, 0, "2.000", "5.000"},
        {1.0, "", 2, 0, "0.0001", "0.01"},       // US
        {1.01, "", 2, 0, "0.01", "0.01"},
        {0.5, "", 2, 0, "0.0001", "0.0001"},
        {0.05, "", 2, 801, "0.01", "0.01"},      // US option
        {12.3, "", 1, 4, "0.01", "0.001"},       // A-share stock type 4
        {12.3, "", 1, 0, "0.01", "0.01"},
        {12.3, "", 3, 0, "0.01", "0.01"},        // Singapore
        {12.3, "", 4, 0, "0.01", "0.01"},        // not recognised
    };
    for (const Case& c : cases) {
        EXPECT_EQ(down(c.price, QString::fromLatin1(c.code), c.market, c.stockType), QLatin1String(c.down))
            << c.price << " " << c.code << " market " << c.market;
        EXPECT_EQ(up(c.price, QString::fromLatin1(c.code), c.market, c.stockType), QLatin1String(c.up))
            << c.price << " " << c.code << " market " << c.market;
    }
}

TEST_F(PriceSteps, BuiltInSpreadTablesAtTheirBounds)
{
    EXPECT_EQ(CommonTools::getOldUnitPriceIsAdd(5000, false), u"2.000");
    EXPECT_EQ(CommonTools::getOldUnitPriceIsAdd(5000, true), u"5.000");
    EXPECT_EQ(CommonTools::getOldUnitPriceIsAdd(0, false), u"0.001");
    EXPECT_EQ(CommonTools::getOldUnitPriceIsAdd(0, true), u"0.001");
    EXPECT_EQ(CommonTools::getOldUnitPriceIsAdd(-1, true), u"0.001");
    EXPECT_EQ(CommonTools::getOldUnitPriceIsAdd(std::nan(""), true), u"0.001");
    EXPECT_EQ(CommonTools::getOldUnitPriceIsAdd(10, false), u"0.010");
    EXPECT_EQ(CommonTools::getOldUnitPriceIsAdd(10, true), u"0.020");
    EXPECT_EQ(CommonTools::getNewUnitPriceIsAdd(20, false), u"0.010");
    EXPECT_EQ(CommonTools::getNewUnitPriceIsAdd(20, true), u"0.020");
    EXPECT_EQ(CommonTools::getNewUnitPriceIsAdd(50, true), u"0.050");
    EXPECT_EQ(CommonTools::getNewUnitPriceIsAdd(50, false), u"0.020");
}

TEST_F(PriceSteps, BandsWithoutStepsOrBoundsFallBack)
{
    // A band without a step does not stop the lookup: the first/last band rule, then the built-in table.
    QVClientConfig::shareClientConfig().setPriceStallDict(QJsonDocument::fromJson(R"({
        "07":[{"start":"1","end":"2"},{"start":"2","end":"3","unitPrice":"0.5"}],
        "08":[],
        "09":[{"end":"1","unitPrice":"0.2"}]})").object());
    EXPECT_EQ(down(1.5, QStringLiteral("07")), u"0.010"); // built-in
    EXPECT_EQ(down(0.5, QStringLiteral("07")), u"0.005"); // first band has no step -> built-in
    EXPECT_EQ(down(4, QStringLiteral("07")), u"0.5");     // last band's step
    EXPECT_EQ(up(0.25, QStringLiteral("08")), u"0.005");  // empty bands -> built-in
    EXPECT_EQ(down(0.5, QStringLiteral("09")), u"0.2");   // missing start reads 0
    // No table at all.
    QVClientConfig::shareClientConfig().setPriceStallDict({});
    EXPECT_EQ(down(0.25, QStringLiteral("01")), u"0.001");
    EXPECT_EQ(up(0.25, QStringLiteral("01")), u"0.005");
}
