// The stock page's related-warrants tab on screen, with requests captured and answers posted as
// the socket layer posts them: the bar's texts and colours and the table filling its area in both
// skins, the rise and fall colours of the rows, a type box narrowing the list, a header click
// sorting on the server, a scroll to the bottom asking for the next page, and a row opened.
#include "analysis/model/warrant/QVFastWarrantPanelModel.h"
#include "analysis/warrant/fast/QVFastWarrantListVC.h"
#include "analysis/warrant/fast/QVFastWarrantVC.h"
#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVDataTimeOutView.h"
#include "ui/controls/QVLabel.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridCell.h"
#include "ui/grid/QVTableGridHeaderView.h"

#include "data/session/UserModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

struct SentRequest {
    int type = 0;
    std::shared_ptr<google::protobuf::Message> message;
    QString id;
};

QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

class FastWarrantPanel : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(GetParam());
        panel = std::make_unique<QVFastWarrantVC>();
        panel->model().setLv2Provider([] { return true; });
        panel->model().setRequestSender([this](int, int type, const google::protobuf::Message& m, const QString& id) {
            std::shared_ptr<google::protobuf::Message> copy(m.New());
            copy->CopyFrom(m);
            sent.push_back({type, copy, id});
        });
        // The list's clock moves by hand: a double click counts once the list has been on screen
        // for half a second.
        panel->tableVc()->model().setClock([this] { return now; });
        panel->setDoubleClickWarrantBlock([this](const std::shared_ptr<QVStockModel>& w) { opened << w->securityCode(); });
        panel->resize(1400, 420);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
    void TearDown() override
    {
        panel.reset();
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    const SentRequest* last(int type) const
    {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->type == type)
                return &*it;
        return nullptr;
    }
    int count(int type) const
    {
        return int(std::count_if(sent.begin(), sent.end(), [type](const SentRequest& s) { return s.type == type; }));
    }
    const HqRealTimeQueryWarrantsRequest& lastList() const
    {
        return static_cast<const HqRealTimeQueryWarrantsRequest&>(*last(70)->message);
    }
    // Rows [from, from + n) posted as the socket layer posts the answer of the last list request;
    // even rows rise, odd rows fall.
    void answerList(int from, int n)
    {
        HqWarrantDataResponse r;
        for (int i = from; i < from + n; ++i) {
            HqWarrantDataVO* vo = r.add_data();
            vo->set_securitycode(QStringLiteral("%1.HK").arg(22000 + i).toStdString());
            vo->set_datatype("10003");
            vo->set_name(QStringLiteral("腾讯摩通%1购A").arg(i).toStdString());
            vo->set_lastprice(i % 2 ? "0.130" : "0.150");
            vo->set_precloseprice("0.140");
            vo->set_highandlow(i % 2 ? "-0.010" : "0.010");
            vo->set_highandlowlimited(i % 2 ? "-7.14" : "7.14");
            vo->set_warranttype(i % 2 ? "2" : "1");
            vo->set_delta("0.000");
        }
        r.mutable_hkdata()->set_securitycode("00700.HK");
        r.mutable_hkdata()->set_name("腾讯控股");
        auto response = std::make_shared<PBResponse>();
        response->set_requestid(last(70)->id.toStdString());
        response->set_responsecode(0);
        qv::QVAnyPacking::pack(r, response->mutable_payload());
        QVSocketNotifyCenter::defaultCenter().postNotificationName(
            QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, 70), QVariant::fromValue(QVPBResponsePtr(response)));
    }
    qint64 columnOf(const char* identifier) const
    {
        const auto& columns = *panel->tableVc()->arrColumns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i] && columns[i]->identifier() == QLatin1String(identifier))
                return qint64(i);
        return -1;
    }
    static QVStockItem tencent()
    {
        return QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    }

    QDateTime now = QDateTime(QDate(2026, 12, 21), QTime(10, 0), QTimeZone::utc());
    std::unique_ptr<QVFastWarrantVC> panel;
    std::vector<SentRequest> sent;
    QStringList opened;
};

} // namespace

TEST_P(FastWarrantPanel, TheBarTheTableAndTheRowColoursInEachSkin)
{
    QVFastWarrantVC& p = *panel;
    EXPECT_EQ(p.underlyingStockKeyTextField()->text(), QVLocalizedString("正股:"));
    EXPECT_EQ(p.underlyingStockValueTextField()->text(), u"--");
    const char* const titles[] = {"认购", "认沽", "牛证", "熊证", "界内证"};
    for (int k = 0; k < QVFastWarrantPanelModel::KindCount; ++k) {
        QCheckBox* box = p.typeButton(QVFastWarrantPanelModel::WarrantKind(k));
        EXPECT_EQ(box->text(), QVLocalizedString(titles[k]));
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(box->palette().color(QPalette::WindowText), skin("kTheme_t_main"));
    }
    EXPECT_EQ(p.moreBtn()->text(), QVLocalizedString("更多筛选..."));

    p.setStockItem(tencent());
    ASSERT_EQ(count(70), 1);
    ASSERT_TRUE(p.dataTimeOutView());
    EXPECT_TRUE(p.dataTimeOutView()->isVisible()) << "the placeholder while the first answer is awaited";
    EXPECT_EQ(p.dataTimeOutView()->size(), QSize(160, 160));
    answerList(0, 30);
    EXPECT_FALSE(p.dataTimeOutView()->isVisible());
    ASSERT_EQ(p.tableVc()->model().dataArrM().size(), 30);
    EXPECT_EQ(p.underlyingStockValueTextField()->text(), u"腾讯控股(00700.HK)");
    // On a narrow page the underlying line stops before the check boxes, shortened before its
    // code (the whole line in its tip), and comes back whole on a wide one.
    {
        const int wide = p.width();
        p.resize(560, p.height());
        QApplication::processEvents();
        const QVLabel* value = p.underlyingStockValueTextField();
        const QRect at(value->mapTo(&p, QPoint(0, 0)), value->size());
        const QRect firstBox = p.typeButton(QVFastWarrantPanelModel::WarrantKind(0))->geometry();
        EXPECT_LT(at.right(), firstBox.left()) << "the underlying reaches under the check boxes";
        EXPECT_NE(value->text(), u"腾讯控股(00700.HK)");
        EXPECT_TRUE(value->text().endsWith(QChar(0x2026))) << value->text().toStdString();
        EXPECT_FALSE(value->text().contains(u'0')) << "no part of the code: " << value->text().toStdString();
        EXPECT_LE(QFontMetrics(value->font()).horizontalAdvance(value->text()), value->width());
        EXPECT_EQ(value->toolTip(), u"腾讯控股(00700.HK)");
        p.resize(wide, p.height());
        QApplication::processEvents();
        EXPECT_EQ(value->text(), u"腾讯控股(00700.HK)");
    }
    EXPECT_EQ(p.tableVc()->geometry(), p.tableBgView()->rect()) << "the table fills its area";
    EXPECT_GT(p.tableBgView()->height(), 300);

    // Cell texts and colours: change % with two decimals and its sign in the rise or fall colour, the type
    // name, a zero delta shown as missing.
    QVFastWarrantListVC& table = *p.tableVc();
    const qint64 change = columnOf("highAndLowLimited");
    ASSERT_GE(change, 0);
    EXPECT_EQ(table.cellText(change, 0).toString(), u"+7.14%");
    EXPECT_EQ((*table.arrColumns())[size_t(change)]->dataCell()->textColor(), skin("kTheme_main_rise"));
    EXPECT_EQ(table.cellText(change, 1).toString(), u"-7.14%");
    EXPECT_EQ((*table.arrColumns())[size_t(change)]->dataCell()->textColor(), skin("kTheme_main_fall"));
    EXPECT_EQ(table.cellText(columnOf("warrantType"), 1).toString(), QVLocalizedString("港股认沽"));
    EXPECT_EQ(table.cellText(columnOf("delta"), 0).toString(), u"--");
    EXPECT_EQ((*table.arrColumns())[size_t(columnOf("delta"))]->dataCell()->textColor(), skin("kTheme_t_main"));
    EXPECT_TRUE(table.cellText(change, 30).isNull()) << "beyond the rows";
    EXPECT_EQ(table.asColor(), skin("kTheme_main_rise"));
    EXPECT_EQ(table.desColor(), skin("kTheme_main_fall"));
    EXPECT_EQ(table.sameColor(), skin("kTheme_main_stop"));

    // What the user sees: the bar on the page's background, the link in its colour, rising and
    // falling change % drawn in their colours in the first two rows.
    QTest::qWait(20);
    const QImage shot = qvtest::saveShot(p, QStringLiteral("fast-warrant-skin%1.png").arg(GetParam()));
    EXPECT_TRUE(qvtest::colorAt(shot, QPoint(p.width() / 2, 4), skin("kTheme_kmain_bg")));
    EXPECT_TRUE(qvtest::hasColor(shot, p.moreBtn()->geometry(), skin("kTheme_t_link"), 40));
    const QRectF cell = table.tableGrid()->rectOfColumn(change);
    const QPoint origin = table.tableGrid()->mapTo(&p, QPoint(0, 0));
    const int rowHeight = int(QVBaseMarketListVC::kRowHeight);
    const int header = int(table.tableGrid()->rectOfRow(0).top());
    const QRect firstRow(origin.x() + int(cell.left()), origin.y() + header, int(cell.width()), rowHeight);
    EXPECT_TRUE(qvtest::hasColor(shot, firstRow, skin("kTheme_main_rise"), 40));
    EXPECT_TRUE(qvtest::hasColor(shot, firstRow.translated(0, rowHeight), skin("kTheme_main_fall"), 40));
}

// The table as drawn: the size of a side without a price reads "--" beside its "--", a side with
// a price keeps its size.
TEST_P(FastWarrantPanel, ASideWithoutAPriceShowsNoSizeOnScreen)
{
    QString& level = UserModel::currentUser().marketPermission().hkPermission;
    const QString before = level;
    level = QStringLiteral("LV2"); // the levels are the user's to see
    panel->setStockItem(tencent());
    answerList(0, 2);
    ASSERT_EQ(panel->tableVc()->model().dataArrM().size(), 2);
    QVStockModel& row = *panel->tableVc()->model().dataArrM().at(0)->stockModel();
    row.setBidPrice(QString());
    row.setBidVol(QStringLiteral("0"));
    row.setAskPrice(QStringLiteral("0.150"));
    row.setAskVol(QStringLiteral("30000"));
    QVFastWarrantListVC& table = *panel->tableVc();
    const qint64 bidVol = columnOf("bidVol"), askVol = columnOf("askVol"), bidPrice = columnOf("bidPrice");
    ASSERT_GE(bidVol, 0);
    ASSERT_GE(askVol, 0);
    ASSERT_GE(bidPrice, 0);
    EXPECT_EQ(table.cellText(bidPrice, 0).toString(), u"--");
    EXPECT_EQ(table.cellText(bidVol, 0).toString(), u"--") << "no size beside no bid";
    const QString ask = table.cellText(askVol, 0).toString();
    EXPECT_NE(ask, u"--");
    EXPECT_NE(ask, u"0");
    level = before;
}

TEST_P(FastWarrantPanel, AnInlineWarrantShowsItsBoundsAndDashesForTermsItLacks)
{
    QVFastWarrantVC& p = *panel;
    p.setStockItem(tencent());
    answerList(0, 2);
    ASSERT_EQ(p.tableVc()->model().dataArrM().size(), 2);
    // The second row becomes an inline warrant of the answer's kind.
    QVStockModel& inl = *p.tableVc()->model().dataArrM().at(1)->stockModel();
    inl.setDataType(QStringLiteral("10016"));
    inl.setValueForKey(QStringLiteral("414.800"), QStringLiteral("upperStrike"));
    inl.setValueForKey(QStringLiteral("321.600"), QStringLiteral("lowerStrike"));
    inl.setValueForKey(QStringLiteral("12.35"), QStringLiteral("nearUpperStrike"));
    inl.setValueForKey(QString(), QStringLiteral("premium"));
    QVFastWarrantListVC& table = *p.tableVc();
    EXPECT_EQ(table.cellText(columnOf("upperStrike"), 1).toString(), u"414.800");
    EXPECT_EQ(table.cellText(columnOf("lowerStrike"), 1).toString(), u"321.600");
    EXPECT_EQ(table.cellText(columnOf("nearUpperStrike"), 1).toString(), u"12.35%");
    EXPECT_EQ(table.cellText(columnOf("premium"), 1).toString(), u"--");
    EXPECT_EQ((*table.arrColumns())[size_t(columnOf("premium"))]->dataCell()->textColor(), skin("kTheme_t_main"));
}

TEST_P(FastWarrantPanel, ATypeBoxNarrowsTheListAndAHeaderClickSortsOnTheServer)
{
    QVFastWarrantVC& p = *panel;
    p.setStockItem(tencent());
    answerList(0, 100);
    p.tableVc()->model().loadMoreBlock();
    answerList(100, 100);
    ASSERT_EQ(p.model().pbOffset(), u"200");

    QTest::mouseClick(p.typeButton(QVFastWarrantPanelModel::Bull), Qt::LeftButton);
    EXPECT_FALSE(p.typeButton(QVFastWarrantPanelModel::Bull)->isChecked());
    EXPECT_EQ(lastList().bu(), "0");
    EXPECT_EQ(lastList().dc() + lastList().dp() + lastList().be() + lastList().il(), "1111");
    EXPECT_EQ(lastList().offset(), "0");

    // A click on the bid volume header: the server sorts by its wire name from the first page;
    // a second click turns the order round.
    QVTableGrid* grid = p.tableVc()->tableGrid();
    QWidget* header = grid->columnHeaderView();
    const auto headerPoint = [&](const char* identifier) {
        const QRectF column = grid->rectOfColumn(columnOf(identifier));
        return header->mapFrom(grid, QPoint(int(column.center().x()), int(grid->rectOfRow(0).top() / 2)));
    };
    const int before = count(70);
    QTest::mouseClick(header, Qt::LeftButton, {}, headerPoint("bidVol"));
    ASSERT_EQ(count(70), before + 1);
    EXPECT_EQ(lastList().orderby(), "buyVolume");
    EXPECT_EQ(lastList().offset(), "0");
    const std::string firstOrder = lastList().order();
    EXPECT_TRUE(firstOrder == "DESC" || firstOrder == "ASC");
    QTest::mouseClick(header, Qt::LeftButton, {}, headerPoint("bidVol"));
    ASSERT_EQ(count(70), before + 2);
    EXPECT_EQ(lastList().orderby(), "buyVolume");
    EXPECT_NE(lastList().order(), firstOrder);
    // The row number is not a sort.
    QTest::mouseClick(header, Qt::LeftButton, {}, headerPoint("num"));
    EXPECT_EQ(count(70), before + 2);
}

TEST_P(FastWarrantPanel, AScrollToTheBottomAsksForTheNextPageAndARowOpens)
{
    QVFastWarrantVC& p = *panel;
    p.setStockItem(tencent());
    answerList(0, 100);
    QVTableGrid* grid = p.tableVc()->tableGrid();
    ASSERT_GT(grid->documentSize().height(), grid->viewport()->height());

    // A scroll that ends at the top asks nothing; one that ends at the bottom asks for rows 100+.
    grid->scrollToTop();
    p.tableVc()->gridTableScrollViewBeginScroll(grid, grid);
    p.tableVc()->gridTableScrollViewScrollDidEnd(grid, grid);
    EXPECT_EQ(count(70), 1);
    grid->scrollToBottom();
    p.tableVc()->gridTableScrollViewBeginScroll(grid, grid);
    p.tableVc()->gridTableScrollViewScrollDidEnd(grid, grid);
    ASSERT_EQ(count(70), 2);
    EXPECT_EQ(lastList().offset(), "100");
    answerList(100, 100);
    EXPECT_EQ(p.tableVc()->model().dataArrM().size(), 200);
    now = now.addMSecs(600);

    // The third row clicked and opened: the panel keeps it as its selection, the main window's
    // selection is not touched, and a double click hands the warrant to the bottom bar.
    QStringList published;
    qv::MarketListServices::resetForTesting();
    qv::MarketListServices::current().setCurrentSelectedStockItem = [&](const std::shared_ptr<QVStockModel>& s) {
        published << s->securityCode();
    };
    grid->scrollToTop();
    // In the last-price cell of the third row.
    const QPointF cellCentre(grid->rectOfColumn(columnOf("lastPrice")).center().x(), grid->rectOfRow(2).center().y());
    const QPoint third = grid->viewport()->mapFrom(grid, cellCentre.toPoint());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third);
    ASSERT_TRUE(p.model().selectItem());
    EXPECT_EQ(p.model().selectItem()->stockModel()->securityCode(), u"22002.HK");
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(opened, QStringList{"22002.HK"});
    EXPECT_TRUE(published.isEmpty());
    qv::MarketListServices::resetForTesting();
}

INSTANTIATE_TEST_SUITE_P(Skins, FastWarrantPanel,
                         ::testing::Values(QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID));

// In English the check boxes take most of a narrow bar: the underlying line then keeps off them
// (its whole text in the bar's tip) and shows again on a wide page.
TEST(FastWarrantBar, TheUnderlyingLineKeepsOffTheCheckBoxesInEnglish)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    {
        QVFastWarrantVC p;
        p.model().setLv2Provider([] { return true; });
        p.model().setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
        for (const int width : {574, 1400}) {
            SCOPED_TRACE(width);
            p.resize(width, 250);
            p.show();
            QApplication::processEvents();
            const QWidget* line = p.underlyingStockBgView();
            const QRect firstBox = p.typeButton(QVFastWarrantPanelModel::WarrantKind(0))->geometry();
            if (line->isVisibleTo(&p))
                EXPECT_LT(line->mapTo(&p, QPoint(line->width() - 1, 0)).x(), firstBox.left());
            if (width == 1400)
                EXPECT_TRUE(line->isVisibleTo(&p));
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST(FastWarrantColumns, AResizedColumnIsKeptForTheNextTable)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000221"); });
    const QString key = QStringLiteral("QVFastWarrantTableColumnsKey");
    QVPreferenceManager::setPreferenceValue(QVariant(), key);
    {
        QVFastWarrantVC panel;
        panel.resize(1200, 300);
        QVTableGrid* grid = panel.tableVc()->tableGrid();
        const auto& columns = *panel.tableVc()->arrColumns();
        ASSERT_EQ(columns.size(), 34u);
        ASSERT_EQ(columns[2]->identifier(), u"name");
        grid->resizeColumnWithIndex(2, 40);
        panel.tableVc()->tableGridResizeColumnWithIndex(grid, 2);
    }
    ASSERT_TRUE(QVPreferenceManager::getPreferenceValueByKey(key).isValid());
    QVFastWarrantVC again;
    const auto& columns = *again.tableVc()->arrColumns();
    ASSERT_EQ(columns.size(), 34u);
    EXPECT_EQ(columns[2]->currentWidth(), 210.0) << "170 points and the 40 the user dragged";
    QVPreferenceManager::setPreferenceValue(QVariant(), key);
    QVPreferenceManager::setCurrentAccountProvider({});
}
