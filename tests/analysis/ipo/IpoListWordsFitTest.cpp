// The short words of the IPO lists (an action, a board, a filing status) read whole in their
// columns in every interface language; the Chinese columns keep the widths they were given.
#include "analysis/ipo/QVRecentNewStockesVC.h"
#include "analysis/ipo/QVSubsmissionCompanyVC.h"

#include "analysis/model/ipo/QVIpoCellTexts.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"
#include "tests/support/IpoListAnswer.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/grid/QVTableGrid.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

// Runs two list widgets through the same path: open the list, note the column widths, feed a
// hand-made answer to the list's service, build each cell's text with QVIpoCellTexts from the rows
// the service then holds, and measure that text in the column's own font. The fixture sets skin
// and language before a test body creates its list, so the list is built in the language under
// test. Widths noted before the answer let the Simplified Chinese run also prove that the rows
// changed nothing.
const QVGridColumn* wordsColumn(QVHeaderListBaseVC& list, const char* id)
{
    for (const auto& c : *list.columns())
        if (c->identifier() == QLatin1String(id))
            return c.get();
    return nullptr;
}

// Every row's text of the column, with the cell's insets of 8 points on each side, lies inside it.
void expectIpoWordsWhole(QVHeaderListBaseVC& list, const char* id, int rows, const QStringList& texts)
{
    const QVGridColumn* c = wordsColumn(list, id);
    // Stops before the null column is dereferenced, but a fatal assertion leaves only this helper;
    // the calling test carries on.
    ASSERT_TRUE(c) << id;
    const QFontMetricsF metrics(c->dataCell()->font());
    // The caller must pass at least as many texts as rows. A column 60 wide passes texts up to 44
    // wide.
    for (int r = 0; r < rows; ++r)
        EXPECT_GE(c->currentWidth() - 16, metrics.horizontalAdvance(texts.at(r))) << id << " " << texts.at(r).toStdString();
}

class IpoListWordsFit : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVLocalizer::setLanguage(GetParam());
    }
    // The language is global to the process, so it is put back for whichever test runs next.
    void TearDown() override { QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese); }
};

} // namespace

TEST_P(IpoListWordsFit, RecentActionsReadWhole)
{
    QVRecentNewStockesVC list;
    list.resize(1300, 300);
    list.show();
    const double opened = wordsColumn(list, "operation")->currentWidth();
    IPOStockListQueryResponse answer;
    // The four rows share one security code and differ only in status; the size check below
    // expects all four to be kept.
    for (const char* status : {"1", "2", "4", "10"}) {
        StockIpoVo* r = answer.add_data();
        r->set_securitycode("02598.HK");
        r->set_status(status);
    }
    qvtest::answerIpoList(list.service(), answer);
    // Fatal, because the loop below indexes rows 0 to 3.
    ASSERT_EQ(list.service().recentRows().size(), 4);
    QStringList texts;
    for (int r = 0; r < 4; ++r)
        texts << QVIpoCellTexts::recentCell(list.service().recentRows().at(r), QStringLiteral("operation"), r, false).text;
    expectIpoWordsWhole(list, "operation", 4, texts);
    if (GetParam() == QVLocalizer::SimplifiedChinese)
        EXPECT_EQ(wordsColumn(list, "operation")->currentWidth(), opened);
}

TEST_P(IpoListWordsFit, FiledBoardsAndStatusesReadWhole)
{
    QVSubsmissionCompanyVC list;
    list.resize(622, 300);
    list.show();
    const double openedBoard = wordsColumn(list, "industryName")->currentWidth();
    const double openedStep = wordsColumn(list, "deliveryStep")->currentWidth();
    IPOStockDeliveryListQueryResponse answer;
    struct Row {
        const char* board;
        // Each board code and each step occurs at least once, so one answer covers both columns.
        int step;
    } const rows[] = {{"1000", 1}, {"2000", 2}, {"1000", 2}};
    for (const Row& row : rows) {
        StockIpoDeliveryVo* r = answer.add_data();
        r->set_companyname("澄川科技控股有限公司");
        r->set_boardtype(row.board);
        r->set_deliverystep(row.step);
    }
    qvtest::answerIpoList(list.service(), answer);
    ASSERT_EQ(list.service().filedRows().size(), 3);
    for (const char* id : {"industryName", "deliveryStep"}) {
        QStringList texts;
        for (int r = 0; r < 3; ++r)
            texts << QVIpoCellTexts::filedCell(list.service().filedRows().at(r), QString::fromLatin1(id), r).text;
        expectIpoWordsWhole(list, id, 3, texts);
    }
    // The Chinese words fit the widths the columns open with: their rows widen nothing.
    if (GetParam() == QVLocalizer::SimplifiedChinese) {
        EXPECT_EQ(wordsColumn(list, "industryName")->currentWidth(), openedBoard);
        EXPECT_EQ(wordsColumn(list, "deliveryStep")->currentWidth(), openedStep);
    }
}

// Each value becomes GetParam(), so the two tests make six runs.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, IpoListWordsFit,
                         ::testing::Values(int(QVLocalizer::SimplifiedChinese), int(QVLocalizer::TraditionalChinese),
                                           int(QVLocalizer::English)));
