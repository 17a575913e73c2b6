/*
 * Checks how a stock item turns its code, name and data type into derived values: the shown code,
 * market, stock type, block type and localized name. Items are built from those three strings, and
 * further setters then run to show which values are derived again and which stay. The derivation
 * also reads state outside the item: rows of the shared code table added with putRow, the
 * interface language, and an installed service callback. The order of calls therefore matters,
 * since a row or callback has to be in place before the value depending on it is derived. Later
 * cases cover partial copies, the binary archive with damaged input, and the conversion between
 * search rows and items.
 */
#include "data/security/QVSearchStockData.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockList.h"
#include "data/security/QVStockModel.h"
#include "tests/data/SecurityTestSupport.h"

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

using qvtest::SecurityTest;

class QVStockItemTest : public SecurityTest {};

TEST_F(QVStockItemTest, CodeShowedDropsTheMarketSuffixAndFollowsTheCode)
{
    // The suffix is matched in either case, and only market suffixes are cut. "BRK.B" keeps its
    // dot part, so cutting at the last dot would be wrong.
    const std::pair<const char*, const char*> cases[] = {
        {"00700.HK", "00700"}, {"000001.SH", "000001"}, {"000001.sh", "000001"}, {"399001.SZ", "399001"},
        {"00700.hk", "00700"}, {"TSLA", "TSLA"},         {"HSI.HK", "HSI"},       {"BRK.B", "BRK.B"},
    };
    for (const auto& [code, shown] : cases) {
        QVStockItem item(QString::fromLatin1(code), QStringLiteral("x"), QStringLiteral("10000"));
        EXPECT_EQ(item.codeShowed(), QString::fromLatin1(shown)) << code;
    }
    QVStockItem item(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000"));
    EXPECT_EQ(item.codeShowed(), QStringLiteral("00700"));
    // The shown code must change with the code: a value kept from "00700.HK" would still read
    // "00700" here.
    item.setSecurityCode(QStringLiteral("600519.SH"));
    EXPECT_EQ(item.codeShowed(), QStringLiteral("600519"));
    // An item without a code gives a null string, not merely an empty one.
    EXPECT_TRUE(QVStockItem().codeShowed().isNull());
}

// Rows of the code table are shared: the database worker reads every row of a new master while
// other threads look the same rows up. Reading one writes nothing (a sanitizer build reports a
// read that fills a cache on a shared row).
TEST_F(QVStockItemTest, CodeShowedOfSharedRowsReadsFromSeveralThreadsAtOnce)
{
    constexpr int kRows = 2000;
    std::vector<QVStockList::Row> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        auto row = std::make_shared<QVSearchStockData>();
        // The number is padded to five digits, so i = 7 gives "00007.HK", and the readers expect
        // "00007" back.
        row->setSecurityCode(QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')));
        row->setDataType(QStringLiteral("10000"));
        rows.push_back(std::move(row));
    }
    std::atomic<int> wrong{0};
    // The count must equal the number of threads started below. The latch holds each reader until
    // the last arrives, so the reads overlap; with fewer threads than the count they would wait
    // forever.
    std::latch start(4);
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        // The lambda captures by reference, which holds only because the threads are joined before
        // rows, wrong and start go out of scope.
        readers.emplace_back([&] {
            start.arrive_and_wait();
            for (int i = 0; i < kRows; ++i) {
                // Copying is part of what is tested: the copy constructor reads a row that other
                // threads are reading too, and the copy must show the same code.
                const QVSearchStockData copy(*rows[i]);
                if (rows[i]->codeShowed() != QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))
                    || copy.codeShowed() != rows[i]->codeShowed())
                    ++wrong;
            }
        });
    }
    // Joining comes before the counter is read, so the total is final. A std::thread destroyed
    // while still joinable would end the program.
    for (auto& r : readers)
        r.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(QVStockItemTest, EmptyOrNonTextCodeAndDataTypeAreIgnored)
{
    QVStockItem item(QStringLiteral("00700.HK"), QStringLiteral("腾讯"), QStringLiteral("10000"));
    item.setSecurityCode(QString());
    item.setSecurityCode(QStringLiteral(""));
    // A number is refused even though QVariant could convert 700 to text; the value must already
    // be a string.
    item.setSecurityCode(QVariant(700));
    EXPECT_EQ(item.securityCode(), QStringLiteral("00700.HK"));
    item.setDataType(QStringLiteral(""));
    item.setDataType(QVariant(20000));
    EXPECT_EQ(item.dataType(), QStringLiteral("10000"));
    // Data type "20000" would give market 2, so 0 shows that the refused number did not reach the
    // derived fields either.
    EXPECT_EQ(item.marketType(), 0);
}

TEST_F(QVStockItemTest, DerivesMarketAndStockTypeFromDataTypeAndCode)
{
    QVStockItem spx(QStringLiteral("SPX"), QStringLiteral("标普500"), QStringLiteral("20001"));
    EXPECT_EQ(spx.marketType(), 2);
    EXPECT_EQ(spx.stockType(), 1);
    // Same data type as SPX but another stock type, so the code takes part in the derivation:
    // "20001" gives 1 for SPX and 202 for VIX.
    QVStockItem vix(QStringLiteral("VIX"), QStringLiteral("VIX"), QStringLiteral("20001"));
    EXPECT_EQ(vix.stockType(), 202);
    // The market is not simply the leading digit: "10000" gives 0, while "10008" gives 4. The
    // stock type -1 marks a data type with no known kind.
    QVStockItem unknown(QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("10008"));
    EXPECT_EQ(unknown.marketType(), 4);
    EXPECT_EQ(unknown.stockType(), -1);
    // With no data type both values stay 0, the same as for an ordinary "10000" share, so 0 alone
    // does not tell whether a type was set.
    QVStockItem noType(QStringLiteral("X"), QStringLiteral("X"), QString());
    EXPECT_EQ(noType.marketType(), 0);
    EXPECT_EQ(noType.stockType(), 0);
}

TEST_F(QVStockItemTest, SubTypeRefinementFollowsTheCodeTable)
{
    // Without master rows nothing is refined.
    QVStockItem rights(QStringLiteral("02978.HK"), QStringLiteral("供股"), QStringLiteral("10000"));
    EXPECT_EQ(rights.stockType(), 0);
    QVStockItem otc(QStringLiteral("RIVN"), QStringLiteral("里维安"), QStringLiteral("20000"));
    EXPECT_EQ(otc.stockType(), 0);

    // The rows are added only after the first two items exist, so those items hold the unrefined
    // type 0 and show what the table changes.
    putRow(QStringLiteral("02978.HK"), QStringLiteral("10000"), QStringLiteral("RIGHTS"));
    putRow(QStringLiteral("RIVN"), QStringLiteral("20000"), QStringLiteral("20"));

    QVStockItem rights2(QStringLiteral("02978.HK"), QStringLiteral("供股"), QStringLiteral("10000"));
    EXPECT_EQ(rights2.stockType(), 6);
    // "20000" is processed again even when unchanged: the table has been loaded since.
    otc.setDataType(QStringLiteral("20000"));
    EXPECT_EQ(otc.marketType(), 2);
    EXPECT_EQ(otc.stockType(), 201);
    // Any other unchanged data type is not derived again: an overwritten stock type survives.
    QVStockItem hk(QStringLiteral("00700.HK"), QStringLiteral("腾讯"), QStringLiteral("10002"));
    // 77 serves as a marker: if the next call derived the type again, it would be replaced.
    hk.setStockType(77);
    hk.setDataType(QStringLiteral("10002"));
    EXPECT_EQ(hk.stockType(), 77);

    // The item's own sub-type "RIGHTS" counts when a master row exists.
    putRow(QStringLiteral("00001.HK"), QStringLiteral("10000"), QStringLiteral(""));
    QVStockItem own(QStringLiteral("00001.HK"), QStringLiteral("长和"), QStringLiteral("10000"));
    EXPECT_EQ(own.stockType(), 0);
    // Setting the sub-type is enough to move the stock type from 0 to 6; no further setDataType
    // call is needed.
    own.setSubType(QStringLiteral("RIGHTS"));
    EXPECT_EQ(own.stockType(), 6);
}

TEST_F(QVStockItemTest, ABlockTypeComesFromTheMasterRowOfMainlandCodes)
{
    putRow(QStringLiteral("688981.SH"), QStringLiteral("30000"), QString(), 301);
    // The row holds 999 so that the 0 expected below proves the table value is passed over for a
    // Hong Kong code, not that it was absent.
    putRow(QStringLiteral("00700.HK"), QStringLiteral("10000"), QString(), 999);
    QVStockItem star(QStringLiteral("688981.SH"), QStringLiteral("中芯国际"), QStringLiteral("30000"));
    EXPECT_EQ(star.aBlockType(), 301);
    QVStockItem hk(QStringLiteral("00700.HK"), QStringLiteral("腾讯"), QStringLiteral("10000"));
    EXPECT_EQ(hk.aBlockType(), 0);
    // A lookup is exact: a lower-case suffix finds nothing.
    QVStockItem lower(QStringLiteral("688981.sh"), QStringLiteral("中芯国际"), QStringLiteral("30000"));
    // This differs from codeShowed, which accepts "688981.sh" style suffixes: a code can display
    // correctly and still miss its row.
    EXPECT_EQ(lower.aBlockType(), 0);
}

TEST_F(QVStockItemTest, NamesAndUSOptionUnderscores)
{
    QVStockItem before(QStringLiteral("AAPL260116C190000"), QStringLiteral("AAPL_260116_190.00C"),
                       QStringLiteral("20003"));
    EXPECT_EQ(before.name(), QStringLiteral("AAPL 260116 190.00C"));
    // The name arrives after the data type here. The replacement depends on type "20003", as the
    // "A_B" share below keeps its underscore.
    QVStockItem after(QStringLiteral("AAPL260116C190000"), QString(), QStringLiteral("20003"));
    after.setName(QStringLiteral("AAPL_260116_190.00C"));
    EXPECT_EQ(after.name(), QStringLiteral("AAPL 260116 190.00C"));
    QVStockItem stock(QStringLiteral("A_B"), QStringLiteral("A_B"), QStringLiteral("20000"));
    EXPECT_EQ(stock.name(), QStringLiteral("A_B"));

    QVStockItem item;
    // A null name is stored as an empty, non-null string.
    item.setName(QString());
    EXPECT_FALSE(item.name().isNull());
    EXPECT_TRUE(item.name().isEmpty());
    item.setEnName(QStringLiteral("Tencent Holdings"));
    EXPECT_EQ(item.enName(), QStringLiteral("TENCENT HOLDINGS"));
}

TEST_F(QVStockItemTest, LocalizedNamePicksTheInterfaceLanguageWithFallbacks)
{
    QVStockItem item(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000"));
    item.setCnName(QStringLiteral("腾讯控股"));
    item.setFtName(QStringLiteral("騰訊控股"));
    item.setEnName(QStringLiteral("Tencent"));
    EXPECT_EQ(item.localizedName(), QStringLiteral("腾讯控股"));
    setLanguage(1);
    // localizedName is called before name here, and name then holds the text chosen for the
    // current language.
    EXPECT_EQ(item.localizedName(), QStringLiteral("騰訊控股"));
    EXPECT_EQ(item.name(), QStringLiteral("騰訊控股"));
    setLanguage(2);
    EXPECT_EQ(item.localizedName(), QStringLiteral("TENCENT"));

    // English interface, empty English name: the result is that empty name, while name
    // falls back to the traditional (then simplified) name.
    QVStockItem noEnglish(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000"));
    noEnglish.setCnName(QStringLiteral("腾讯控股"));
    noEnglish.setFtName(QStringLiteral("騰訊控股"));
    noEnglish.setEnName(QStringLiteral(""));
    EXPECT_TRUE(noEnglish.localizedName().isEmpty());
    EXPECT_EQ(noEnglish.name(), QStringLiteral("騰訊控股"));
    noEnglish.setFtName(QString());
    // The result is dropped on purpose: the call is made for its effect on name, which is read
    // next. With the traditional name now null, the fallback reaches the simplified one.
    noEnglish.localizedName();
    EXPECT_EQ(noEnglish.name(), QStringLiteral("腾讯控股"));
}

TEST_F(QVStockItemTest, EffectivenessPartialCopyAndArchive)
{
    EXPECT_FALSE(QVStockItem::isEffective(nullptr));
    QVStockItem unset;
    EXPECT_FALSE(QVStockItem::isEffective(&unset));
    QVStockItem codeOnly(QStringLiteral("AAPL"), QStringLiteral("苹果"), QString());
    EXPECT_FALSE(QVStockItem::isEffective(&codeOnly));
    QVStockItem typeOnly(QString(), QStringLiteral("苹果"), QStringLiteral("20000"));
    EXPECT_FALSE(QVStockItem::isEffective(&typeOnly));

    QVStockItem source(QStringLiteral("SPX"), QStringLiteral("标普500"), QStringLiteral("20001"));
    source.setCnName(QStringLiteral("标普500指数"));
    source.setExchangeType(QStringLiteral("P"));
    source.setSubType(QStringLiteral("IDX"));
    source.setIsValid(QStringLiteral("1"));
    // 5 differs from the 1 that "20001" derives for SPX, so the copy and the archive can show that
    // they derive the type instead of carrying it over.
    source.setStockType(5);
    EXPECT_TRUE(QVStockItem::isEffective(&source));
    const QVStockModel copy = QVStockItem::itemWithItem<QVStockModel>(source);
    EXPECT_EQ(copy.securityCode(), QStringLiteral("SPX"));
    EXPECT_EQ(copy.stockType(), 1); // derived afresh
    EXPECT_EQ(copy.exchangeType(), QStringLiteral("P"));
    EXPECT_EQ(copy.subType(), QStringLiteral("IDX"));
    EXPECT_EQ(copy.isValid(), QStringLiteral("1"));
    // The partial copy leaves the simplified name behind, although the source has one.
    EXPECT_TRUE(copy.cnName().isNull());

    // The archive brings back code, name and data type, and the stock type is derived from them on
    // decoding.
    const auto decoded = QVStockItem::initWithCoder<QVStockModel>(source.encodeWithCoder());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->securityCode(), QStringLiteral("SPX"));
    EXPECT_EQ(decoded->name(), QStringLiteral("标普500"));
    EXPECT_EQ(decoded->dataType(), QStringLiteral("20001"));
    EXPECT_EQ(decoded->stockType(), 1);
    EXPECT_TRUE(decoded->cnName().isNull());
    EXPECT_FALSE(QVStockItem::initWithCoder(QByteArray("garbage")));
    EXPECT_FALSE(QVStockItem::initWithCoder(QByteArray()));
    // A damaged archive whose map count runs past its data is refused before anything is sized
    // by it (found by the stored-files fuzz target: 137 GB asked for).
    QByteArray damaged = source.encodeWithCoder().left(6); // magic and version
    {
        // Append places the new bytes after the six header bytes, so decoding passes the header
        // and reaches the bad count.
        QDataStream out(&damaged, QIODevice::WriteOnly | QIODevice::Append);
        // The stream version fixes how strings and sizes are written, so these handmade bytes keep
        // one layout whichever Qt 6 release builds the test.
        out.setVersion(QDataStream::Qt_6_4);
        // One entry whose value is a list of 2^31 - 1 elements, with no element following.
        out << quint32(1) << QStringLiteral("securityCode") << quint32(QMetaType::QVariantList) << qint8(0)
            << quint32(0x7FFFFFFF);
    }
    EXPECT_FALSE(QVStockItem::initWithCoder(damaged));
}

TEST_F(QVStockItemTest, GreyMarketFlagFollowsTheCode)
{
    // The callback is installed before the item is built, so it can answer whenever the flag is
    // worked out.
    qv::SecurityServices s;
    s.isGreyMarketStock = [](const QString& code) { return code == QLatin1String("02590.HK"); };
    qv::SecurityServices::install(s);
    QVStockItem item(QStringLiteral("02590.HK"), QStringLiteral("新股"), QStringLiteral("10000"));
    EXPECT_TRUE(item.isPreIpo());
    item.setSecurityCode(QStringLiteral("00700.HK"));
    EXPECT_FALSE(item.isPreIpo());
}

TEST_F(QVStockItemTest, SearchEntriesFromRowsAndNames)
{
    QVSearchStockData row;
    row.setSecurityCode(QStringLiteral("600519.SH"));
    row.setDataType(QStringLiteral("30000"));
    row.setCnName(QStringLiteral("贵州茅台"));
    row.setEnName(QStringLiteral("Moutai"));
    row.setFtName(QStringLiteral("貴州茅台"));
    row.setCnSpell(QStringLiteral("guizhoumaotai"));
    row.setCnSpellAbbr(QStringLiteral("gzmt"));
    row.setSecName(QStringLiteral("茅台"));
    row.setABlockType(101);
    // -1 is also the default search type, as the fresh row below shows.
    row.setSearchType(-1);
    row.setType(3);
    row.setSearchWeight(QStringLiteral("1000"));
    EXPECT_EQ(row.cnSpell(), QStringLiteral("GUIZHOUMAOTAI"));
    EXPECT_EQ(row.cnSpellAbbr(), QStringLiteral("GZMT"));
    EXPECT_EQ(QVSearchStockData().searchType(), -1);

    const QVStockModel model = QVSearchStockData::initSearchStockData<QVStockModel>(row);
    EXPECT_EQ(model.securityCode(), QStringLiteral("600519.SH"));
    // The name comes from the simplified name and not from secName, which was given the shorter
    // text to tell them apart.
    EXPECT_EQ(model.name(), QStringLiteral("贵州茅台"));
    EXPECT_EQ(model.aBlockType(), 101);
    EXPECT_EQ(model.type(), 3);
    // The search weight stays with the row: "1000" was set above, yet the model has none.
    EXPECT_TRUE(model.searchWeight().isNull());

    // The first argument fills both cnName and other0, and the text "0" becomes the number 0,
    // distinct from the default -1.
    const auto entry = QVSearchStockData::initSearchStockDataWithName(QStringLiteral("macd"), QStringLiteral("MACD"),
                                                                      QStringLiteral("0"));
    EXPECT_EQ(entry.enName(), QStringLiteral("MACD"));
    EXPECT_EQ(entry.cnName(), QStringLiteral("macd"));
    EXPECT_EQ(entry.other0(), QStringLiteral("macd"));
    EXPECT_EQ(entry.searchType(), 0);
}
