// The result figures on screen: the one-row table of the combination table (its columns, the
// titles of the expiry flag, the break-even text and the "--" of a missing figure, the fixed
// colours of the probability, maximum profit and maximum loss cells) and the six tiles of the
// other hosts (their suffix, their "--", the empty sixth tile, the 73-point block), in both skins.
#include "analysis/options/profit/QVOptionProfitParamsVc.h"

#include "analysis/model/options/QVOptionProfitParamsModel.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVScrollView.h"
#include "core/theme/QVAppFont.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace optionparamsvctest {

using Vc = QVOptionProfitParamsVc;

// Builds a single-contract option leg the way the model receives it, from a quote upwards; passing
// false for buy makes it a sold leg, which the spread in the first test needs.
QVOptsProfitStockModelPtr row(bool call, double strike, double premium, bool buy = true)
{
    auto quote = std::make_shared<QVStockModel>();
    quote->setIsCall(call);
    // Strike and premium travel as text. Seventeen significant digits let a double survive the
    // trip to text and back unchanged, so the figures cannot drift through rounding here.
    quote->setStrikePrice(QString::number(strike, 'g', 17));
    quote->setLotSize(QStringLiteral("100"));
    quote->setExpireDate(QStringLiteral("2027/01/15"));
    auto leg = QVOptionsModel::modelWithModel(quote);
    leg->selectPrice = QString::number(premium, 'g', 17);
    leg->isBuy = buy;
    leg->holdCount = 1;
    leg->effectiveDays = 30;
    leg->iv = QStringLiteral("30");
    return std::make_shared<QVOptsProfitStockModel>(leg);
}

// The day counts match the legs of row(): 20 left plus 10 past make their 30 effectiveDays. The
// units differ between fields: vix and riskFreeRate are fractions (0.3 is 30 %), while
// priceChangeRate is in percent.
QVOptionsProfitParam params()
{
    QVOptionsProfitParam p;
    p.parentPrice = QStringLiteral("100");
    p.vix = 0.3;
    p.riskFreeRate = 0.04;
    p.priceChangeRate = 30;
    p.leftDay = 20;
    p.pastDay = 10;
    return p;
}

// A missing column yields a marker text instead of a null dereference, so the comparison fails
// with a readable message and the remaining checks still run.
QString cellValue(const Vc& vc, const char* id)
{
    auto* cell = vc.cellForColumn(QString::fromLatin1(id));
    return cell ? cell->valueLabel()->text() : QStringLiteral("<no cell>");
}

// The options area's table of one language, installed for one test and removed after it, so
// that the language the other tests of this binary see is left as it was.
class ScopedOptionsTable {
public:
    explicit ScopedOptionsTable(const char* suffix)
    {
        // Only a table that loaded is installed, and the flag remembers it, so the destructor
        // removes exactly what was added.
        m_loaded = m_table.load(QStringLiteral(":/i18n/options_%1.qm").arg(QLatin1String(suffix)));
        if (m_loaded)
            QCoreApplication::installTranslator(&m_table);
    }
    // The destructor body runs before m_table is destroyed, so the application lets go of the
    // translator while it still exists.
    ~ScopedOptionsTable()
    {
        if (m_loaded)
            QCoreApplication::removeTranslator(&m_table);
    }
    // Tests must assert this first: with no table loaded the titles would stay in the source
    // language, and the failures would look like wrong translations.
    bool loaded() const { return m_loaded; }

private:
    QTranslator m_table;
    bool m_loaded = false;
};

QString cellTitle(const Vc& vc, const char* id)
{
    auto* cell = vc.cellForColumn(QString::fromLatin1(id));
    return cell ? cell->titleLabel()->text() : QStringLiteral("<no cell>");
}

// Follows one table through three states in order: freshly built, filled by an intraday
// computation, then emptied. The last step relies on the intraday titles set by the second.
TEST(OptionProfitParamsVc, TableColumnsAndTheirTitlesFollowTheExpiryFlag)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    std::unique_ptr<Vc> vc(Vc::profitParamsVcWithSource(2));
    EXPECT_EQ(vc->numberOfRows(), 1);
    const QList<QVariantMap> columns = Vc::columnRecords();
    QStringList ids;
    int width = 0;
    for (const QVariantMap& c : columns) {
        ids << c.value(QStringLiteral("identifier")).toString();
        width += c.value(QStringLiteral("currentWidth")).toInt();
        // The records carry no title of their own, because the title of some columns depends on
        // the expiry flag and is supplied when the cell is filled.
        EXPECT_EQ(c.value(QStringLiteral("titleKey")).toString(), QString());
        EXPECT_EQ(c.value(QStringLiteral("aligmentKey")).toInt(), 0);
    }
    // List equality also compares order, so moving a column fails here even if every identifier is
    // still present.
    EXPECT_EQ(ids, (QStringList{"kColID_ProfitProb", "kColID_ExpectedProfit", "kColID_MaxProfit", "kColID_MaxLoss",
                                "kColID_ProfitBEP", "kColID_StockPrice", "delta", "gamma", "vega", "theta"}));
    EXPECT_EQ(width, 130 + 130 + 106 + 106 + 180 + 106 + 90 + 100 + 90 + 90);
    // The table is exactly as wide as its columns together, 1128 points, and one row high; a
    // changed column width must therefore reach the view's size too.
    EXPECT_EQ(vc->tableView()->size(), QSize(width, Vc::kRowHeight));

    // Before any record: one row of "--" under the expiry titles.
    EXPECT_EQ(cellTitle(*vc, Vc::kColID_ProfitProb), QStringLiteral("到期盈利概率"));
    EXPECT_EQ(cellTitle(*vc, Vc::kColID_ProfitBEP), QStringLiteral("到期盈亏平衡"));
    for (const QString& id : ids)
        EXPECT_EQ(vc->cellForColumn(id)->valueLabel()->text(), QStringLiteral("--")) << id.toStdString();
    // An unknown identifier is tolerated at each of the three lookups: empty title, empty value,
    // null cell. Callers of cellForColumn have to check for that null.
    EXPECT_EQ(vc->_getTitleWithColID(QStringLiteral("rho")), QString());
    EXPECT_EQ(vc->_getValueWithID(QStringLiteral("rho")), QString());
    EXPECT_EQ(vc->cellForColumn(QStringLiteral("rho")), nullptr);

    // An intraday computation retitles the mode columns; the figures are the model's.
    const QList<QVOptsProfitStockModelPtr> rows{row(true, 95, 7), row(true, 105, 2.5, false)};
    // The empty first argument means there is no stock leg, and the final false selects the
    // intraday computation. The two legs form a call spread costing 7 - 2.5 = 4.5 a share.
    vc->configWithProfitStock({}, rows, params(), false);
    EXPECT_FALSE(vc->isExpiry());
    EXPECT_EQ(cellTitle(*vc, Vc::kColID_ProfitProb), QStringLiteral("盘中盈利概率"));
    EXPECT_EQ(cellTitle(*vc, Vc::kColID_ExpectedProfit), QStringLiteral("盘中期望收益"));
    EXPECT_EQ(cellTitle(*vc, Vc::kColID_ProfitBEP), QStringLiteral("盘中盈亏平衡"));
    EXPECT_EQ(cellTitle(*vc, Vc::kColID_MaxLoss), QStringLiteral("最大亏损"));
    // The expected texts come from the same model with the same inputs and source, so these checks
    // cover the path from model to cell, not the arithmetic itself.
    const auto want = QVOptionProfitParamsModel::configWithProfitStock(nullptr, rows, params(), false, 2).detail;
    EXPECT_EQ(cellValue(*vc, Vc::kColID_ProfitProb), want.probStr);
    EXPECT_EQ(cellValue(*vc, Vc::kColID_MaxProfit), want.maxProfitStr);
    EXPECT_EQ(cellValue(*vc, Vc::kColID_StockPrice), QStringLiteral("100"));
    EXPECT_EQ(cellValue(*vc, "delta"), want.delta);
    EXPECT_EQ(cellValue(*vc, "theta"), want.theta);

    // cleanData: "--" everywhere, the titles of the last flag stay.
    vc->cleanData();
    EXPECT_EQ(cellValue(*vc, Vc::kColID_MaxProfit), QStringLiteral("--"));
    EXPECT_EQ(cellTitle(*vc, Vc::kColID_ProfitProb), QStringLiteral("盘中盈利概率"));
}

// The table formats the list of break-evens itself, with two decimals and in the order given:
// 103.254 becomes 103.25, and 105 stays ahead of 95. Five values are the most it shows.
TEST(OptionProfitParamsVc, BreakEvenTextOfTheTable)
{
    struct Case {
        const char* what;
        QList<double> beps;
        const char* shown;
    };
    const Case cases[] = {
        {"none", {}, "--"},
        {"one, alone", {103.254}, "103.25"},
        {"two, in list order", {105, 95}, "105.00/95.00"},
        {"five", {1, 2, 3, 4, 5}, "1.00/2.00/3.00/4.00/5.00"},
        {"six do not fit", {1, 2, 3, 4, 5, 6}, "--"},
    };
    // One table serves all cases, so each record must fully replace the previous text; the last
    // case has to turn five shown figures back into the placeholder.
    std::unique_ptr<Vc> vc(Vc::profitParamsVcWithSource(2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QVOptionProfitDetailModel m;
        m.bepArr = c.beps;
        // This text matches none of the expected results, so a table that copied profitStr instead
        // of formatting bepArr would fail in each case.
        m.profitStr = QStringLiteral("1/2/3/4/5/6");
        vc->setModel(m);
        EXPECT_EQ(cellValue(*vc, Vc::kColID_ProfitBEP), QString::fromUtf8(c.shown));
    }
}

TEST(OptionProfitParamsVc, FixedCellColoursInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        controltest::useSkin(skin);
        std::unique_ptr<Vc> vc(Vc::profitParamsVcWithSource(2));
        // The pass without a record must come first, since the same table is filled in the second
        // pass and is not emptied again.
        for (const bool withRecord : {false, true}) {
            if (withRecord) {
                QVOptionProfitDetailModel m;
                // Only the loss is filled in. The probability and profit cells still show the
                // placeholder in the second pass and must keep their colour regardless.
                m.maxLossStr = QStringLiteral("-350.00");
                vc->setModel(m);
            }
            // Returns title colour and value colour together, so one comparison covers both labels
            // of a cell.
            const auto colours = [&](const char* id) {
                auto* cell = vc->cellForColumn(QString::fromLatin1(id));
                return std::pair(cell->titleLabel()->textColor(), cell->valueLabel()->textColor());
            };
            const QColor rise = controltest::skin("kTheme_main_rise"), fall = controltest::skin("kTheme_main_fall");
            EXPECT_EQ(colours(Vc::kColID_ProfitProb), std::pair(rise, rise)) << "also while it shows --";
            EXPECT_EQ(colours(Vc::kColID_MaxProfit), std::pair(rise, rise));
            EXPECT_EQ(colours(Vc::kColID_MaxLoss), std::pair(fall, fall));
            // The counter-example: a column without a fixed colour uses the skin's ordinary title
            // and text colours, which shows that the rise and fall colours are not applied to the
            // whole row.
            EXPECT_EQ(colours("vega"),
                      std::pair(controltest::skin("kTheme_t_secondary"), controltest::skin("kTheme_t_main")));
        }
        vc->resize(600, 80);
        vc->show();
        const QImage shot = qvtest::saveShot(*vc, QStringLiteral("option-params-table-%1.png").arg(skin));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(125, 3), controltest::skin("kTheme_kmain_bg")));
    }
    // The skin is shared by the whole test binary, so it is put back for whichever test runs next.
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST(OptionProfitParamsVc, TilesForTheOtherHosts)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        controltest::useSkin(skin);
        for (quint64 source : {quint64(0), quint64(1)}) {
            Vc vc(nullptr, source);
            // These sources build no table at all: no rows, a hidden scroll view and null for a
            // column that the table does have.
            EXPECT_EQ(vc.numberOfRows(), 0);
            EXPECT_TRUE(vc.scrollView()->isHidden());
            EXPECT_EQ(vc.cellForColumn(QString::fromLatin1(Vc::kColID_MaxLoss)), nullptr);
            // Three points taller than the 73-point block, which leaves a strip of bare background
            // for the pixel check at y = 74.
            vc.resize(400, 76);
            vc.show();
            // Before any record: "--" and the intraday suffix.
            EXPECT_EQ(vc.probView()->titleLabel()->text(), QStringLiteral("盈利概率(盘中)"));
            EXPECT_EQ(vc.profitView()->titleLabel()->text(), QStringLiteral("盈亏平衡(盘中)"));
            EXPECT_EQ(vc.wantProView()->titleLabel()->text(), QStringLiteral("期望收益(盘中)"));
            EXPECT_EQ(vc.maxProfitView()->titleLabel()->text(), QStringLiteral("最大收益"));
            for (auto* tile : {vc.probView(), vc.profitView(), vc.maxProfitView(), vc.maxLossView(), vc.wantProView()})
                EXPECT_EQ(tile->descLabel()->text(), QStringLiteral("--"));

            // A record at expiry with six break-evens: the tile shows them all.
            QVOptionProfitDetailModel m;
            m.isShowDueData = true;
            m.probStr = QStringLiteral("41.20%");
            // The tile shows this ready-made text as it stands, so the table's limit of five
            // break-evens does not apply here.
            m.profitStr = QStringLiteral("1.00/2.00/3.00/4.00/5.00/6.00");
            m.bepArr = {1, 2, 3, 4, 5, 6};
            m.maxLossStr = QStringLiteral("-325.00");
            vc.setModel(m);
            EXPECT_EQ(vc.probView()->titleLabel()->text(), QStringLiteral("盈利概率(到期)"));
            EXPECT_EQ(vc.probView()->descLabel()->text(), QStringLiteral("41.20%"));
            EXPECT_EQ(vc.profitView()->descLabel()->text(), m.profitStr);
            EXPECT_EQ(vc.maxProfitView()->descLabel()->text(), QStringLiteral("--")) << "an empty figure";
            EXPECT_EQ(vc.maxLossView()->descLabel()->text(), QStringLiteral("-325.00"));
            // The width reserved for the title has to cover its natural width, with two points of
            // tolerance; otherwise the suffix could be cut off.
            EXPECT_GE(vc.probView()->titleConsW(), vc.probView()->titleLabel()->sizeHint().width() - 2);
            EXPECT_TRUE(vc.sixthView()->titleLabel()->text().isEmpty());
            EXPECT_TRUE(vc.sixthView()->descLabel()->text().isEmpty());

            // The block: two columns overlapping by one point, three rows, 73 points high.
            EXPECT_EQ(vc.probView()->geometry(), QRect(0, 0, 200, 25));
            EXPECT_EQ(vc.profitView()->geometry(), QRect(199, 0, 200, 25));
            EXPECT_EQ(vc.maxLossView()->geometry(), QRect(199, 24, 200, 25));
            // QRect::bottom() is the last row inside the rectangle, hence the added one to get a
            // height.
            EXPECT_EQ(vc.sixthView()->geometry().bottom() + 1, Vc::kTileBlockHeight);
            const QImage shot = qvtest::saveShot(vc, QStringLiteral("option-params-tiles-%1.png").arg(skin));
            EXPECT_TRUE(qvtest::colorAt(shot, QPoint(100, 0), controltest::skin("kTheme_l_grid"), 40)) << "top border";
            EXPECT_TRUE(qvtest::colorAt(shot, QPoint(100, 74), controltest::skin("kTheme_kmain_bg"))) << "below the block";

            // Unlike the table, which keeps the titles of the last computation, the tiles fall
            // back to the intraday suffix even though the last record was at expiry.
            vc.cleanData();
            EXPECT_EQ(vc.probView()->titleLabel()->text(), QStringLiteral("盈利概率(盘中)"));
            EXPECT_EQ(vc.wantProView()->titleLabel()->text(), QStringLiteral("期望收益(盘中)"));
            EXPECT_EQ(vc.probView()->descLabel()->text(), QStringLiteral("--"));
            EXPECT_TRUE(vc.sixthView()->descLabel()->text().isEmpty());

            vc.resize(500, 76);
            EXPECT_EQ(vc.currentSize(), QSize(500, 76));
            // Tiles follow a resize without a new record: half of 500 is 250, less the shared
            // border line gives 249.
            EXPECT_EQ(vc.profitView()->geometry(), QRect(249, 0, 250, 25));
        }
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// The titles are looked up like every other text: in English and traditional Chinese neither
// the table's column titles nor the tiles' titles stay in simplified Chinese.
TEST(OptionProfitParamsVc, TitlesInTheInterfaceLanguage)
{
    struct Case {
        const char* table;
        const char* probability;
        const char* intradayBreakEven;
        const char* expected;
        const char* tileProbability;
        const char* tileExpected;
    };
    const Case cases[] = {
        {"en", "Win prob. at expiry", "Intraday break-even", "Exp. profit at expiry", "Win prob.(At expiry)",
         "Exp. profit(At expiry)"},
        {"zh_HK", "到期盈利概率", "盤中盈虧平衡", "到期期望收益", "盈利概率(到期)",
         "期望收益(到期)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Declared before the widgets, because they look their titles up while being built. Its
        // scope is one pass, so the first language is gone before the second is installed.
        const ScopedOptionsTable language(c.table);
        ASSERT_TRUE(language.loaded());
        std::unique_ptr<Vc> table(Vc::profitParamsVcWithSource(2));
        EXPECT_EQ(cellTitle(*table, Vc::kColID_ProfitProb), QString::fromUtf8(c.probability));
        EXPECT_EQ(cellTitle(*table, Vc::kColID_ExpectedProfit), QString::fromUtf8(c.expected));
        table->configWithProfitStock({}, {row(true, 100, 3.25)}, params(), false);
        EXPECT_EQ(cellTitle(*table, Vc::kColID_ProfitBEP), QString::fromUtf8(c.intradayBreakEven));

        Vc tiles(nullptr, 0);
        QVOptionProfitDetailModel m;
        // Tiles start with the intraday suffix, so the flag is needed to reach the expiry wording,
        // whereas the table above shows it from the start.
        m.isShowDueData = true;
        tiles.setModel(m);
        EXPECT_EQ(tiles.probView()->titleLabel()->text(), QString::fromUtf8(c.tileProbability));
        EXPECT_EQ(tiles.wantProView()->titleLabel()->text(), QString::fromUtf8(c.tileExpected));
    }
}

// In a narrow column (or with a long translated title) the figure stays whole inside its tile;
// the title is what gives way.
TEST(OptionProfitParamsVc, ATileKeepsItsFigureWholeWhenTheTitleIsLong)
{
    // The narrow width forces the title to give way; the wide one leaves room for both texts.
    for (const int width : {240, 400}) {
        SCOPED_TRACE(width);
        Vc vc(nullptr, 0);
        vc.resize(width, 76);
        vc.show();
        QVOptionProfitDetailModel m;
        m.isShowDueData = true;
        m.probStr = QStringLiteral("29.18%");
        m.profitStr = QStringLiteral("191.61");
        m.maxProfitStr = QStringLiteral("+∞");
        m.maxLossStr = QStringLiteral("-16100.00");
        m.expectedProfitStr = QStringLiteral("-1234.56");
        vc.setModel(m);
        for (auto* tile : {vc.probView(), vc.profitView(), vc.maxProfitView(), vc.maxLossView(), vc.wantProView()}) {
            SCOPED_TRACE(tile->titleLabel()->text().toStdString());
            const QVLabel* value = tile->descLabel();
            const QRect v = value->geometry();
            // Measured with the label's own font, so the check holds whatever size the tile chose
            // for the figure.
            EXPECT_GE(v.width(), value->fontMetrics().horizontalAdvance(value->text())) << value->text().toStdString();
            EXPECT_LE(v.right(), tile->width() - 1);
            EXPECT_LE(tile->titleLabel()->geometry().right(), v.left());
            // Giving way has a limit: the title may shrink but must not vanish.
            EXPECT_GT(tile->titleLabel()->width(), 0);
        }
        // With room enough the title is whole.
        if (width == 400)
            EXPECT_EQ(vc.maxLossView()->titleLabel()->width(), vc.maxLossView()->titleConsW());
    }
}

// The table's columns keep their fixed widths; an English title wider than its column is set
// smaller so that it reads whole, while a title that fits keeps the full size.
TEST(OptionProfitParamsVc, TableTitlesReadWholeInTheirFixedColumns)
{
    const ScopedOptionsTable table("en");
    ASSERT_TRUE(table.loaded());
    // The flag changes the wording and so the length of several titles; both sets have to fit the
    // same columns.
    for (const bool expiry : {true, false}) {
        SCOPED_TRACE(expiry);
        std::unique_ptr<Vc> vc(Vc::profitParamsVcWithSource(2));
        // Wider than the 1128 points of all columns, so the whole table fits in view.
        vc->resize(1250, 60);
        vc->show();
        vc->configWithProfitStock({}, {row(true, 100, 3.25)}, params(), expiry);
        for (const QVariantMap& c : Vc::columnRecords()) {
            const QString id = c.value(QStringLiteral("identifier")).toString();
            const QVLabel* title = vc->cellForColumn(id)->titleLabel();
            SCOPED_TRACE(title->text().toStdString());
            // The advance is taken in the title's current font, so a title passes either by
            // fitting at full size or by having been set smaller.
            EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width());
            EXPECT_LE(title->geometry().right(), c.value(QStringLiteral("currentWidth")).toInt() - 1);
        }
        // Guards against shrinking all titles alike: this short one fits its 90 points and must
        // keep the standard size.
        EXPECT_EQ(qv::fontPixels(vc->cellForColumn(QStringLiteral("vega"))->titleLabel()->font()),
                  QVOptProfitParamsCellView::kTitlePointSize);
    }
}

} // namespace optionparamsvctest
