// The shell's hook behind a grid condition's "全部" in the condition-order list: the grid's
// summary opens in a popover under the cell.
#include "app/QVDialogServices.h"
#include "trade/condlist/QVCondiOrderListVC.h"
#include "trade/condorder/QVGridOrderInfoVC.h"
#include "ui/controls/QVPopWindow.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

// Installs the shell's hooks, calls the grid summary opener directly with a hand-built record and
// a cell rectangle, then looks for the resulting popover among the application's top-level
// widgets.
TEST(GridSummaryHook, AGridRowsSummaryOpensUnderItsCell)
{
    qv::installDialogServices([] { return nullptr; }, nullptr);
    const auto& opener = QVCondiOrderListVC::gridOrderInfoOpener();
    ASSERT_TRUE(opener) << "the shell installs no opener";
    CondOrder record;
    record.set_id("7");
    // The pointer is to a submessage owned by the record, so the setters below fill the record
    // itself.
    GridCondOrderFeatures* gf = record.mutable_gridcondorderfeatures();
    gf->set_baseprice("300");
    gf->set_steptype("1");
    gf->set_upstep("2");
    gf->set_downstep("3");
    gf->set_gridmaxlimit("330");
    gf->set_gridminlimit("270");
    gf->set_buyamount("200");
    gf->set_amountmax("1000");
    const QRect cell(400, 300, 120, 24);
    opener(nullptr, record, cell);
    QVPopWindow* pop = nullptr;
    // The opener's result isn't used, so the popover is found by type, visibility and its summary
    // child; if several match, the last wins.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QVPopWindow*>(w); p && p->isVisible() && p->findChild<QVGridOrderInfoVC*>())
            pop = p;
    ASSERT_TRUE(pop) << "no summary popover";
    // QRect::bottom() is top + height - 1, so 300 + 24 - 1 + 2 puts the popover at (400, 325).
    EXPECT_EQ(pop->pos(), QPoint(cell.left(), cell.bottom() + 2));
    const QVGridOrderInfoVC* info = pop->findChild<QVGridOrderInfoVC*>();
    EXPECT_FALSE(info->txtArray().isEmpty()) << "the summary shows no rows";
    pop->close();
}
