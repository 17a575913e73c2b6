// The quote box and its header at every push: a refresh does only what it changes. The box sets
// up just the cells whose field changed and the cells always show the current fields; a cell
// whose texts stay fits them again when the application font changes; the header fits the code
// and name and places its controls again only when the name, a width or its size changed.
#include "data/push/QVPushServices.h"
#include "data/security/QVStockModel.h"
#include "models/quote/StockDetailServices.h"
#include "quote/QVStockBaseInfo.h"
#include "quote/QVStockInfoCell.h"
#include "quote/QVStockInfoHeader.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QVStockItem boxStock(const char* code, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QStringLiteral("n"), QString::fromLatin1(dataType));
}

// A header's security at a morning price.
std::shared_ptr<QVStockModel> tencentAt368()
{
    auto m = std::make_shared<QVStockModel>();
    m->initWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    m->setLastPrice(QStringLiteral("368.200"));
    m->setHighAndLow(QStringLiteral("2.400"));
    m->setHighAndLowLimited(QStringLiteral("0.66"));
    m->setTime(QStringLiteral("10:00:00"));
    return m;
}

class QuoteBoxRefreshWork : public controltest::ControlsTest {
protected:
    QHash<QString, std::shared_ptr<QVStockModel>> models;

    void SetUp() override
    {
        ControlsTest::SetUp();
        qv::StockDetailServices::resetForTesting();
        qv::PushServices s;
        s.pushFrequencyNum = [] { return 0.2; };
        s.supportHQPush = [](const QVStockItem&) { return false; };
        s.isGreyMarketStock = [](const QString&) { return false; };
        s.supportAutoRefresh = [](const QVStockItem&) { return false; };
        s.stockModel = [this](const QString& code, const QString& dataType) {
            auto& m = models[code];
            if (!m) {
                m = std::make_shared<QVStockModel>();
                m->setSecurityCode(code);
                m->setDataType(dataType);
            }
            return m;
        };
        qv::PushServices::install(s);
    }
    void TearDown() override
    {
        qv::PushServices::resetForTesting();
        qv::StockDetailServices::resetForTesting();
    }
};

// Every cell shows its field of the box's list (blank past its end).
void expectCellsShowTheFields(const QVStockBaseInfo& table)
{
    for (int i = 0; i < table.rowCount() * 3; ++i) {
        const QVStockInfoCell* cell = table.cellAt(i / 3, i % 3);
        ASSERT_NE(cell, nullptr) << i;
        const bool listed = i < table.datas().size();
        const QString label = listed ? table.datas().at(i).label : QString();
        EXPECT_EQ(cell->title(), label) << "cell " << i;
        const int column = table.width() / 3;
        const int y = int(std::round(i / 3 * table.rowHeight()));
        EXPECT_EQ(cell->geometry(), QRect(i % 3 * column, y, column, int(std::round((i / 3 + 1) * table.rowHeight())) - y))
            << "cell " << i;
        if (listed && table.datas().at(i).code != 4 && table.datas().at(i).code != qv::StockBaseInfoCatalogue::kBlankCode)
            EXPECT_EQ(cell->detail(), table.datas().at(i).value) << "cell " << i;
    }
}

} // namespace

TEST_F(QuoteBoxRefreshWork, APushSetsUpOnlyTheCellsWhoseFieldChanged)
{
    QVStockBaseInfo table;
    table.resize(330, 180);
    table.refreshWithStock(boxStock("00700.HK", "10000"), false);
    auto model = table.stockEntity();
    ASSERT_TRUE(model);
    model->setPreClosePrice(QStringLiteral("100"));
    model->setHighPrice(QStringLiteral("101"));
    model->setVolume(QStringLiteral("1200"));
    table.updateStockInfo(true, false);
    ASSERT_EQ(table.rowCount(), 9);
    expectCellsShowTheFields(table);

    struct Step {
        const char* what;
        std::function<void()> change;
        int setUp; // cells set up by the redraw
    };
    const Step steps[] = {
        {"nothing changed", [] {}, 0},
        {"the volume", [&] { model->setVolume(QStringLiteral("1800")); }, 1},
        {"the high, below the close: its text and colour", [&] { model->setHighPrice(QStringLiteral("99")); }, 1},
        {"the same values again", [] {}, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const int before = table.cellSetUpCount();
        table.updateStockInfo(true, false);
        EXPECT_EQ(table.cellSetUpCount() - before, step.setUp);
        expectCellsShowTheFields(table);
    }
    EXPECT_EQ(table.cellAt(0, 0)->detailColor().name(), QStringLiteral("kTheme_main_fall"));

    // Other lists, shorter and back: the cells follow each list, the kept ones included.
    for (const char* code : {"00700.HK", "HSI", "00700.HK"}) {
        SCOPED_TRACE(code);
        const bool index = QByteArrayView(code) == "HSI";
        table.refreshWithStock(boxStock(code, index ? "10001" : "10000"), false);
        EXPECT_EQ(table.rowCount(), index ? 3 : 9);
        table.updateStockInfo(false, false);
        expectCellsShowTheFields(table);
    }
}

TEST_F(QuoteBoxRefreshWork, ACellFitsItsTextsAgainWhenTheApplicationFontChanges)
{
    const QFont original = QApplication::font();
    auto fitted = [](QVStockInfoCell& cell) {
        cell.resize(200, 18);
        cell.setTitle(QStringLiteral("Turnover"), qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
        cell.setDetail(QStringLiteral("4268.08M"), qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
        cell.updateTextFrame();
    };
    QWidget parent;
    auto* kept = new QVStockInfoCell(&parent);
    fitted(*kept);
    const double before = kept->titleWidth();
    const QRectF beforeFrame = kept->detailFrame();

    QFont wide = original;
    qv::setFontPixels(wide, qv::fontPixels(original) + 1);
    wide.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    QApplication::setFont(wide);
    const auto restore = qScopeGuard([&] { QApplication::setFont(original); });
    // The measure is the new font's, not a width kept from the old one.
    QFont twelve = wide;
    qv::setFontPixels(twelve, 12);
    EXPECT_DOUBLE_EQ(QVStockInfoCell::textWidth(QStringLiteral("4268.08M"), 12),
                     QFontMetricsF(twelve).horizontalAdvance(QStringLiteral("4268.08M")));
    QVStockInfoCell fresh;
    fitted(fresh);
    EXPECT_TRUE(fresh.titleWidth() != before || fresh.detailFrame() != beforeFrame);
    // No push comes: the kept cell refits on the font change alone (it reaches the widgets as an
    // event).
    QTRY_VERIFY(kept->titleWidth() == fresh.titleWidth() && kept->detailFrame() == fresh.detailFrame());
    EXPECT_EQ(kept->detailFontSize(), fresh.detailFontSize());
    EXPECT_EQ(kept->titleFontSize(), fresh.titleFontSize());
}

TEST_F(QuoteBoxRefreshWork, HeaderLaysOutAgainOnlyWhatARefreshChanged)
{
    auto header = QVStockInfoHeader::stockInfoHeaderView(true);
    header->resize(404, 85);
    const auto m = tencentAt368();
    header->refreshData(m, false, false);
    QCoreApplication::processEvents(); // the name's first fit comes a turn later
    const QString shown = header->lblCodeName()->text();
    ASSERT_FALSE(shown.isEmpty());

    struct Step {
        const char* what;
        std::function<void()> change;
        bool fitsName, placesControls;
    };
    const Step steps[] = {
        {"the same snapshot", [] {}, false, false},
        {"a new time, the price as wide", [&] {
             m->setTime(QStringLiteral("10:00:03"));
             m->setLastPrice(QStringLiteral("368.400"));
         }, false, false},
        {"a wider price", [&] { m->setLastPrice(QStringLiteral("1368.400")); }, false, true},
        {"another name", [&] { m->setName(QStringLiteral("腾讯控股有限公司")); }, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const int fits = header->codeNameFitCount();
        const int layouts = header->buttonLayoutCount();
        header->refreshData(m, true, false);
        QCoreApplication::processEvents();
        EXPECT_EQ(header->codeNameFitCount() > fits, step.fitsName);
        EXPECT_EQ(header->buttonLayoutCount() > layouts, step.placesControls);
        // What shows is what a header made afresh for this snapshot shows.
        auto fresh = QVStockInfoHeader::stockInfoHeaderView(true);
        fresh->resize(404, 85);
        fresh->refreshData(m, false, false);
        QCoreApplication::processEvents();
        EXPECT_EQ(header->lblCodeName()->text(), fresh->lblCodeName()->text());
        EXPECT_EQ(header->lblCodeName()->geometry(), fresh->lblCodeName()->geometry());
        EXPECT_EQ(header->lblPrice()->text(), fresh->lblPrice()->text());
        EXPECT_EQ(header->lblPrice()->geometry(), fresh->lblPrice()->geometry());
        EXPECT_EQ(header->lblZd()->geometry(), fresh->lblZd()->geometry());
        EXPECT_EQ(header->lblTime()->geometry(), fresh->lblTime()->geometry());
    }
    EXPECT_NE(header->lblCodeName()->text(), shown);

    // A narrower header places the controls and fits the name again.
    header->show();
    QCoreApplication::processEvents();
    const int fits = header->codeNameFitCount();
    const int layouts = header->buttonLayoutCount();
    header->resize(300, 85);
    EXPECT_GT(header->buttonLayoutCount(), layouts);
    EXPECT_GT(header->codeNameFitCount(), fits);
    EXPECT_LT(header->lblCodeName()->geometry().right(), header->btnZx()->x());
}

// A refresh that changes nothing the header shows draws nothing; a new price and time of the same
// widths draw those labels, never the name, and ask the header for no layout.
TEST_F(QuoteBoxRefreshWork, HeaderRefreshDrawsOnlyWhatChanged)
{
    auto header = QVStockInfoHeader::stockInfoHeaderView(true);
    header->resize(404, 85);
    const auto m = tencentAt368();
    header->refreshData(m, false, false);
    header->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(header.get()));
    auto settle = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    };
    settle();
    struct Tally : QObject {
        QHash<QObject*, int> paints, layouts;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++paints[o];
            if (e->type() == QEvent::LayoutRequest)
                ++layouts[o];
            return false;
        }
    } tally;
    QWidget* watched[] = {header.get(), header->lblCodeName(), header->lblPrice(), header->lblZd(), header->lblTime()};
    for (QWidget* w : watched)
        w->installEventFilter(&tally);

    header->refreshData(m, true, false);
    settle();
    for (QWidget* w : watched)
        EXPECT_EQ(tally.paints.value(w), 0) << "the same snapshot drew " << w->objectName().toStdString();

    m->setLastPrice(QStringLiteral("368.400"));
    m->setHighAndLow(QStringLiteral("2.600"));
    m->setTime(QStringLiteral("10:00:03"));
    header->refreshData(m, true, false);
    settle();
    EXPECT_GT(tally.paints.value(header->lblPrice()), 0);
    EXPECT_GT(tally.paints.value(header->lblZd()), 0);
    EXPECT_GT(tally.paints.value(header->lblTime()), 0);
    EXPECT_EQ(tally.paints.value(header->lblCodeName()), 0);
    // New texts of the same widths: nothing asks the header to lay out.
    EXPECT_EQ(tally.layouts.value(header.get()), 0);
    EXPECT_EQ(header->lblTime()->text(), QStringLiteral("10:00:03 ") + QVStockInfoHeader::timeZoneWord(0, 0));
}
