/*
 * Fills one record of each of two protobuf types from a single table, turns them into variant maps
 * and feeds these into QVStockModel by four routes: two service calls, key-value setting and JSON
 * mapping. The same table then drives the checks, so each route must deliver every value to its
 * getter. The ranking services are shared state, so they are reset before the install and again at
 * the end.
 */
#include "data/member/QVRankingSnapshotServices.h"
#include "data/security/QVStockModel.h"
#include "proto/QVMessageFields.h"
#include "proto/quote_snapshot.pb.h"

#include <gtest/gtest.h>

#include <QJsonObject>

namespace {

// The quote records' upper-case field names and the snapshot fields they fill.
struct RenamedField {
    // Serves both as the protobuf field name given to setText and as the key given to
    // keyOfRecordField.
    const char* recordField;
    QString (QVStockModel::*snapshotField)() const;
    const char* value;
};

// The values differ from row to row, so one that lands in another row's field, such as 11.10 read
// back through pb, fails the check.
const RenamedField kRenamed[] = {
    {"PE", &QVStockModel::pe, "11.10"},
    {"PB", &QVStockModel::pb, "2.20"},
    {"peTTM", &QVStockModel::peTtm, "33.30"},
    {"epsTTM", &QVStockModel::epsTtm, "4.44"},
    {"payoutRatioTTM", &QVStockModel::payoutRatioTtm, "55.00"},
    {"dividendRatioTTM", &QVStockModel::dividendRatioTtm, "6.60"},
};

template <class Record>
Record recordWithRenamedFields()
{
    Record vo;
    vo.set_securitycode("00700.HK");
    vo.set_datatype("10000");
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
    // function must return a Record.
    for (const RenamedField& f : kRenamed)
        EXPECT_TRUE(qv::QVMessageFields::setText(&vo, f.recordField, f.value)) << f.recordField;
    return vo;
}

} // namespace

// The detail records of the quote lists (66 and the per-market 10104 lines) spell six fields in
// upper case; their values reach the snapshot's fields of the same meaning.
TEST(SnapshotRecordKeys, UpperCaseRecordFieldsFillTheirSnapshotFields)
{
    // Shows only that the name changes; the getter loop further down proves which field each value
    // reaches.
    for (const RenamedField& f : kRenamed)
        EXPECT_NE(QVStockModel::keyOfRecordField(QString::fromLatin1(f.recordField)), QString::fromLatin1(f.recordField));
    EXPECT_EQ(QVStockModel::keyOfRecordField(QStringLiteral("lastPrice")), QStringLiteral("lastPrice"));
    EXPECT_EQ(QVStockModel::keyOfRecordField(QStringLiteral("pe")), QStringLiteral("pe"));

    qv::RankingServices::resetForTesting();
    qv::RankingSnapshotServices::install();
    const auto& services = qv::RankingServices::current();
    const QVariantMap detail = qv::QVMessageFields::toVariantMap(recordWithRenamedFields<HqDetailBySecurityCodesVO>());
    const QVariantMap basic = qv::QVMessageFields::toVariantMap(recordWithRenamedFields<HqBasicDetailVo>());

    const std::shared_ptr<QVStockModel> fromList = services.snapshotWithFields(detail);
    const std::shared_ptr<QVStockModel> fromMarketLine = services.dataCentreSnapshot(QStringLiteral("00700.HK"), basic);
    QVStockModel byKeyValue;
    byKeyValue.setValuesForKeysWithDictionary(QVStockModel::withSnapshotKeys(detail));
    QVStockModel byMapper;
    byMapper.modelSetWithJSON(QJsonObject::fromVariantMap(QVStockModel::withSnapshotKeys(basic)));
    // Stops on a null result, because the loop below dereferences both pointers.
    ASSERT_TRUE(fromList && fromMarketLine);
    for (const QVStockModel* m : {fromList.get(), fromMarketLine.get(), &byKeyValue, &byMapper})
        for (const RenamedField& f : kRenamed)
            EXPECT_EQ((m->*f.snapshotField)(), QString::fromLatin1(f.value)) << f.recordField;

    // A record that carries a field under both spellings keeps the snapshot's own.
    const QVariantMap both{{QStringLiteral("PE"), QStringLiteral("1")}, {QStringLiteral("pe"), QStringLiteral("2")}};
    EXPECT_EQ(QVStockModel::withSnapshotKeys(both), (QVariantMap{{QStringLiteral("pe"), QStringLiteral("2")}}));
    qv::RankingServices::resetForTesting();
}
