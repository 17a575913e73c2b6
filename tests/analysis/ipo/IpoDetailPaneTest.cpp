// The IPO lists' price ranges and dates are whole in their columns, and the IPO detail pane as a reader sees it: a field of several lines (the sponsors) ends above the
// next field, the analyzer link ends above the company introduction, every value shows whole,
// the funds raised read with thousands separators and the board by its name, in both skins.
#include "analysis/ipo/QVNewStockInfoVC.h"
#include "analysis/ipo/QVNewStockInformationVC.h"
#include "analysis/ipo/QVRecentNewStockesVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/security/QVSearchStockData.h"
#include "data/security/QVStockList.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVScroller.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVNumberColumns.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

QVNotification paneAnswer(const QObject* owner, const google::protobuf::Message& payload)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(CommonTools::generalRequestID(owner).toStdString());
    qv::QVAnyPacking::pack(payload, r->mutable_payload());
    return QVNotification(QString(), nullptr,
                          {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
}

void ipoDeliverList(QVIpoListService& service, const google::protobuf::Message& payload)
{
    service.answerCallback(paneAnswer(&service, payload));
}

const QVGridColumn* ipoColumnNamed(QVHeaderListBaseVC& list, const char* identifier)
{
    for (const auto& c : *list.columns())
        if (c->identifier() == QLatin1String(identifier))
            return c.get();
    return nullptr;
}

QLabel* ipoLabelWith(QWidget& root, const QString& text)
{
    for (QLabel* l : root.findChildren<QLabel*>())
        if (l->text() == text)
            return l;
    return nullptr;
}

class IpoDetailPane : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { controltest::useSkin(GetParam()); }
    void TearDown() override { controltest::useSkin(QVSkinThemeManager::kWhiteSkinID); }
};

} // namespace

TEST_P(IpoDetailPane, FieldsLinkAndBlocksDoNotOverlapAndFiguresReadWhole)
{
    QVNewStockInfoVC pane;
    pane.service().setSender([](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString&) {});
    pane.resize(362, 900);
    pane.show();
    pane.setStockItem(QVStockItem(QStringLiteral("02598.HK"), QStringLiteral("蘅芷生物-B"), QStringLiteral("10000")));
    IPOStockDetailQueryResponse detail;
    detail.set_issueprice("8.800-9.600");
    detail.set_raisefund("1104000000");
    detail.set_issuecount("120000000");
    detail.add_sponsor("岚桥融资有限公司");
    detail.add_sponsor("澄湾证券（香港）有限公司");
    detail.set_companyprofile("蘅芷生物主要从事研发、生产及销售业务。");
    pane.service().detailCallback(paneAnswer(&pane.service(), detail));
    HqQueryStockIpoDetailResponse quote;
    quote.set_marketcode("MAIN");
    quote.set_industryname("医疗保健业");
    pane.service().quoteDetailCallback(paneAnswer(&pane.service(), quote));

    EXPECT_EQ(pane.labelText(QStringLiteral("raiseFundsTxt")), u"1,104,000,000");
    EXPECT_EQ(pane.labelText(QStringLiteral("allOffVolTxt")), u"120,000,000");
    EXPECT_EQ(pane.labelText(QStringLiteral("marketTxt")), u"主板");

    QLabel* sponsors = ipoLabelWith(pane, QStringLiteral("岚桥融资有限公司\n澄湾证券（香港）有限公司"));
    QLabel* industryTitle = ipoLabelWith(pane, QStringLiteral("所属行业"));
    QLabel* industry = ipoLabelWith(pane, QStringLiteral("医疗保健业"));
    QLabel* introTitle = ipoLabelWith(pane, QStringLiteral("公司介绍"));
    QLabel* resultTitle = ipoLabelWith(pane, QStringLiteral("结果公布日"));
    ASSERT_TRUE(sponsors && industryTitle && industry && introTitle && resultTitle);
    // Both sponsor lines fit their label, which ends above the industry row.
    EXPECT_GE(sponsors->height(), sponsors->sizeHint().height());
    EXPECT_LE(sponsors->geometry().bottom(), industryTitle->geometry().top());
    EXPECT_LE(sponsors->geometry().bottom(), industry->geometry().top());
    // The analyzer link sits under the last field and above the introduction's title.
    QPushButton* link = nullptr;
    for (QPushButton* b : pane.findChildren<QPushButton*>())
        if (b->text().contains(QStringLiteral("前往新股分析")))
            link = b;
    ASSERT_TRUE(link);
    EXPECT_GE(link->geometry().top(), resultTitle->geometry().bottom());
    EXPECT_LT(link->geometry().bottom(), introTitle->geometry().top());
    EXPECT_GE(link->height(), link->sizeHint().height());
    // Every one-line value is whole in its label.
    for (const char* name : {"priceTxt", "raiseFundsTxt", "allOffVolTxt", "marketTxt", "belongProTxt"}) {
        QLabel* l = ipoLabelWith(pane, pane.labelText(QString::fromLatin1(name)));
        ASSERT_TRUE(l) << name;
        EXPECT_GE(l->width(), l->sizeHint().width()) << name;
        EXPECT_GE(l->height(), l->fontMetrics().height()) << name;
    }
}

// The pane names the security and its industry in the interface language, as the security
// master names them (the security and the industry's board); the quote server gave both in
// simplified Chinese. A name the master lacks stays as given.
TEST(IpoDetailNames, SecurityAndIndustryInTheInterfaceLanguage)
{
    const QVStockList::StockMapPtr before = QVStockList::allStockDict();
    auto table = std::make_shared<QVStockList::StockMap>();
    auto add = [&](const char* code, const char* dataType, const char* cn, const char* ft, const char* en) {
        auto row = std::make_shared<QVSearchStockData>();
        row->setSecurityCode(QString::fromLatin1(code));
        row->setDataType(QString::fromLatin1(dataType));
        row->setName(QString::fromUtf8(cn));
        row->setCnName(QString::fromUtf8(cn));
        row->setFtName(QString::fromUtf8(ft));
        row->setEnName(QString::fromUtf8(en));
        table->insert(row->securityCode(), row);
    };
    add("02598.HK", "10000", "蘅芷生物-B", "蘅芷生物-B", "HENGZHI BIO-B");
    add("BK1004", "10006", "医疗保健业", "醫療保健業", "HEALTHCARE");
    add("02599.HK", "10000", "医疗保健业", "醫療保健業X", "NOT A BOARD");
    QVStockList::setAllStockDict(table);
    const struct {
        int language;
        const char* industryGiven;
        const char* name;
        const char* industry;
    } cases[] = {
        {QVLocalizer::SimplifiedChinese, "医疗保健业", "蘅芷生物-B", "医疗保健业"},
        {QVLocalizer::TraditionalChinese, "医疗保健业", "蘅芷生物-B", "醫療保健業"},
        {QVLocalizer::English, "医疗保健业", "HENGZHI BIO-B", "HEALTHCARE"},
        {QVLocalizer::English, "能源业", "HENGZHI BIO-B", "能源业"},
        {QVLocalizer::English, "", "HENGZHI BIO-B", "----"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        SCOPED_TRACE(c.industryGiven);
        QVLocalizer::setLanguage(c.language);
        QVNewStockInfoVC pane;
        pane.service().setSender([](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString&) {});
        pane.setStockItem(QVStockItem(QStringLiteral("02598.HK"), QStringLiteral("蘅芷生物-B"), QStringLiteral("10000")));
        HqQueryStockIpoDetailResponse quote;
        quote.set_marketcode("MAIN");
        quote.set_industryname(c.industryGiven);
        pane.service().quoteDetailCallback(paneAnswer(&pane.service(), quote));
        EXPECT_EQ(pane.labelText(QStringLiteral("stockName")), QString::fromUtf8(c.name));
        EXPECT_EQ(pane.labelText(QStringLiteral("belongProTxt")), QString::fromUtf8(c.industry));
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
    QVStockList::setAllStockDict(before);
}

// The field titles stand in a column of 110 points: each reads whole there in every interface
// language (English "HK market" and "Offer size", where the longer wordings ran into the values).
TEST_P(IpoDetailPane, FieldTitlesReadWholeInEveryLanguage)
{
    for (const int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        SCOPED_TRACE(language);
        QVLocalizer::setLanguage(language);
        QVNewStockInfoVC pane;
        pane.service().setSender([](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString&) {});
        pane.resize(362, 900);
        pane.show();
        pane.setStockItem(QVStockItem(QStringLiteral("02598.HK"), QStringLiteral("蘅芷生物-B"), QStringLiteral("10000")));
        for (const auto& [title, value] : QVIpoDetailService::fieldTitles()) {
            QLabel* l = ipoLabelWith(pane, title);
            ASSERT_TRUE(l) << title.toStdString();
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(title)) << title.toStdString();
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

INSTANTIATE_TEST_SUITE_P(BothSkins, IpoDetailPane,
                         ::testing::Values(QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID));

TEST_P(IpoDetailPane, ListColumnsOpenWideEnoughForTheirPriceRangesAndDates)
{
    const auto silent = [](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString&) {};
    QVRecentNewStockesVC recent;
    recent.service().setSender(silent);
    recent.service().setRealTimeRights([] { return false; });
    recent.resize(1200, 400);
    recent.show();
    IPOStockListQueryResponse calendar;
    StockIpoVo* r = calendar.add_data();
    r->set_securitycode("02651.HK");
    r->set_name("澄岫医药");
    r->set_datatype("10000");
    r->set_lowprice("115.200");
    r->set_highpirce("126.800");
    r->set_biddeadlinenew("2026-12-23 12:00");
    ipoDeliverList(recent.service(), calendar);
    const QVGridColumn* price = ipoColumnNamed(recent, "issuePrice");
    ASSERT_TRUE(price);
    EXPECT_GE(price->currentWidth(), qv::textColumnWidth(*price, {QStringLiteral("115.200-126.800")}));
    const QVGridColumn* deadline = ipoColumnNamed(recent, "subscribeDeadline");
    ASSERT_TRUE(deadline);
    EXPECT_GE(deadline->currentWidth(), qv::textColumnWidth(*deadline, {QStringLiteral("2026-12-23 12:00")}));

    QVNewStockInformationVC news;
    news.service().setSender(silent);
    news.resize(360, 300);
    news.show();
    IPOStockNewsListQueryResponse items;
    CmsContentVo* n = items.add_data();
    n->set_title("澄岫医药今起招股");
    n->set_releaseddate("2026-12-30 08:35");
    ipoDeliverList(news.service(), items);
    const QVGridColumn* date = ipoColumnNamed(news, "releasedDate");
    ASSERT_TRUE(date);
    EXPECT_GE(date->currentWidth(), qv::textColumnWidth(*date, {QStringLiteral("2026-12-30 08:35")}));
    // The headline takes what the date leaves.
    EXPECT_LE(news.columns()->front()->currentWidth() + date->currentWidth(), news.width());
}

// The prospectus button shows the prospectus icon, not a word that a skin may hide, and the
// pane's scroller is the kit's themed one: no light native scroll bar in the dark skin.
TEST_P(IpoDetailPane, TheProspectusIconAndTheScrollerFollowTheSkin)
{
    QVNewStockInfoVC pane;
    pane.service().setSender([](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString&) {});
    pane.resize(362, 300);
    pane.show();
    pane.setStockItem(QVStockItem(QStringLiteral("02598.HK"), QStringLiteral("蘅芷生物-B"), QStringLiteral("10000")));
    IPOStockDetailQueryResponse detail;
    detail.set_prospectuspath("https://ipo.example/p.pdf");
    for (int i = 0; i < 8; ++i)
        detail.add_majorshareholders("股东" + std::to_string(i));
    pane.service().detailCallback(paneAnswer(&pane.service(), detail));
    ASSERT_GT(pane.documentView()->height(), pane.height());

    auto* pdf = pane.findChild<QPushButton*>(QStringLiteral("prospectusBtn"));
    ASSERT_TRUE(pdf);
    EXPECT_TRUE(pdf->text().isEmpty());
    EXPECT_FALSE(pdf->icon().isNull());

    // Every scroll bar of the pane is the kit's skinned scroller.
    for (QScrollBar* bar : pane.findChildren<QScrollBar*>())
        EXPECT_TRUE(qobject_cast<QVScroller*>(bar)) << bar->metaObject()->className();
    const QImage shot = pane.grab().toImage();
    const QColor bg = controltest::skin("kTheme_kmain_bg");
    int far = 0;
    // The right-hand strip where a scroll bar sits keeps close to the pane's background.
    for (int y = 20; y < shot.height() - 20; ++y)
        for (int x = shot.width() - 14; x < shot.width() - 2; ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (std::abs(c.lightness() - bg.lightness()) > 110)
                ++far;
        }
    EXPECT_EQ(far, 0);
}

// The cornerstone investors' table has its header under the title bar, which carries its own
// background; both go away with the investors.
TEST_P(IpoDetailPane, TheInvestorTableShowsItsHeaderUnderItsTitleBar)
{
    QVNewStockInfoVC pane;
    pane.service().setSender([](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString&) {});
    pane.resize(362, 600);
    pane.show();
    pane.setStockItem(QVStockItem(QStringLiteral("02617.HK"), QStringLiteral("璞琨智造"), QStringLiteral("10000")));
    IPOStockDetailQueryResponse detail;
    for (const char* name : {"霁川主权基金", "渚岚资产管理"}) {
        CornerstoneInvestorsVo* v = detail.add_cornerstoneinvestors();
        v->set_name(name);
        v->set_amount("80000000");
        v->set_percent("25.00");
    }
    pane.service().detailCallback(paneAnswer(&pane.service(), detail));
    QLabel* title = ipoLabelWith(pane, QStringLiteral("基石投资者相关信息"));
    QLabel* name = ipoLabelWith(pane, QStringLiteral("投资者名称"));
    QLabel* amount = ipoLabelWith(pane, QStringLiteral("持股数"));
    QLabel* ratio = ipoLabelWith(pane, QStringLiteral("持股比例"));
    QLabel* first = ipoLabelWith(pane, QStringLiteral("霁川主权基金"));
    ASSERT_TRUE(title && name && amount && ratio && first);
    for (QLabel* header : {name, amount, ratio}) {
        EXPECT_TRUE(header->isVisible());
        EXPECT_EQ(header->geometry().top(), title->geometry().bottom() + 1);
        EXPECT_EQ(header->height(), QVNewStockInfoVC::kInvestorRowHeight);
        EXPECT_LE(header->geometry().bottom(), first->geometry().top());
    }
    EXPECT_TRUE(amount->alignment() & Qt::AlignRight);
    EXPECT_TRUE(name->alignment() & Qt::AlignLeft);
    // The title bar is drawn in the skin's second background, not the pane's.
    const QImage bar = title->grab().toImage();
    EXPECT_EQ(QColor(bar.pixel(bar.width() - 3, bar.height() / 2)), controltest::skin("kTheme_kmain_bg2"));

    pane.setStockItem(QVStockItem(QStringLiteral("02598.HK"), QStringLiteral("蘅芷生物-B"), QStringLiteral("10000")));
    pane.service().detailCallback(paneAnswer(&pane.service(), IPOStockDetailQueryResponse()));
    EXPECT_FALSE(name->isVisible());
    EXPECT_FALSE(title->isVisible());
}
