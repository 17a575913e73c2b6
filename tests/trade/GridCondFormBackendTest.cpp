// The grid form inside the condition-order window against the local back end: the quote fills
// the base price and the price types; the first-trigger tip and its grid count; a grid order is
// confirmed, created and fired by the back end's engine on a trade a step below its base; it is
// then modified (same id) and copied (a new one) from its record; a failed call and an answer
// without its envelope tell the user and free the form; a US market order locks the session
// switch. Pictures of the form in both skins.
#include "tests/net/HttpTestHelpers.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/cond_order.pb.h"
#include "proto/envelope.pb.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/trade/CondFormBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "trade/condorder/QVDatePicker.h"
#include "trade/condorder/QVGridCondOrderVC.h"
#include "trade/condorder/QVStockCondOrderVC.h"
#include "trade/condorder/QVStockCondOrderWC.h"
#include "trade/confirm/QVDealDeteWindow.h"
#include "trade/confirm/QVGridCondPopVC.h"
#include "trade/model/condorder/CondOrderSubmission.h"
#include "trade/model/condorder/GridCondSubmission.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "ui/common/ThemeLookup.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QApplication>

#include <gtest/gtest.h>

namespace {

QString gs(const char* text)
{
    return QString::fromUtf8(text);
}

QVStockItem gridStock(const char* code, const char* dataType, qint64 market)
{
    QVStockItem it = QVStockItem::itemWithCode(gs(code), gs("-"), gs(dataType));
    it.setMarketType(market);
    return it;
}

class GridFormLive : public qvtest::CondFormBackendFixture {
protected:
    void SetUp() override
    {
        qvtest::CondFormBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        openWindow();
    }

    QVStockCondOrderVC* open(const std::optional<QVStockItem>& stock, const QVariantMap& base)
    {
        QVStockCondOrderVC* form = openForm(stock, base, 1);
        form->submission()->guard.setClock([this] { return clickMs; });
        clickMs += 1000;
        return form;
    }

    QList<CondOrder> listedGrids()
    {
        QList<CondOrder> out;
        for (const CondOrder& c : listed("K"))
            if (c.condtype() == "10")
                out << c;
        return out;
    }

    // The condition text of the last confirmation confirmed.
    QString confirmedText;
    // Presses the window's place button; the grid form confirms in its window. True once accepted.
    bool pressAndConfirm(QVStockCondOrderVC* form)
    {
        QVGridCondOrderVC* grid = form->gridCondOrderVC();
        QList<bool> finished;
        clickMs += 1000;
        QObject::connect(grid->submission(), &GridCondSubmission::finished, &observer,
                         [&finished](bool ok) { finished << ok; });
        form->placeAnOrderAction();
        if (!waitFor([&] { return grid->confirmationWindow() != nullptr || !finished.isEmpty(); }))
            return false;
        if (QVDealDeteWindow* w = grid->confirmationWindow()) {
            confirmedText = w->sheet().rows[QVDealConfirmSheet::Condition].value;
            w->confirm();
        }
        const bool done = waitFor([&] { return !finished.isEmpty(); }, 15000);
        QObject::disconnect(grid->submission(), nullptr, &observer, nullptr);
        return done && finished.last();
    }

    static void typeStep(QVGridCondOrderVC* grid, bool rise, const char* text)
    {
        QLineEdit* e = rise ? grid->sellCondTxt() : grid->buyCondTxt();
        e->setFocus();
        e->setText(gs(text));
        grid->stepTextChanged(rise, gs(text));
    }

    // A trade of 00700 at the price, the order book priced there too, so the grid's orders fill as
    // they go. True once the market took it.
    bool tradeAt(double price)
    {
        backend.control(QStringLiteral("/trade/price"),
                        {{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("price"), QString::number(price)}});
        return backend.control(QStringLiteral("/market/trade"),
                               {{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("price"), price}})
            .value(u"ok")
            .toBool();
    }
    // The orders the first listed grid has placed (-1 while none is listed).
    int placed()
    {
        const QList<CondOrder> now = listedGrids();
        return now.isEmpty() ? -1 : now.first().entrustno_size();
    }
    // The level the first listed grid stands at (0 while none is listed).
    double level()
    {
        const QList<CondOrder> now = listedGrids();
        return now.isEmpty() ? 0.0 : QString::fromStdString(now.first().gridcondorderfeatures().lastbaseprice()).toDouble();
    }

    // A grid placed on 00700 (fillGrid's steps and range) that bought a step down: `base` is the
    // base it was placed at, `level` the level it stands at then (the base less a step).
    void placeGridThatBoughtAStepDown(double& base, double& level)
    {
        QVStockCondOrderVC* form = open(gridStock("00700.HK", "10000", 0),
                                        {{gs("tradeType"), 0}, {gs("palceOrderType"), 0}, {gs("orderType"), 6}});
        QVGridCondOrderVC* grid = form->gridCondOrderVC();
        ASSERT_TRUE(waitFor([&] { return !grid->basePriceTxt()->stringValue().isEmpty(); })) << "the quote";
        base = fillGrid(grid);
        ASSERT_TRUE(pressAndConfirm(form)) << alerts.join(u'\n').toStdString() << windows.join(u'\n').toStdString();
        ASSERT_TRUE(tradeAt(base - 5.2));
        ASSERT_TRUE(waitFor([&] { return placed() == 1; }, 15000));
        level = this->level();
        ASSERT_NEAR(level, base - 5, 1e-6);
    }
    // The change window of the first listed grid.
    QVStockCondOrderVC* openChange()
    {
        return open(gridStock("00700.HK", "10000", 0), {{gs("tradeType"), 0},
                                                         {gs("palceOrderType"), 1},
                                                         {gs("orderType"), 6},
                                                         {gs("CondOrder"), QVariant::fromValue(listedGrids().first())}});
    }

    // Steps of 5 and a range of 20 either side of the base (the last price the quote gave).
    double fillGrid(QVGridCondOrderVC* grid)
    {
        const double base = grid->basePriceTxt()->stringValue().remove(u',').toDouble();
        // The order book prices at the live market's last price.
        backend.control(QStringLiteral("/trade/price"),
                        {{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("price"), QString::number(base)}});
        typeStep(grid, true, "5");
        typeStep(grid, false, "5");
        grid->priRangeUpTxt()->setStringValue(QString::number(base + 20));
        grid->priRangelowTxt()->setStringValue(QString::number(base - 20));
        grid->unitPriceTxt()->setStringValue(gs("100"));
        return base;
    }
};

} // namespace

TEST_F(GridFormLive, AGridOrderIsCreatedFiredModifiedAndCopied)
{
    QVStockCondOrderVC* form = open(gridStock("00700.HK", "10000", 0),
                                    {{gs("tradeType"), 0}, {gs("palceOrderType"), 0}, {gs("orderType"), 6}});
    QVGridCondOrderVC* grid = form->gridCondOrderVC();
    ASSERT_TRUE(grid->isVisibleTo(form));
    EXPECT_FALSE(form->triggerArea()->isVisibleTo(form) && form->triggerArea()->height() > 0);
    // The first quote fills the base price, the lot and the bid 1 / ask 1 price types.
    ASSERT_TRUE(waitFor([&] { return !grid->basePriceTxt()->stringValue().isEmpty(); })) << "the quote";
    EXPECT_EQ(grid->basePriceTxt()->stringValue().remove(u',').toDouble(), form->form().lastPrice.toDouble());
    EXPECT_EQ(grid->unitPriceTxt()->stringValue().remove(u',').toInt(), 100);
    EXPECT_EQ(grid->sellPriceTxt()->stringValue(), gs("买一价"));
    EXPECT_EQ(grid->buyPriceTxt()->stringValue(), gs("卖一价"));
    const double base = fillGrid(grid);
    // The tip of the fall step: the first trigger and the grid count to the lower bound.
    typeStep(grid, false, "5");
    EXPECT_TRUE(grid->tipShown());
    EXPECT_EQ(grid->tipLines(), (QStringList{gs("首次触发价格:") + QString::number(base - 5, 'f', 3), gs("向下网格数:4")}));
    // Pictures in both skins, with the tip up.
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skin.switchThemeStyleByID(id);
        QCoreApplication::processEvents();
        const QString name = QStringLiteral("grid_form_%1.png").arg(id == QVSkinThemeManager::kWhiteSkinID ? "white" : "dark");
        const QImage image = qvtest::saveShot(*window, name);
        const QRect sellTit = grid->label(gs("sellTit"))->geometry().translated(grid->mapTo(window.get(), QPoint()));
        EXPECT_TRUE(qvtest::hasColor(image, sellTit, qv::themeColor(QStringLiteral("kTheme_t_sell_text")), 40))
            << name.toStdString();
    }
    skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);

    ASSERT_TRUE(pressAndConfirm(form)) << alerts.join(u'\n').toStdString() << windows.join(u'\n').toStdString();
    EXPECT_FALSE(window->isVisible()) << "an accepted order closes the window";
    QList<CondOrder> grids = listedGrids();
    ASSERT_EQ(grids.size(), 1);
    const CondOrder stored = grids.first();
    EXPECT_EQ(QString::fromStdString(stored.gridcondorderfeatures().baseprice()).toDouble(), base);
    EXPECT_EQ(stored.gridcondorderfeatures().steptype(), "2");
    EXPECT_EQ(stored.gridcondorderfeatures().buytype(), "6");
    EXPECT_EQ(stored.endtime(), "2026-12-17") << "the validity day chosen in the window";

    // A trade that brings the ask (the price the grid buys at) one step below the base buys the
    // quantity: a falling trade hits the bid, the ask a tick (0.2) above it.
    ASSERT_TRUE(backend.control(QStringLiteral("/market/trade"),
                                {{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("price"), base - 5.2}})
                    .value(u"ok")
                    .toBool());
    ASSERT_TRUE(waitFor([&] {
        const QList<CondOrder> now = listedGrids();
        return !now.isEmpty() && now.first().entrustno_size() == 1;
    }, 15000)) << "the engine fired the first step: "
               << (listedGrids().isEmpty() ? std::string("none") : listedGrids().first().ShortDebugString());

    // Modify: the stored values come back and the id goes with the changed range.
    form = open(gridStock("00700.HK", "10000", 0), {{gs("tradeType"), 0},
                                                     {gs("palceOrderType"), 1},
                                                     {gs("orderType"), 6},
                                                     {gs("CondOrder"), QVariant::fromValue(stored)}});
    grid = form->gridCondOrderVC();
    EXPECT_EQ(grid->basePriceTxt()->stringValue().remove(u',').toDouble(), base);
    EXPECT_EQ(grid->sellCondTxt()->text(), gs("5"));
    EXPECT_EQ(grid->buyPriceTxt()->stringValue(), gs("卖一价"));
    ASSERT_TRUE(waitFor([&] { return !form->form().lastPrice.isEmpty(); }));
    EXPECT_EQ(grid->basePriceTxt()->stringValue().remove(u',').toDouble(), base) << "quotes do not overwrite a stored order";
    grid->priRangeUpTxt()->setStringValue(QString::number(base + 30));
    // The rise (sell) step changed alone stays the rise step, in what is sent and what is stored.
    typeStep(grid, true, "0.6");
    ASSERT_TRUE(pressAndConfirm(form)) << alerts.join(u'\n').toStdString() << windows.join(u'\n').toStdString();
    EXPECT_EQ(grid->submission()->lastSent().value(gs("orderId")).toString(), QString::fromStdString(stored.id()));
    EXPECT_EQ(grid->submission()->lastSent().value(gs("upStep")).toString(), gs("0.6"));
    EXPECT_EQ(grid->submission()->lastSent().value(gs("downStep")).toString(), gs("5"));
    grids = listedGrids();
    ASSERT_EQ(grids.size(), 1) << "modified, not added";
    EXPECT_EQ(QString::fromStdString(grids.first().gridcondorderfeatures().gridmaxlimit()).toDouble(), base + 30);
    EXPECT_EQ(grids.first().gridcondorderfeatures().upstep(), "0.6");
    EXPECT_EQ(grids.first().gridcondorderfeatures().downstep(), "5");

    // Copy: a new order from the record.
    form = open(gridStock("00700.HK", "10000", 0), {{gs("tradeType"), 0},
                                                     {gs("palceOrderType"), 2},
                                                     {gs("orderType"), 6},
                                                     {gs("CondOrder"), QVariant::fromValue(grids.first())}});
    grid = form->gridCondOrderVC();
    EXPECT_EQ(grid->sellCondTxt()->text(), gs("0.6")) << "copied " << grids.first().ShortDebugString();
    EXPECT_EQ(grid->buyCondTxt()->text(), gs("5"));
    ASSERT_TRUE(waitFor([&] { return !form->form().lastPrice.isEmpty(); }));
    EXPECT_EQ(grid->sellCondTxt()->text(), gs("0.6")) << "after the quote";
    ASSERT_TRUE(pressAndConfirm(form)) << alerts.join(u'\n').toStdString() << windows.join(u'\n').toStdString();
    EXPECT_TRUE(grid->submission()->lastSent().value(gs("orderId")).toString().isEmpty());
    EXPECT_EQ(listedGrids().size(), 2);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

// A change of a grid that trades on while its window is open: each list reply moves the base shown
// to the level the grid stands at, widening the rise alone keeps that level, and the next sell
// comes the new spread above it (from the level the window opened at it would have come at once).
TEST_F(GridFormLive, AChangeSendsTheLevelTheGridStandsAtAndStepsAtTheNewSpread)
{
    // A buy one step down: the level moves to base - 5.
    double base = 0, opened = 0;
    ASSERT_NO_FATAL_FAILURE(placeGridThatBoughtAStepDown(base, opened));
    QVStockCondOrderVC* form = openChange();
    QVGridCondOrderVC* grid = form->gridCondOrderVC();
    EXPECT_NEAR(grid->basePriceTxt()->stringValue().remove(u',').toDouble(), opened, 1e-6);
    // The grid sells a step up while the window is open; the list's reply reaches the form.
    ASSERT_TRUE(tradeAt(opened + 5.2));
    ASSERT_TRUE(waitFor([&] { return placed() == 2; }, 15000));
    const double live = level();
    ASSERT_NEAR(live, opened + 5, 1e-6);
    QVariantList records;
    for (const CondOrder& c : listed("K"))
        records << QVariant::fromValue(c);
    QVNotificationCenter::defaultCenter().postNotification(
        QStringLiteral("QVTimerRefreshTrackOrderCondKey"), nullptr,
        {{QStringLiteral("tradeType"), 0}, {QStringLiteral("selectDate"), records}});
    EXPECT_NEAR(grid->basePriceTxt()->stringValue().remove(u',').toDouble(), live, 1e-6) << "the base follows the level";

    typeStep(grid, true, "8");
    ASSERT_TRUE(pressAndConfirm(form)) << alerts.join(u'\n').toStdString() << windows.join(u'\n').toStdString();
    // The base left as shown goes back as the order's own, which keeps the level.
    EXPECT_NEAR(grid->submission()->lastSent().value(gs("basePrice")).toString().remove(u',').toDouble(), base, 1e-6);
    EXPECT_EQ(grid->submission()->lastSent().value(gs("upStep")).toString(), gs("8"));
    EXPECT_NEAR(level(), live, 1e-6) << "the level stays";
    // Five up is no step now; eight up sells at the bid eight above the level.
    ASSERT_TRUE(tradeAt(live + 5.2));
    ASSERT_TRUE(tradeAt(live + 8.2));
    ASSERT_TRUE(waitFor([&] { return placed() == 3; }, 15000));
    EXPECT_NEAR(QString::fromStdString(listedGrids().first().realentrustprice()).toDouble(), live + 8, 1e-6)
        << listedGrids().first().ShortDebugString();
}

// The grid steps on after the list's last reply reached the open window, and the change goes out
// before the next: what arrives keeps the level the grid stands at then (not the one the window
// read), and the next sell comes the new spread above that level.
TEST_F(GridFormLive, AChangeAfterAStepTheWindowDidNotSeeKeepsTheGridsLevel)
{
    // A buy a step down; the window opens on the grid at that level.
    double base = 0, read = 0;
    ASSERT_NO_FATAL_FAILURE(placeGridThatBoughtAStepDown(base, read));
    QVStockCondOrderVC* form = openChange();
    QVGridCondOrderVC* grid = form->gridCondOrderVC();
    ASSERT_NEAR(grid->basePriceTxt()->stringValue().remove(u',').toDouble(), read, 1e-6);
    // A sell a step up that no list reply brings to the window before the submit.
    ASSERT_TRUE(tradeAt(read + 5.2));
    ASSERT_TRUE(waitFor([&] { return placed() == 2; }, 15000));
    const double live = level();
    ASSERT_NEAR(live, read + 5, 1e-6);
    EXPECT_NEAR(grid->basePriceTxt()->stringValue().remove(u',').toDouble(), read, 1e-6) << "the window has not seen it";

    typeStep(grid, true, "8");
    ASSERT_TRUE(pressAndConfirm(form)) << alerts.join(u'\n').toStdString() << windows.join(u'\n').toStdString();
    // The confirmation reads the grid's level afresh and says the base stays.
    const QString liveText = QString::number(live, 'f', 3);
    EXPECT_TRUE(confirmedText.contains(gs("基准价 不变（现为 ") + liveText + gs("）"))) << confirmedText.toStdString();
    EXPECT_NEAR(grid->basePriceTxt()->stringValue().remove(u',').toDouble(), live, 1e-6) << "the form shows it too";
    EXPECT_EQ(grid->submission()->lastSent().value(gs("upStep")).toString(), gs("8"));
    ASSERT_EQ(listedGrids().size(), 1);
    EXPECT_NEAR(level(), live, 1e-6) << "the level the grid stood at: " << listedGrids().first().ShortDebugString();
    EXPECT_EQ(listedGrids().first().gridcondorderfeatures().upstep(), "8");
    // Eight above the level the window read is no step from the level the grid stands at.
    ASSERT_TRUE(tradeAt(read + 8.2));
    ASSERT_TRUE(tradeAt(live + 5.2));
    ASSERT_TRUE(tradeAt(live + 8.2));
    ASSERT_TRUE(waitFor([&] { return placed() == 3; }, 15000));
    EXPECT_NEAR(QString::fromStdString(listedGrids().first().realentrustprice()).toDouble(), live + 8, 1e-6)
        << listedGrids().first().ShortDebugString();
}

// The level cannot be read before the confirmation (the list request refused): the confirmation
// says the base stays without naming a level, and the change still keeps the grid's own.
TEST_F(GridFormLive, AChangeWhoseLevelCannotBeReadSaysTheBaseStaysWithoutAFigure)
{
    double base = 0, read = 0;
    ASSERT_NO_FATAL_FAILURE(placeGridThatBoughtAStepDown(base, read));
    QVStockCondOrderVC* form = openChange();
    QVGridCondOrderVC* grid = form->gridCondOrderVC();
    typeStep(grid, true, "8");
    ASSERT_TRUE(backend.control(QStringLiteral("/socket/next-code"), {{QStringLiteral("requestMsgType"), 114},
                                                                     {QStringLiteral("code"), 30777},
                                                                     {QStringLiteral("message"), QStringLiteral("busy")}})
                    .value(u"ok")
                    .toBool());
    ASSERT_TRUE(pressAndConfirm(form)) << alerts.join(u'\n').toStdString() << windows.join(u'\n').toStdString();
    EXPECT_EQ(confirmedText.section(u'\n', 1, 1), gs("基准价 不变（网格当前基准价）")) << confirmedText.toStdString();
    EXPECT_NEAR(grid->submission()->lastSent().value(gs("basePrice")).toString().toDouble(), base, 1e-6);
    EXPECT_NEAR(level(), read, 1e-6);
    EXPECT_EQ(listedGrids().first().gridcondorderfeatures().upstep(), "8");
}

// In the window as a user meets it: the price condition first (its maximum panel up for the chosen
// security), then the grid from the type menu. A click on a field reaches it: neither the price
// form's panel nor the fall step's tip (over the rise step's row) stands in the way, so what is
// typed after a click on the rise step changes the rise step alone.
TEST_F(GridFormLive, AClickOnAStepReachesItUnderTheTipAndThePriceFormsPanel)
{
    QVStockCondOrderVC* form = open(gridStock("00700.HK", "10000", 0),
                                    {{gs("tradeType"), 0}, {gs("palceOrderType"), 0}, {gs("orderType"), 0}});
    ASSERT_TRUE(waitFor([&] {
        const QWidget* panel = form->findChild<QWidget*>(QStringLiteral("maxCanBuySellView"));
        return panel && panel->isVisibleTo(form);
    })) << "the price form's maximum panel";
    form->dealTypeAction(6);
    QVGridCondOrderVC* grid = form->gridCondOrderVC();
    ASSERT_TRUE(grid->isVisibleTo(form));
    ASSERT_TRUE(waitFor([&] { return !grid->basePriceTxt()->stringValue().isEmpty(); })) << "the quote";
    fillGrid(grid);
    typeStep(grid, false, "5");
    ASSERT_TRUE(grid->tipShown());
    window->show();
    QCoreApplication::processEvents();

    const auto hitAt = [&](QWidget* field) {
        const QPoint p = field->mapTo(window.get(), field->rect().center());
        QWidget* hit = window->childAt(p);
        return std::make_pair(hit, p);
    };
    for (QWidget* field : {static_cast<QWidget*>(grid->sellCondTxt()), static_cast<QWidget*>(grid->buyCondTxt()),
                           static_cast<QWidget*>(grid->maxNumTxt()), static_cast<QWidget*>(grid->minNumTxt())}) {
        QWidget* hit = hitAt(field).first;
        EXPECT_TRUE(hit == field || field->isAncestorOf(hit))
            << field->objectName().toStdString() << " lies under " << (hit ? hit->metaObject()->className() : "nothing")
            << " " << (hit ? hit->objectName().toStdString() : std::string()) << " in "
            << (hit && hit->parentWidget() ? hit->parentWidget()->metaObject()->className() : "-") << " "
            << (hit && hit->parentWidget() ? hit->parentWidget()->objectName().toStdString() : std::string());
    }

    // A click on the rise step, then keys.
    const auto [hit, point] = hitAt(grid->sellCondTxt());
    ASSERT_TRUE(hit);
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window.get(), point));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    if (auto* edit = qobject_cast<QLineEdit*>(focused))
        edit->selectAll();
    QTest::keyClicks(focused, gs("0.6"));
    EXPECT_EQ(grid->sellCondTxt()->text(), gs("0.6"));
    EXPECT_EQ(grid->buyCondTxt()->text(), gs("5"));
}

TEST_F(GridFormLive, RefusalsAndMissingAnswersKeepTheFormOpen)
{
    QVPreferenceManager::setPreferenceValue(false, QStringLiteral("OrderConfirmation"));
    QVStockCondOrderVC* form = open(gridStock("00700.HK", "10000", 0),
                                    {{gs("tradeType"), 0}, {gs("palceOrderType"), 0}, {gs("orderType"), 6}});
    QVGridCondOrderVC* grid = form->gridCondOrderVC();
    ASSERT_TRUE(waitFor([&] { return !grid->basePriceTxt()->stringValue().isEmpty(); }));
    // A check first: no step.
    grid->unitPriceTxt()->setStringValue(gs("100"));
    form->placeAnOrderAction();
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.last(), gs("请输入您的上涨价差和下跌价差"));
    EXPECT_EQ(grid->submission()->sentCount(), 0);
    alerts.clear();
    const double base = fillGrid(grid);

    // The immediate-trigger question: the last price reaches the rise trigger; "取消" sends nothing.
    grid->basePriceTxt()->setStringValue(QString::number(grid->gridForm().lastPrice.toDouble() - 5));
    clickMs += 1000;
    answerButton = 1001;
    form->placeAnOrderAction();
    ASSERT_FALSE(windows.isEmpty());
    EXPECT_TRUE(windows.last().startsWith(gs("提示|• 现价大于等于上涨触发价格"))) << windows.last().toStdString();
    EXPECT_EQ(grid->submission()->sentCount(), 0);
    answerButton = 1000;
    grid->basePriceTxt()->setStringValue(QString::number(base));

    // A failed call (HTTP 500): the unknown-outcome message, and the form takes the next press.
    ASSERT_TRUE(backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/condstock/grid/create")},
                                                                {QStringLiteral("status"), 500},
                                                                {QStringLiteral("once"), true}})
                    .value(u"ok")
                    .toBool());
    clickMs += 1000;
    form->placeAnOrderAction();
    EXPECT_TRUE(grid->submission()->inFlight());
    clickMs += 1000;
    form->placeAnOrderAction();
    EXPECT_EQ(grid->submission()->sentCount(), 1) << "a press while the call is under way sends nothing";
    ASSERT_TRUE(waitFor([&] { return !grid->submission()->inFlight(); }, 15000));
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.last(), CondOrderSubmission::unknownStateMessage());
    EXPECT_TRUE(window->isVisible());

    // The server's refusal is shown by the facade; the form stays with its inputs.
    ASSERT_TRUE(backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/condstock/grid/create")},
                                                                {QStringLiteral("respCode"), QStringLiteral("30001")},
                                                                {QStringLiteral("respMsg"), gs("网格参数错误")},
                                                                {QStringLiteral("once"), true}})
                    .value(u"ok")
                    .toBool());
    warnings.clear();
    alerts.clear();
    clickMs += 1000;
    form->placeAnOrderAction();
    ASSERT_TRUE(waitFor([&] { return !grid->submission()->inFlight(); }, 15000));
    ASSERT_FALSE(warnings.isEmpty());
    EXPECT_TRUE(warnings.last().contains(gs("网格参数错误"))) << warnings.last().toStdString();
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(grid->priRangeUpTxt()->stringValue().remove(u',').toDouble(), base + 20);
    EXPECT_EQ(listedGrids().size(), 0);
    // Check 7 once the base leaves the range.
    grid->priRangeUpTxt()->setStringValue(QString::number(base - 10));
    grid->priRangelowTxt()->setStringValue(QString::number(base - 50));
    clickMs += 1000;
    form->placeAnOrderAction();
    EXPECT_EQ(alerts.value(0), gs("基准价需在价格区间内，请调整价格区间或基准价"));
}

TEST_F(GridFormLive, AUsMarketOrderLocksTheSessionSwitch)
{
    setPrice("AAPL", "190");
    QVStockCondOrderVC* form = open(gridStock("AAPL", "20000", 2),
                                    {{gs("tradeType"), 2}, {gs("palceOrderType"), 0}, {gs("orderType"), 6}});
    ASSERT_TRUE(waitFor([&] { return form->form().supportAfBf; }));
    QVGridCondOrderVC* grid = form->gridCondOrderVC();
    ASSERT_TRUE(waitFor([&] { return !grid->basePriceTxt()->stringValue().isEmpty(); }));
    form->allowClicked(true);
    EXPECT_TRUE(form->form().allowGreyAfbf);
    EXPECT_TRUE(grid->supportAfBfOrGrayDeal());
    grid->priceTypeChangeAction(true, 1); // "市价单"
    EXPECT_FALSE(form->form().allowGreyAfbf);
    EXPECT_TRUE(form->greyMask()->isVisibleTo(form));
    EXPECT_FALSE(grid->supportAfBfOrGrayDeal());
    EXPECT_EQ(grid->getCurrentScreenPlaceOrderData().value(gs("entrustFlag")).toString(), gs("0"));
    grid->priceTypeChangeAction(true, 3);
    EXPECT_FALSE(form->greyMask()->isVisibleTo(form)) << "a security with the sessions is unlocked again";
}

TEST_F(GridFormLive, ThePickerReportsOnceAfterABurstOfSteps)
{
    QVStockCondOrderVC* form = open(gridStock("00700.HK", "10000", 0),
                                    {{gs("tradeType"), 0}, {gs("palceOrderType"), 0}, {gs("orderType"), 1}});
    QVDatePicker* picker = form->datePicker();
    ASSERT_TRUE(picker->isVisibleTo(form));
    QStringList reports;
    auto previous = picker->datePickerTimeStr;
    picker->datePickerTimeStr = [&reports, previous](const QString& t) {
        reports << t;
        previous(t);
    };
    picker->setTimeStr(gs("10:30:00"));
    picker->selectComponent(1);
    for (int i = 0; i < 3; ++i)
        picker->upAndDownAction(true);
    EXPECT_TRUE(picker->reportPending());
    ASSERT_TRUE(waitFor([&] { return !reports.isEmpty(); }, 10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, QStringList{gs("103300")});
    EXPECT_FALSE(picker->reportPending());
    EXPECT_EQ(form->form().timeStr, gs("10:33:00"));
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(id);
        QCoreApplication::processEvents();
        const QImage image = qvtest::saveShot(*picker, QStringLiteral("time_picker_%1.png").arg(id));
        // The selected minute carries the border colour as its background.
        const QRect minute = picker->componentButton(1)->geometry();
        EXPECT_TRUE(qvtest::colorAt(image, minute.topLeft() + QPoint(2, 2),
                                    qv::themeColor(QStringLiteral("kTheme_trade_borderColor")), 12));
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(GridFormLive, TheTipAndTheRowsLieApartAndTheSidesAreReadableInBothSkins)
{
    QVStockCondOrderVC* form = open(gridStock("00700.HK", "10000", 0),
                                    {{gs("tradeType"), 0}, {gs("palceOrderType"), 0}, {gs("orderType"), 6}});
    QVGridCondOrderVC* grid = form->gridCondOrderVC();
    ASSERT_TRUE(waitFor([&] { return !grid->basePriceTxt()->stringValue().isEmpty(); })) << "the quote";
    fillGrid(grid);
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    for (bool rise : {true, false}) {
        typeStep(grid, rise, "5");
        ASSERT_TRUE(grid->tipShown());
        QWidget* tip = grid->findChild<QWidget*>(gs("gridCondPopVC"));
        ASSERT_TRUE(tip);
        // The tip covers none of the form's rows.
        for (QWidget* w : grid->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w == tip || !w->isVisibleTo(grid) || w->geometry().isEmpty())
                continue;
            EXPECT_FALSE(tip->geometry().intersects(w->geometry()))
                << (rise ? "rise" : "fall") << " tip over " << w->objectName().toStdString();
        }
    }
    // The window's other rows (the maximum panel of the other forms) leave the grid form alone.
    const QRect gridArea(grid->mapTo(form, QPoint()), grid->size());
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w == grid || grid->isAncestorOf(w) || w->isAncestorOf(grid) || !w->isVisibleTo(form) || w->geometry().isEmpty())
            continue;
        const QRect r(w->mapTo(form, QPoint()), w->size());
        EXPECT_FALSE(r.intersects(gridArea.adjusted(0, 2, 0, -2))) << w->objectName().toStdString() << " over the grid form";
    }
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skin.switchThemeStyleByID(id);
        QCoreApplication::processEvents();
        const QImage image = qvtest::renderWidget(*window);
        for (const char* name : {"sellPriTit", "buyPriTit", "sellNumTxt", "sellTit", "buyTit"}) {
            QLabel* l = grid->label(gs(name));
            ASSERT_TRUE(l) << name;
            const QRect r(l->mapTo(window.get(), QPoint()), l->size());
            const QColor bg = image.pixelColor(r.topLeft() + QPoint(0, 1));
            double best = 1;
            for (int x = r.left(); x <= r.right(); ++x)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    best = std::max(best, qvtest::contrastRatio(image.pixelColor(x, y), bg));
            EXPECT_GE(best, 3.0) << name << " in skin " << id;
        }
    }
    skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// A stored grid order opened for a change or a copy asks what the holding allows, like a new one:
// the sellable quantity shows, and the negative-holding check has a holding to look at.
TEST_F(GridFormLive, AStoredOrderShowsTheSellableQuantityOfItsHolding)
{
    CondOrder stored;
    stored.set_id("grid-stored-1");
    stored.set_condtype("10");
    GridCondOrderFeatures* g = stored.mutable_gridcondorderfeatures();
    g->set_baseprice("300");
    g->set_steptype("2");
    g->set_upstep("5");
    g->set_downstep("5");
    g->set_gridmaxlimit("320");
    g->set_gridminlimit("280");
    g->set_buyamount("100");
    g->set_buytype("6");
    g->set_buyvalue("1");
    g->set_selltype("5");
    g->set_sellvalue("1");
    for (qint64 mode : {1, 2}) {
        QVStockCondOrderVC* form = open(gridStock("00700.HK", "10000", 0), {{gs("tradeType"), 0},
                                                                            {gs("palceOrderType"), mode},
                                                                            {gs("orderType"), 6},
                                                                            {gs("CondOrder"), QVariant::fromValue(stored)}});
        QVGridCondOrderVC* grid = form->gridCondOrderVC();
        EXPECT_EQ(grid->basePriceTxt()->stringValue().remove(u',').toDouble(), 300);
        EXPECT_TRUE(waitFor([&] { return grid->sellNumTxt()->text() != gs("--"); }))
            << "mode " << mode << ": the holding's sellable quantity";
        EXPECT_GT(grid->sellNumTxt()->text().remove(u',').toLongLong(), 0) << grid->sellNumTxt()->text().toStdString();
        EXPECT_EQ(grid->unitPriceTxt()->stringValue(), gs("100")) << "the stored quantity stays";
    }
}
