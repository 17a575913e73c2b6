// The new-stock record: the shown code, creation at a screening answer, the detail copy that
// replaces every figure, and the key/value form the list sorts by.
#include "analysis/model/ipo/QVNewStockModel.h"

#include "proto/ipo.pb.h"

#include <QHash>

#include <gtest/gtest.h>

// Exactly one dot is required. With none, or with two as in "A.B.C", there is no shown code, and
// the data type is set whatever the code looks like.
TEST(NewStockRecord, CodeShowedIsThePartBeforeTheOnlyDot)
{
    struct Case {
        const char* code;
        const char* shown;
    } cases[] = {{"00700.HK", "00700"}, {"00700", ""}, {"A.B.C", ""}, {"", ""}};
    for (const Case& c : cases) {
        const QVNewStockModel m = QVNewStockModel::recordWithCode(QString::fromLatin1(c.code));
        EXPECT_EQ(m.codeShowed(), QString::fromLatin1(c.shown)) << c.code;
        EXPECT_EQ(m.dataType(), QStringLiteral("10000"));
    }
    // A later code without one "." keeps the shown code it had.
    QVNewStockModel m = QVNewStockModel::recordWithCode(QStringLiteral("02598.HK"));
    // The shown code is stored and not derived on reading. It survives even an empty security
    // code, so the two can differ after a change.
    m.setSecurityCode(QStringLiteral("02598"));
    EXPECT_EQ(m.codeShowed(), QStringLiteral("02598"));
    m.setSecurityCode(QString());
    EXPECT_EQ(m.codeShowed(), QStringLiteral("02598"));
    EXPECT_TRUE(m.securityCode().isEmpty());
}

// The result list's use of records: one per code in a map that is never cleared, rows rebuilt
// from each screening answer, details copied by code.
TEST(NewStockRecord, ACodeKeepsItsFiguresAcrossScreeningsUntilNewDetailsAndAnEmptyCodeStaysUnfilled)
{
    QHash<QString, QVNewStockModel> map;
    // Takes the known record of a code or makes a new one. Figures that details put into the map
    // show in the rows of the next screening, which is why the test screens a second time before
    // it reads them.
    auto screening = [&](const QStringList& codes) {
        QList<QVNewStockModel> rows;
        for (const QString& code : codes) {
            QVNewStockModel record = map.contains(code) ? map.value(code) : QVNewStockModel::recordWithCode(code);
            // Without this check all rows with an empty code would share one map entry, and a
            // detail without a code would fill it.
            if (!record.securityCode().isEmpty())
                map.insert(record.securityCode(), record);
            rows << record;
        }
        return rows;
    };
    auto details = [&](const NewIpoPickResultDetailResponse& answer) {
        for (const HqNewIpoPickResultDetailVO& d : answer.data()) {
            const QString code = QString::fromStdString(d.securitycode());
            // Indexing a QHash with an unknown key would insert a default record, so a detail for
            // a code that was never screened has to be skipped first.
            if (map.contains(code))
                map[code].setValuesWithDetail(d);
        }
    };

    const QList<QVNewStockModel> first = screening({QStringLiteral("02978.HK"), QString()});
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first.at(1).dataType(), QStringLiteral("10000"));
    EXPECT_EQ(map.size(), 1) << "an empty code makes a row but no map entry";

    NewIpoPickResultDetailResponse answer;
    HqNewIpoPickResultDetailVO* row = answer.add_data();
    row->set_securitycode("02978.HK");
    row->set_preipohighlowlimited("12.50");
    row->set_closechg("8.00");
    HqNewIpoPickResultDetailVO* empty = answer.add_data();
    empty->set_closechg("99.00"); // the empty code's row: nothing receives it
    details(answer);

    const QList<QVNewStockModel> second = screening({QStringLiteral("02978.HK")});
    EXPECT_EQ(second.at(0).value(QStringLiteral("preIpoHighLowLimited")), QStringLiteral("12.50"));
    EXPECT_EQ(second.at(0).value(QStringLiteral("closeChg")), QStringLiteral("8.00"));

    // A later detail without the grey-market change clears the old value.
    NewIpoPickResultDetailResponse later;
    // This detail sets only the code and the closing change. Since a detail replaces every figure,
    // the earlier 12.50 must go and 8.00 must become 9.00.
    later.add_data()->set_securitycode("02978.HK");
    later.mutable_data(0)->set_closechg("9.00");
    details(later);
    const QVNewStockModel& record = map[QStringLiteral("02978.HK")];
    EXPECT_TRUE(record.value(QStringLiteral("preIpoHighLowLimited")).isEmpty());
    // The cleared figure is an empty text and not a null one, so code that tests for null does not
    // see it as missing.
    EXPECT_FALSE(record.value(QStringLiteral("preIpoHighLowLimited")).isNull());
    EXPECT_EQ(record.value(QStringLiteral("closeChg")), QStringLiteral("9.00"));
    EXPECT_EQ(record.codeShowed(), QStringLiteral("02978"));
}

TEST(NewStockRecord, KeyValueFormUsesTheFieldNamesBothWays)
{
    QVNewStockModel m = QVNewStockModel::recordWithCode(QStringLiteral("02978.HK"));
    // The keys are the record's own field names. The entries for name and listingDate are accepted
    // without error but do not come out again in the form below.
    m.setValuesForKeysWithDictionary({{QStringLiteral("closeChg"), QStringLiteral("-3.20")},
                                      {QStringLiteral("year"), QStringLiteral("2025-03-14")},
                                      {QStringLiteral("name"), QStringLiteral("ignored")},
                                      {QStringLiteral("listingDate"), QStringLiteral("ignored")},
                                      {QStringLiteral("warningSign"), QStringLiteral("1")}});
    const QVariantMap form = m.dictionaryWithValues();
    EXPECT_EQ(form.value(QStringLiteral("closeChg")).toString(), QStringLiteral("-3.20"));
    EXPECT_EQ(form.value(QStringLiteral("year")).toString(), QStringLiteral("2025-03-14"));
    EXPECT_FALSE(form.contains(QStringLiteral("name")));
    EXPECT_FALSE(form.contains(QStringLiteral("listingDate")));
    EXPECT_TRUE(m.hasWarning());
    // The copy starts as a default record and gets everything from the form, so whatever equality
    // compares has to be carried by the form. A field that is compared but not written there would
    // break this check.
    QVNewStockModel copy;
    copy.setValuesForKeysWithDictionary(form);
    EXPECT_EQ(copy, m);
    // Both an empty sign and "0" mean no warning, so testing the sign for emptiness alone would be
    // wrong.
    for (const char* none : {"", "0"}) {
        m.setWarningSign(QString::fromLatin1(none));
        EXPECT_FALSE(m.hasWarning()) << none;
    }
    // Fixes the size of the name list, so adding or removing a detail field also means changing
    // this number.
    EXPECT_EQ(QVNewStockModel::detailFieldNames().size(), 18);
}
