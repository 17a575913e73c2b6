// What the futures ticket puts in its quantity field when a contract's product information
// arrives: the lot, layout 3's saved buy preset, the host's fill number once, nothing for a lot
// size of 0, and a linked click's quantity kept through the first answer.
#include "trade/model/futures/QVSpTicketModel.h"

#include <gtest/gtest.h>

using qv::SpTicketModel;

namespace {

QString fq(const char* text)
{
    return QString::fromUtf8(text);
}

qv::SpProductInfo product(qint64 lot)
{
    return {lot, 0, fq("1"), fq("50"), fq("20270129"), true};
}

void showHsiContract(SpTicketModel& m)
{
    m.setContract(fq("HSI2601"), fq("HSI2601"), fq("name"), fq("10011"), true);
}

} // namespace

TEST(SpTicketFill, ProductInformationFillsTheLotOrTheSavedPreset)
{
    struct Case {
        int layout;
        QVariant selectRow; // invalid: no presets stored
        qint64 lot;
        const char* quantity;
    };
    const Case cases[] = {
        {0, QVariant(), 2, "2"},
        {0, 2, 2, "2"},       // presets are layout 3's only
        {3, 2, 1, "20"},      // the entry at "selectRow"
        {3, 0, 1, "1"},       // "selectRow" 0 offers the lot
        {3, 9, 1, "1"},       // beyond the list: the lot
        {3, QVariant(), 1, "1"},
        {0, QVariant(), 0, ""}, // lot size 0 fills nothing
    };
    for (const Case& c : cases) {
        SpTicketModel m(c.layout);
        if (c.selectRow.isValid())
            m.buyPresets = [row = c.selectRow] {
                return QVariantMap{{fq("data"), QStringList{fq("不锁定"), fq("10"), fq("20"), fq("30")}},
                                   {fq("selectRow"), row}};
            };
        showHsiContract(m);
        m.applyProductInfo(product(c.lot));
        EXPECT_EQ(m.quantityText(), fq(c.quantity)) << "layout " << c.layout << " row " << c.selectRow.toInt();
        if (c.lot == 0) {
            EXPECT_EQ(m.priceStep(), 1.0) << "the tick is still taken";
            EXPECT_TRUE(m.nightBoxVisible());
        }
    }
}

TEST(SpTicketFill, HostFillNumberOnceAndTheSameContractRefillsTheLot)
{
    SpTicketModel m(1);
    // The trade page fills from a short position of 3: the field shows 3, once.
    m.setHostFillNumber(fq("3"));
    showHsiContract(m);
    m.applyProductInfo(product(1));
    EXPECT_EQ(m.quantityText(), fq("3"));
    m.typeQuantity(fq("7"));
    // Showing the same contract again puts the lot back.
    showHsiContract(m);
    m.applyProductInfo(product(1));
    EXPECT_EQ(m.quantityText(), fq("1"));

    // A linked module's level click on another contract keeps its quantity through the first
    // product information; the next one fills the lot again.
    m.linkedLevelClick(fq("MHI2601"), fq("MHI2601"), fq("name"), fq("10011"), true, true, fq("17800"), fq("4"));
    m.applyQuote(fq("17810"), fq("17809"), fq("17812"));
    m.applyProductInfo(product(1));
    EXPECT_EQ(m.quantityText(), fq("4"));
    EXPECT_EQ(m.priceText(), fq("17800"));
    m.applyProductInfo(product(1));
    EXPECT_EQ(m.quantityText(), fq("1"));
}
