// The quote module: its five styles' sizes and frames at every depth, the style picker from its
// header (and where the pop-up opens), relayout and depth rules on reload and depth picks, the
// copy descriptor, and the module on a panel card, whose frame follows a picked style.
#include "tests/quote/panels/PanelTestSupport.h"

#include "quote/QVBaseInfoVC.h"
#include "quote/QVFiveLevelVC.h"
#include "quote/QVStockFiveLevView.h"
#include "quote/broker/DealBrokerTable.h"
#include "quote/broker/TradingBrokersVC.h"
#include "quote/modules/QVBrokerQueueArea.h"
#include "quote/modules/QVQuoteVC.h"
#include "panels/QVAddTradeCardVC.h"
#include "panels/QVDragView.h"
#include "ui/panels/QVPanelTabVC.h"
#include "panels/QVPanelVC.h"
#include "ui/panels/QVTradeTabView.h"
#include "quote/ticks/PerTradeVC.h"
#include "data/security/QVStockModel.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVTipsButton.h"
#include "tests/support/WidgetProbe.h"

#include <QPointer>
#include <QJsonArray>
#include <QTest>
#include <QToolButton>

using paneltest::PanelWidgetTest;
using qv::PanelLayoutDocument;

namespace {

QVStockItem quoteHk(const char* code = "00700.HK")
{
    QVStockItem s = QVStockItem::itemWithCode(QString::fromLatin1(code), QString::fromLatin1(code).left(5),
                                              QStringLiteral("10000"));
    s.setMarketType(0);
    s.setStockType(1);
    return s;
}

QVStockItem quoteUs()
{
    QVStockItem s = QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("AAPL"), QStringLiteral("20000"));
    s.setMarketType(2);
    s.setStockType(1);
    return s;
}

class QuoteModule : public PanelWidgetTest {
protected:
    // A module shown at its preferred size, its depth set as the user would leave it.
    std::unique_ptr<QVQuoteVC> make(qint64 style, qint64 depth = 0, const QVStockItem& stock = quoteHk())
    {
        auto vc = std::make_unique<QVQuoteVC>(stock, style);
        vc->viewModel()->setupQuoteUserBehavior(QVariantMap{{QStringLiteral("level"), depth}});
        vc->viewDidLoad();
        vc->resize(vc->preferredSize().toSize());
        vc->show();
        return vc;
    }
};

} // namespace

TEST_F(QuoteModule, EachStyleTakesItsSizeAndFramesAtEveryDepth)
{
    struct Case {
        qint64 style, depth;
        QSize size;
        int book;   // height of the order book shown
        bool separator;
    };
    const Case cases[] = {
        {0, 0, {540, 395}, 140, true}, {0, 1, {540, 395}, 240, true}, {0, 2, {540, 395}, 59, true},
        {1, 0, {540, 395}, 170, true}, {1, 1, {540, 395}, 270, true}, {1, 2, {540, 395}, 90, true},
        {2, 0, {360, 348}, 228, true}, {2, 2, {360, 348}, 228, true}, {2, 1, {360, 548}, 428, true},
        {3, 0, {360, 348}, 228, true}, {3, 2, {360, 348}, 228, true}, {3, 1, {360, 548}, 428, true},
        {4, 0, {360, 385}, 140, false}, {4, 2, {360, 385}, 59, false}, {4, 1, {360, 485}, 240, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " depth " << c.depth);
        auto vc = make(c.style, c.depth);
        EXPECT_EQ(vc->viewModel()->buySellLevType(), c.depth);
        EXPECT_EQ(vc->preferredSize().toSize(), c.size);
        const bool vertical = c.style == 2 || c.style == 3;
        QWidget* book = vertical ? static_cast<QWidget*>(vc->verFiveLevVC()) : vc->fiveLecelVC();
        ASSERT_TRUE(book);
        EXPECT_TRUE(book->isVisible());
        // The frame the module gives the book (a book keeps at least the height of its rows).
        const QVQuoteVC::Geometry g = QVQuoteVC::geometryFor(c.style, c.depth, vc->size());
        const QRect given = vertical ? g.verFiveLev : g.fiveLev;
        EXPECT_EQ(given.height(), c.book);
        EXPECT_EQ(book->pos(), given.topLeft());
        EXPECT_GE(book->height(), c.book);
        EXPECT_EQ(vc->styleOneLine() && vc->styleOneLine()->isVisible(), c.separator);
        EXPECT_EQ(vc->baseInfoVC()->geometry().top(), QVQuoteVC::kHeaderHeight);
    }
}

TEST_F(QuoteModule, TheColumnsShareTheHeightAsTheStylesAskAndLeftColumnsKeepTheirWidth)
{
    {
        // Style 4 at one level: a 59-point book at the bottom, the ticks over it up to the base box.
        auto vc = make(4, 2);
        const int H = vc->height();
        EXPECT_EQ(QVQuoteVC::geometryFor(4, 2, vc->size()).fiveLev, QRect(0, H - 59, 360, 59));
        EXPECT_EQ(vc->fiveLecelVC()->pos(), QPoint(0, H - 59));
        EXPECT_EQ(vc->perTradeVC()->height(), H - 179);
        EXPECT_EQ(vc->perTradeVC()->geometry().top(), 120);
        EXPECT_FALSE(vc->brokerVC() && vc->brokerVC()->isVisible());
    }
    {
        // Style 0 at ten levels: a 240-point book at the top of the right column, the queue below.
        auto vc = make(0, 1);
        const int H = vc->height();
        EXPECT_EQ(QVQuoteVC::geometryFor(0, 1, vc->size()).fiveLev, QRect(180, 30, 360, 240));
        EXPECT_EQ(vc->fiveLecelVC()->pos(), QPoint(180, 30));
        EXPECT_EQ(vc->brokerVC()->geometry(), QRect(180, 270, 360, H - 270));
        vc->resize(800, 500);
        EXPECT_EQ(vc->baseInfoVC()->width(), 180) << "the left column keeps its width";
        EXPECT_EQ(vc->fiveLecelVC()->width(), 620);
    }
    {
        // Style 1: the ticks reach under the header, to 6 points below the top.
        auto vc = make(1, 0);
        EXPECT_EQ(vc->perTradeVC()->geometry(), QRect(360, 6, 180, 395 - 170 - 6));
        EXPECT_TRUE(vc->perTradeVC()->isHKEdition());
        EXPECT_TRUE(vc->fiveLecelVC()->isSimpleStyle());
    }
    // A style outside 0-4 keeps its size and shows the base box alone.
    EXPECT_FALSE(QVQuoteVC::styleSize(5, 0));
    EXPECT_TRUE(QVQuoteVC::geometryFor(7, 0, {540, 395}).fiveLev.isNull());
}

TEST_F(QuoteModule, TheHeaderStyleButtonOpensThePickerWhoseChoiceRebuildsTheModule)
{
    auto vc = make(0);
    vc->setIsShowDelBtn(true);
    QList<std::pair<qint64, QSizeF>> reports;
    vc->panelModuleChanged = [&](QVQuoteVC*, const std::optional<QVStockItem>&, qint64 style, const QSizeF& size) {
        reports.append({style, size});
    };
    // Watched: a list made anew may be given the deleted one's address.
    const QPointer<PerTradeVC> oldTicks(vc->perTradeVC());
    QVBaseInfoVC* base = vc->baseInfoVC();
    ASSERT_TRUE(vc->setStyleBtn());
    QTest::mouseClick(vc->setStyleBtn(), Qt::LeftButton);
    ASSERT_TRUE(vc->qutePopWindow());
    ASSERT_TRUE(vc->panelTabVC());
    EXPECT_EQ(vc->qutePopWindow()->contentView(), vc->panelTabVC());
    EXPECT_EQ(vc->panelTabVC()->imageArray(), QVQuoteVC::styleImages());
    for (const QString& image : QVQuoteVC::styleImages())
        EXPECT_FALSE(qv::skinImage(image).isNull()) << image.toStdString();
    EXPECT_EQ(vc->panelTabVC()->selectIndex(), 0);
    EXPECT_TRUE(vc->panelTabVC()->items().at(0)->selState());

    // Picking style 3 rebuilds it: vertical book beside fresh ticks, base box kept, size reported.
    QTest::mouseClick(vc->panelTabVC()->items().at(3), Qt::LeftButton);
    EXPECT_EQ(vc->viewModel()->panelType(), 3);
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.last(), (std::pair<qint64, QSizeF>(3, QSizeF(360, 348))));
    EXPECT_EQ(vc->baseInfoVC(), base) << "sub-views are kept";
    EXPECT_TRUE(oldTicks.isNull() || vc->perTradeVC() != oldTicks.data()) << "the tick list is made anew";
    ASSERT_TRUE(vc->verFiveLevVC());
    EXPECT_TRUE(vc->verFiveLevVC()->isVisible());
    EXPECT_FALSE(vc->fiveLecelVC()->isVisible());
    EXPECT_TRUE(vc->panelTabVC()->items().at(3)->selState());

    // The same style again changes nothing.
    const int before = int(reports.size());
    QTest::mouseClick(vc->panelTabVC()->items().at(3), Qt::LeftButton);
    EXPECT_EQ(reports.size(), before);

    // At the screen's right edge the pop-up opens to the left of the button.
    EXPECT_EQ(QVQuoteVC::popOrigin(QRect(100, 40, 30, 30), 320, 1920), QPoint(100, 70));
    EXPECT_EQ(QVQuoteVC::popOrigin(QRect(1700, 40, 30, 30), 320, 1920), QPoint(1380, 70));
    EXPECT_EQ(QVQuoteVC::popOrigin(QRect(1600, 40, 30, 30), 320, 1920), QPoint(1600, 70)) << "exactly at the edge";
}

TEST_F(QuoteModule, ReloadAndDepthPicksFollowTheirRules)
{
    auto vc = make(0, 0);
    int saves = 0;
    vc->savedUserBehaviorPreference = [&](QVQuoteVC*, const QJsonObject& record) {
        ++saves;
        EXPECT_EQ(record.value("moduleId").toInt(), 2);
    };
    // The same security again: laid out again, but the depth is not pushed to the books.
    vc->fiveLecelVC()->setShowLevType(1);
    const int layouts = vc->layoutCount();
    vc->viewModel()->loadWithStock(quoteHk());
    EXPECT_EQ(vc->layoutCount(), layouts + 1);
    EXPECT_EQ(vc->fiveLecelVC()->showLevType(), 1);
    vc->fiveLecelVC()->setShowLevType(0);

    // Picking the current depth saves the record without relayout or size report.
    const int reports = vc->sizeReports();
    const int layouts2 = vc->layoutCount();
    vc->fiveLevelViewDidSelectType(vc->fiveLecelVC(), 0);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(vc->sizeReports(), reports);
    EXPECT_EQ(vc->layoutCount(), layouts2);

    // Another depth relayouts, reports and saves.
    vc->fiveLevelViewDidSelectType(vc->fiveLecelVC(), 1);
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(vc->sizeReports(), reports + 1);
    EXPECT_EQ(vc->fiveLecelVC()->height(), 240);

    // A US security gets one level (the market's rule), pushed to the book.
    vc->viewModel()->loadWithStock(quoteUs());
    EXPECT_EQ(vc->viewModel()->buySellLevType(), 2);
    EXPECT_EQ(vc->fiveLecelVC()->showLevType(), 2);
}

TEST_F(QuoteModule, TheBrokerQueuesKeepAListOrGridSwitchAndAClickInThemSelectsTheModule)
{
    for (qint64 style : {0, 2}) {
        SCOPED_TRACE(style);
        auto vc = make(style);
        QList<qint64> saved;
        vc->savedUserBehaviorPreference = [&](QVQuoteVC*, const QJsonObject& record) {
            saved << record.value("broker").toInteger();
        };
        int selected = 0;
        vc->quoteVCBlock = [&](QVQuoteVC*) { ++selected; };
        QVBrokerQueueArea* queue = style == 0 ? vc->brokerVC() : vc->verBrokeVC();
        ASSERT_TRUE(queue);
        ASSERT_TRUE(queue->isVisible());
        EXPECT_TRUE(saved.isEmpty()) << "coming on screen is no switch";
        // The grid button: kept with the module at once.
        queue->panel()->switchShowType(1);
        EXPECT_EQ(saved, QList<qint64>{1});
        queue->panel()->switchShowType(0);
        EXPECT_EQ(saved, (QList<qint64>{1, 0}));
        // A click on either table selects the module on its card.
        queue->panel()->buyTableView()->onClick();
        queue->panel()->sellTableView()->onClick();
        EXPECT_EQ(selected, 2);
    }
    // A queue made later in the module's life starts with the type last kept.
    auto vc = make(0);
    vc->brokerVC()->panel()->switchShowType(1);
    vc->viewModel()->switchPanelType(2);
    ASSERT_TRUE(vc->verBrokeVC());
    EXPECT_EQ(vc->verBrokeVC()->brokerShowType(), 1);
}

TEST_F(QuoteModule, TheCopyDescriptorCarriesTheSearchedSecurityOrTheDefault)
{
    auto vc = make(2);
    int searches = 0;
    vc->didSearchStock = [&](QVQuoteVC*, qint64 style, const QVStockItem& s) {
        ++searches;
        EXPECT_EQ(style, 2);
        EXPECT_EQ(s.securityCode(), u"AAPL");
    };
    auto entry = std::make_shared<QVStockModel>();
    entry->setSecurityCode(QStringLiteral("AAPL"));
    entry->setName(QStringLiteral("AAPL"));
    entry->setDataType(QStringLiteral("20000"));
    entry->setMarketType(2);
    vc->stockItemChangedWithSearchItem(entry);
    EXPECT_EQ(searches, 1);
    // The header's copy menu asks the module itself.
    const QVariantList control = vc->topView()->panelCreateNeedDataBlock()().value("control").toList();
    ASSERT_EQ(control.size(), 6);
    EXPECT_EQ(control.at(0).toString(), u"QVQuoteVC");
    EXPECT_EQ(control.at(1).toMap().value("code").toString(), u"AAPL");
    EXPECT_EQ(control.at(2).toInt(), 2);
    EXPECT_EQ(control.at(3).toInt(), 2);
    EXPECT_EQ(control.at(4).toInt(), 0);
    EXPECT_EQ(control.at(5).toMap().value("code").toString(), u"AAPL");
    EXPECT_EQ(control.at(5).toMap().value("selectStyle").toInt(), 2);

    // Without a code: the default security stands in.
    for (const QString& code : {QString(), QStringLiteral("")}) {
        QVQuoteVC bare(QVStockItem::itemWithCode(code, QString(), QString()), 0);
        bare.viewDidLoad();
        const QVariantMap security = bare.copyDescriptor().value("control").toList().value(1).toMap();
        EXPECT_EQ(security.value("code").toString(), u"00700.HK");
        EXPECT_EQ(security.value("dataType").toString(), u"10000");
        EXPECT_FALSE(security.value("name").toString().isEmpty());
    }
    QVQuoteVC none(std::nullopt, 0);
    EXPECT_EQ(none.copyDescriptor().value("control").toList().value(1).toMap().value("code").toString(), u"00700.HK");
}

TEST_F(QuoteModule, OnACardTheFrameFollowsAPickedStyleAndTheLayoutKeepsIt)
{
    auto panel = std::make_unique<QVPanelVC>();
    panel->resize(1400, 800);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    panel->tradeTabView()->addTabCardAction(false);
    QVAddTradeCardVC* card = panel->tradeVCArray().first();
    QVPanelModel blank;
    blank.setCustomPanelType(1000);
    blank.setPanelName(QStringLiteral("blank"));
    card->panelAgentDoubleClick(card->agentVC(), blank);
    card->createDesignationModuleView(2);
    auto* quote = qobject_cast<QVQuoteVC*>(card->moduleAt(0));
    ASSERT_TRUE(quote);
    EXPECT_TRUE(quote->delBtn()->isVisibleTo(quote));
    EXPECT_EQ(card->frames().first()->frameF().size(), QSizeF(540, 395));

    QTest::mouseClick(quote->setStyleBtn(), Qt::LeftButton);
    QTest::mouseClick(quote->panelTabVC()->items().at(4), Qt::LeftButton);
    EXPECT_EQ(card->frames().first()->frameF().size(), QSizeF(360, 385));
    const QJsonObject entry = PanelLayoutDocument::cards(*PanelLayoutDocument::readRoot())
                                  .at(0).toObject().value(PanelLayoutDocument::kModule).toArray().at(0).toObject();
    EXPECT_EQ(entry.value(PanelLayoutDocument::kSelectStyle).toInt(), 4);
    EXPECT_EQ(entry.value("width").toDouble(), 360);
    // The user makes it taller; that height is kept.
    card->frames().first()->setFrameF(QRectF(card->frames().first()->frameF().topLeft(), QSizeF(360, 500)));
    card->saveSubViewFrame(card->frames().first());

    // A new workspace builds it again in that style.
    panel.reset();
    auto again = std::make_unique<QVPanelVC>();
    again->resize(1400, 800);
    again->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again.get()));
    QVAddTradeCardVC* restored = again->tradeVCArray().value(0);
    ASSERT_TRUE(restored);
    restored->loadViewIfNeeded();
    auto* rebuilt = qobject_cast<QVQuoteVC*>(restored->moduleAt(0));
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->viewModel()->panelType(), 4);
    EXPECT_EQ(restored->frames().first()->frameF().size(), QSizeF(360, 500)) << "the stored frame stands";
    // and the user resizes it again: its bottom edge follows the pointer within the card.
    QVDragView* kept = restored->frames().first();
    kept->dragZoom(QVDragView::Bottom, QPointF(kept->frameF().x() + 100, kept->frameF().y() + 600));
    EXPECT_EQ(kept->frameF().height(), 600) << "limits " << kept->minSize().height() << " to " << kept->maxSize().height()
                                            << " in a card " << restored->height() << " high";

    // Its close button removes it from the card.
    QTest::mouseClick(rebuilt->delBtn(), Qt::LeftButton);
    QTRY_VERIFY(!restored->moduleAt(0));
}

TEST_F(QuoteModule, BothSkinsPaintTheHeaderAndTheSeparator)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        auto vc = make(0);
        const QImage shot = vc->grab().toImage();
        EXPECT_EQ(QColor(shot.pixel(300, 10)), qv::skinColor("kTheme_kmain_bg2"));
        EXPECT_EQ(QColor(shot.pixel(180, 300)), qv::skinColor("kTheme_f_main"));
        shot.save(qvtest::shotPath(QStringLiteral("quote-module-%1.png").arg(skin)));
    }
}

