// The CBBC street distribution page: answers turn into the width and date fields, the split bar
// and the zone rows; the first bull zone is selected and screened; choices of rows follow the
// table's rules; the tick asks again while a group is empty; a new underlying changes the
// wording; and, in both skins, a heavy zone's bar is drawn in its group's colour to its length
// with the label over it, and the chosen row in the selected colour.
#include "analysis/model/warrant/QVWarrantStrategyTableModel.h"
#include "analysis/warrant/QVWarrantStrategyTableVC.h"
#include "analysis/warrant/cbbc/QVBarChartCell.h"
#include "analysis/warrant/cbbc/QVCowBearAnalyzeVC.h"
#include "analysis/warrant/cbbc/QVCowBearRowView.h"
#include "analysis/warrant/cbbc/QVScaleCell.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/SkinLeftovers.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include <QApplication>
#include "core/base/QVLocalized.h"
#include "ui/controls/QVMobileImgView.h"
#include "models/chart/KLineCommon.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVTableGridCell.h"

#include <QFontMetricsF>

#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

QVNotification answerFor(const QObject* owner, const google::protobuf::Message& payload)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(CommonTools::generalRequestID(owner).toStdString());
    qv::QVAnyPacking::pack(payload, r->mutable_payload());
    return QVNotification(QString(), nullptr,
                          {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
}

void addZone(google::protobuf::RepeatedPtrField<HqOutstandingDetailVO>* to, const char* num, const char* change,
             const char* from, const char* bound)
{
    HqOutstandingDetailVO* z = to->Add();
    z->set_num(num);
    z->set_changenum(change);
    z->set_from(from);
    z->set_to(bound);
}

class CowBearPage : public ::testing::Test {
protected:
    void make()
    {
        page = std::make_unique<QVCowBearAnalyzeVC>();
        page->service().setSender([this](QVSocketManager::Connection, quint32 type, const google::protobuf::Message&,
                                         const QString&) { sent << type; });
        page->resize(1200, 640);
        page->show();
    }
    void answerWidths()
    {
        HqStockOutstandingSpreadResponse a;
        a.add_spread("100");
        a.add_spread("200");
        a.add_tradedate("20261218");
        a.add_tradedate("20261217");
        a.set_defaultspread("100");
        page->service().hqSpreadInfoCallback(answerFor(&page->service(), a));
    }
    // Bears 18400 (7, the heaviest), 18300 (1); bulls 17900 (3), 17800 (5).
    void answerZones(bool bears = true, bool bulls = true, const char* bullRatio = "50", const char* bearRatio = "50")
    {
        HqStockOutstandingDetailResponse d;
        d.set_sdate("2026/12/18");
        d.set_closeprice("18012.5");
        d.set_bullratio(bulls ? bullRatio : "0");
        d.set_bearratio(bears ? bearRatio : "0");
        if (bears) {
            addZone(d.mutable_beardata(), "7", "-2", "18400", "18499");
            addZone(d.mutable_beardata(), "1", "1", "18300", "18399");
        }
        if (bulls) {
            addZone(d.mutable_bulldata(), "3", "12", "17900", "17999");
            addZone(d.mutable_bulldata(), "5", "-3", "17800", "17899");
        }
        page->service().hqDetailInfoCallback(answerFor(&page->service(), d));
    }
    QVBarChartCell* bar(int row) const { return qobject_cast<QVBarChartCell*>(page->rowView(row)->cell()); }
    QList<HqPickerConditionVo> screened() const { return page->warrantVC()->model().conditions(); }

    std::unique_ptr<QVCowBearAnalyzeVC> page;
    QList<quint32> sent;
};

} // namespace

TEST_F(CowBearPage, AnswersFillThePageAndTheFirstBullZoneIsScreened)
{
    make();
    EXPECT_EQ(page->nameTxt()->text(), u"恒生指数");
    EXPECT_EQ(page->ratioTit()->text(), u"牛熊证期指张数比例");
    EXPECT_EQ(page->topFirTxt()->text(), u"指数区域");
    EXPECT_EQ(page->jhTxt()->text(), u"----/--/--");
    EXPECT_EQ(page->zoneRowCount(), 0);

    answerWidths();
    EXPECT_EQ(page->jhTxt()->text(), u"100");
    EXPECT_EQ(page->dateTxt()->text(), u"20261218");
    EXPECT_EQ(sent, QList<quint32>{10058});

    answerZones();
    ASSERT_EQ(page->zoneRowCount(), 6);
    EXPECT_FALSE(page->tipView()->isVisible());
    EXPECT_EQ(page->firRatioTxt()->text(), u"50%");
    EXPECT_EQ(page->firRatioBgView()->width(), 50);
    // Row 3 (the first bull zone) is chosen and screened as a bull zone.
    EXPECT_EQ(page->service().distribution().selectRow(), 3);
    EXPECT_TRUE(page->rowView(3)->isChosen());
    ASSERT_EQ(screened().size(), 3);
    EXPECT_EQ(screened()[0].value(0), "3");
    EXPECT_EQ(screened()[2].minval(), "17900");
    EXPECT_EQ(page->allTit()->text(), u"只衍生品符合回收价17900~17999");
    // Largest 7: step 2; the bear of 7 is 266 points long with the label, the bear of 1 38.
    EXPECT_EQ(bar(0)->barChartWidth(), 266);
    EXPECT_FALSE(bar(0)->zhqTxt()->isHidden());
    EXPECT_EQ(bar(1)->barChartWidth(), 38);
    EXPECT_TRUE(bar(1)->zhqTxt()->isHidden());
    EXPECT_EQ(bar(3)->changeTxt()->text(), u"[+12]");
    EXPECT_EQ(bar(4)->changeTxt()->text(), u"[-3]");
    EXPECT_EQ(qobject_cast<QVScaleCell*>(page->rowView(5)->cell())->tickTexts(), (QStringList{"2", "4", "6", "8"}));

    // A bear zone: the highlight moves and the bear conditions go out; the division row does nothing.
    page->tableViewSelectionDidChange(0);
    EXPECT_FALSE(page->rowView(3)->isChosen());
    EXPECT_TRUE(page->rowView(0)->isChosen());
    EXPECT_EQ(screened()[0].value(0), "4");
    page->tableViewSelectionDidChange(2);
    EXPECT_TRUE(page->rowView(0)->isChosen());
    EXPECT_EQ(page->service().distribution().selectRow(), 0);
    // A refresh answer selects the first bull zone again.
    answerZones();
    EXPECT_EQ(page->service().distribution().selectRow(), 3);
    EXPECT_EQ(screened()[0].value(0), "3");

    // Picking the same underlying again keeps the screening and asks for the widths again.
    sent.clear();
    page->searchResultReload(page->service().stockItem());
    EXPECT_EQ(sent, QList<quint32>{10057});
    EXPECT_EQ(screened().size(), 3);

    // With both groups the tick does not ask for the zones.
    sent.clear();
    page->refreshCowBearAnaluze();
    EXPECT_FALSE(sent.contains(10058));

    // The more-conditions link opens the screener with the table's conditions.
    bool jumped = false, bear = true;
    page->setJumpWarrrantMenu([&](int first, const QVStockItem& stock, const QVariantList& section, bool isBear) {
        jumped = first == 0 && stock.securityCode() == u"HSI.HK" && section.size() == 1;
        bear = isBear;
    });
    page->moreScreeningConditionsAction();
    EXPECT_TRUE(jumped);
    EXPECT_FALSE(bear);
}

TEST_F(CowBearPage, OneGroupOrNoneFollowsItsOwnRules)
{
    make();
    answerWidths();
    // Bears only: the answer selects the scale row, which is not highlighted and screens nothing.
    answerZones(true, false);
    ASSERT_EQ(page->zoneRowCount(), 4);
    EXPECT_EQ(page->service().distribution().selectRow(), 3);
    EXPECT_FALSE(page->rowView(3)->isChosen());
    EXPECT_TRUE(screened().isEmpty());
    EXPECT_DOUBLE_EQ(page->rowHeightOf(0), 32);
    sent.clear();
    page->refreshCowBearAnaluze();
    EXPECT_EQ(sent, QList<quint32>{10058});

    // Nothing at all: no rows and the notice; each tick asks again.
    answerZones(false, false);
    EXPECT_EQ(page->zoneRowCount(), 0);
    EXPECT_TRUE(page->tipView()->isVisible());
    // The notice shows its picture over its text.
    ASSERT_TRUE(page->tipImgView());
    EXPECT_FALSE(page->tipImgView()->image().isNull());
    EXPECT_TRUE(page->tipImgView()->isVisible());
    EXPECT_GT(page->tipImgView()->width(), 0);
    EXPECT_EQ(page->firRatioBgView()->width(), 50);
    sent.clear();
    page->refreshCowBearAnaluze();
    page->refreshCowBearAnaluze();
    EXPECT_EQ(sent, (QList<quint32>{10058, 10058}));

    // A stock underlying: its wording, and a new width request.
    sent.clear();
    QVStockItem tencent = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    page->searchResultReload(tencent);
    EXPECT_EQ(page->nameTxt()->text(), u"腾讯控股");
    EXPECT_EQ(page->ratioTit()->text(), u"牛熊证对冲股数比例");
    EXPECT_EQ(page->tipSecTxt()->text(), u"相对对冲股数[一日变化量]千股");
    EXPECT_EQ(sent, QList<quint32>{10057});
}

TEST_F(CowBearPage, ARepeatedAnswerKeepsTheSelectionWithoutScreeningAgain)
{
    make();
    int screenings = 0;
    page->warrantVC()->model().setRequestSender([&](int, int type, const google::protobuf::Message&, const QString&) {
        if (type == 10056)
            ++screenings;
    });
    answerWidths();
    // Bulls only: the tick asks for the zones every time, and each answer selects row 1 again.
    answerZones(false, true);
    ASSERT_EQ(page->zoneRowCount(), 4);
    EXPECT_EQ(page->service().distribution().selectRow(), 1);
    EXPECT_EQ(screenings, 1);
    answerZones(false, true);
    answerZones(false, true);
    EXPECT_EQ(screenings, 1) << "the table's selection did not change";
    // Clicking the chosen row again changes nothing either; another row screens.
    page->rowView(1)->clicked(1);
    EXPECT_EQ(screenings, 1);
    page->rowView(2)->clicked(2);
    EXPECT_EQ(screenings, 2);
    EXPECT_EQ(page->service().distribution().selectRow(), 2);
    // The next answer moves the selection back to the first bull zone and screens it.
    answerZones(false, true);
    EXPECT_EQ(page->service().distribution().selectRow(), 1);
    EXPECT_EQ(screenings, 3);
}

TEST_F(CowBearPage, TradingAContractFromTheResultTableIsCounted)
{
    make();
    QStringList events;
    QVZHelper::Services services;
    services.hasLogin = [] { return true; };
    services.postSignedForm = [&](const QString&, const QString&, const QVariantMap& body,
                                  std::function<void(const QJsonValue&)>, std::function<void()>) {
        events << body.value(QStringLiteral("eventName")).toString();
    };
    QVZHelper::defaultHelper().setServices(services);
    ASSERT_TRUE(page->warrantVC()->tradeStockBlock());
    auto contract = std::make_shared<QVStockModel>();
    contract->setSecurityCode(QStringLiteral("55308.HK"));
    page->warrantVC()->tradeStockBlock()(contract);
    EXPECT_TRUE(events.contains(QStringLiteral("analyse_pullbear_trade")));
    QVZHelper::resetForTesting();
}

TEST_F(CowBearPage, TheWidthAndDateMenusOpenUnderTheirButtons)
{
    make();
    answerWidths();
    for (auto [name, shift] : {std::pair{"jhBtn", 50}, std::pair{"dateBtn", 88}}) {
        auto* button = page->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        button->click();
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = page->findChild<QMenu*>()) && menu->isVisible());
        const QPoint corner = button->mapToGlobal(QPoint(0, button->height()));
        EXPECT_EQ(menu->geometry().topLeft(), corner + QPoint(-shift, 5)) << name;
        EXPECT_EQ(menu->actions().size(), 2) << name;
        menu->actions().first()->trigger();
        delete menu;
    }
    EXPECT_EQ(page->jhTxt()->text(), u"100");
    EXPECT_EQ(page->dateTxt()->text(), u"20261218");
}

TEST_F(CowBearPage, BarsAndTheChosenRowInBothSkins)
{
    QVSkinThemeManager& sm = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        sm.switchThemeStyleByID(skin);
        make();
        answerWidths();
        answerZones();
        const QImage shot = qvtest::saveShot(*page, QStringLiteral("cbbc-street-skin%1.png").arg(skin));
        // The heavy bear zone: its bar in the bear colour over 266 points, nothing of it beyond.
        QVBarChartCell* heavy = bar(0);
        const QRect barRect(heavy->barChartView()->mapTo(page.get(), QPoint(0, 0)), heavy->barChartView()->size());
        EXPECT_EQ(barRect.width(), 266);
        const QColor bear = sm.colorForName(QStringLiteral("kTheme_Deal_sellBg"));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(barRect.right() - 2, barRect.center().y()), bear));
        EXPECT_FALSE(qvtest::colorAt(shot, QPoint(barRect.right() + 3, barRect.center().y()), bear));
        // A bull bar in the bull colour.
        QVBarChartCell* bull = bar(4);
        const QRect bullRect(bull->barChartView()->mapTo(page.get(), QPoint(0, 0)), bull->barChartView()->size());
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(bullRect.right() - 2, bullRect.center().y()),
                                    sm.colorForName(QStringLiteral("kTheme_Deal_buyBg"))));
        // The texts over the bars stand out from them (at least 3:1): white on the dark skin's deep
        // bars, the main text colour on the white skin's pale ones; drawn in that colour.
        const auto readsOn = [](QVLabel* text, const QColor& fill) { return qvtest::contrastRatio(text->textColor(), fill); };
        EXPECT_GE(readsOn(heavy->zhqTxt(), bear), 3.0);
        EXPECT_GE(readsOn(bull->zhqTxt(), sm.colorForName(QStringLiteral("kTheme_Deal_buyBg"))), 3.0);
        const QRect label(heavy->zhqTxt()->mapTo(page.get(), QPoint(0, 0)), heavy->zhqTxt()->size());
        EXPECT_TRUE(qvtest::hasColor(shot, label, heavy->zhqTxt()->textColor(), 40));
        EXPECT_GE(readsOn(page->firRatioTxt(), page->firRatioBgView()->backgroundColor()), 3.0);
        EXPECT_GE(readsOn(page->secRatioTxt(), sm.colorForName(QStringLiteral("kTheme_Deal_sellBg"))), 3.0);
        auto* scale = qobject_cast<QVScaleCell*>(page->rowView(5)->cell());
        ASSERT_TRUE(scale);
        EXPECT_GE(readsOn(scale->cowTxt(), scale->cowBgView()->bgColor()), 3.0);
        EXPECT_GE(readsOn(scale->bearTxt(), scale->bearBgView()->bgColor()), 3.0);
        if (skin == QVSkinThemeManager::kDarkSkinID) {
            EXPECT_EQ(page->firRatioTxt()->textColor(), QColor(Qt::white));
            // The zones' scroll bar, on a page too low for them, is no light strip on the dark page.
            QWidget* content = page->rowView(0)->parentWidget();
            QWidget* viewport = content ? content->parentWidget() : nullptr;
            auto* zones = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
            ASSERT_TRUE(zones);
            page->resize(1200, 300);
            QApplication::processEvents();
            ASSERT_TRUE(zones->verticalScrollBar()->isVisible());
            const QImage low = page->grab().toImage();
            const QColor track = qvtest::groundIn(zones->verticalScrollBar(), page.get(), low);
            EXPECT_FALSE(qvtest::isLightGround(track, qvtest::whiteSkinGrounds())) << track.name().toStdString();
            page->resize(1200, 640);
        }
        // The width and date menus' arrows read on their fields.
        for (const char* name : {"jhBtn", "dateBtn"}) {
            auto* arrow = page->findChild<QPushButton*>(QString::fromLatin1(name));
            ASSERT_TRUE(arrow) << name;
            EXPECT_GE(qvtest::contrastRatio(arrow->palette().color(QPalette::ButtonText), sm.colorForName(QStringLiteral("kTheme_trade_txt_bg"))), 3.0)
                << name << " " << arrow->palette().color(QPalette::ButtonText).name().toStdString();
        }
        // The chosen row (the first bull zone) in the selected colour, left of its bounds text.
        QVCowBearRowView* chosen = page->rowView(3);
        const QPoint corner = chosen->mapTo(page.get(), QPoint(2, 2));
        EXPECT_TRUE(qvtest::colorAt(shot, corner, sm.colorForName(QStringLiteral("kTheme_grid_selected"))));
    }
}

namespace {

class CowBearPageLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        connectSockets(QStringLiteral("sid-cbbc-street"));
    }
    void TearDown() override
    {
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        membertest::BackendFixture::TearDown();
    }
};

} // namespace

TEST_F(CowBearPageLive, TheHangSengZonesComeFromTheBackEndAndTicksAskNothingMore)
{
    QVCowBearAnalyzeVC page;
    page.resize(1400, 800);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_TRUE(membertest::waitFor([&] { return page.zoneRowCount() > 2; }, 15000));
    const QVCowBearDistribution& d = page.service().distribution();
    EXPECT_TRUE(d.hasBothGroups());
    EXPECT_NE(page.jhTxt()->text(), u"----/--/--");
    EXPECT_EQ(page.dateTxt()->text().size(), 8);
    EXPECT_TRUE(page.firRatioTxt()->text().endsWith(u'%'));
    // The first bull zone is chosen and screened.
    EXPECT_EQ(d.selectRow(), d.bearCount() + 1);
    ASSERT_TRUE(membertest::waitFor([&] { return !page.warrantVC()->model().conditions().isEmpty(); }));
    // With both sides shown the ticks ask for no zones again.
    clearRequests();
    for (int i = 0; i < 3; ++i)
        page.refreshCowBearAnaluze();
    QTest::qWait(200);
    EXPECT_TRUE(requests(10058).isEmpty());
    EXPECT_TRUE(requests(10057).isEmpty());
}

TEST_F(CowBearPage, ANarrowPartOfTheRatioBarShowsItsFigureWhole)
{
    // A part of 15 px must not cut its "14.55%": each figure lies whole in the page, over the bar,
    // and the two do not overlap.
    make();
    answerWidths();
    answerZones(true, true, "14.55", "85.45");
    ASSERT_EQ(page->firRatioTxt()->text(), u"14.55%");
    ASSERT_EQ(page->firRatioBgView()->width(), 15);
    for (QLabel* label : {static_cast<QLabel*>(page->firRatioTxt()), static_cast<QLabel*>(page->secRatioTxt())}) {
        const QRect inPage(label->mapTo(page.get(), QPoint(0, 0)), label->size());
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
        // What its parent shows of it: all of it.
        const QRect visible = label->visibleRegion().boundingRect();
        EXPECT_EQ(visible.size(), label->size()) << label->text().toStdString();
        EXPECT_TRUE(page->rect().contains(inPage));
    }
    const QRect fir(page->firRatioTxt()->mapTo(page.get(), QPoint(0, 0)), page->firRatioTxt()->size());
    const QRect sec(page->secRatioTxt()->mapTo(page.get(), QPoint(0, 0)), page->secRatioTxt()->size());
    EXPECT_FALSE(fir.intersects(sec));
}

// The legend's interval caption is whole in English too.
TEST_F(CowBearPage, TheIntervalCaptionIsWholeInEnglish)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    make();
    answerWidths();
    answerZones();
    QApplication::processEvents();
    const QString caption = QVLocalizedString("上下各10%区间");
    bool seen = false;
    for (const QVLabel* l : page->findChildren<QVLabel*>())
        if (l->text() == caption && l->isVisible()) {
            seen = true;
            EXPECT_LE(l->fontMetrics().horizontalAdvance(caption), l->width()) << caption.toStdString();
        }
    EXPECT_TRUE(seen);
    page.reset();
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// The field row above the zones reads whole in each language: the underlying's name, the width
// and date titles each within their label, and the row's titles and fields side by side, in
// order, inside the left part (English once cut "Hang Seng I" and "Zone widt" under the fields).
TEST_F(CowBearPage, TheFieldRowReadsWholeInEveryLanguage)
{
    for (const auto language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        SCOPED_TRACE(int(language));
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        make();
        answerWidths();
        QApplication::processEvents();
        const auto titled = [&](const QString& text) -> QWidget* {
            for (QVLabel* l : page->findChildren<QVLabel*>())
                if (l->text() == text && l->isVisible())
                    return l;
            return nullptr;
        };
        const QString name = page->service().stockItem().name();
        QWidget* width = titled(QVLocalizedString("街货区域"));
        QWidget* date = titled(QVLocalizedString("日期"));
        ASSERT_TRUE(width && date);
        const QList<QWidget*> row{page->nameTxt(), page->stockSearchVc()->parentWidget(), width,
                                  page->jhTxt()->parentWidget(), date, page->dateTxt()->parentWidget()};
        EXPECT_EQ(page->nameTxt()->text(), name);
        for (const auto& [label, text] : {std::pair<QWidget*, QString>{page->nameTxt(), name},
                                         {width, QVLocalizedString("街货区域")}, {date, QVLocalizedString("日期")}})
            EXPECT_LE(label->fontMetrics().horizontalAdvance(text), label->width()) << text.toStdString();
        for (int i = 1; i < row.size(); ++i)
            EXPECT_LE(row.at(i - 1)->geometry().right(), row.at(i)->geometry().left()) << "item " << i;
        EXPECT_LE(row.last()->geometry().right(), QVCowBearAnalyzeVC::kLeftWidth) << "beyond the left part";
        page.reset();
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// The result list's status column holds every status whole in each language (English once read
// "Suspend..." for a suspended contract).
TEST_F(CowBearPage, TheResultListReadsEveryStatusWholeInEveryLanguage)
{
    for (const auto language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        SCOPED_TRACE(int(language));
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        make();
        QVGridColumn* status = nullptr;
        for (const auto& c : *page->warrantVC()->arrColumns())
            if (c && c->identifier() == u"status")
                status = c.get();
        ASSERT_TRUE(status);
        QVTableGridCell* cell = status->dataCell();
        const double room = cell->textRectForFrame(QRectF(0, 0, status->currentWidth(), 24)).width();
        const QFontMetricsF metrics(cell->font());
        QStringList texts{QVLocalizedString("正常")};
        for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 22})
            texts << KLineCommon::stockStatusDesc(code);
        for (const QString& text : texts)
            EXPECT_LE(metrics.horizontalAdvance(text), room) << text.toStdString() << " is cut";
        page.reset();
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}
