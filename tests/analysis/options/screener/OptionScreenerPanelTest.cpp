// The option screener's condition panel: its pickers in both modes (captions, first choices,
// widths per language), picker choices to the host and back, the search box limited to US
// securities, a chosen underlying only with a host that takes it, the host's underlying and
// drop list, and the panel drawn in both skins.
#include "analysis/options/screener/QVOptionConditionVc.h"
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

namespace optionscreenerpaneltest {

// Stands in for the panel's owner: callbacks append to lists instead of overwriting, so a test can
// check how often and in what order the panel reported, not only the last value. takesStock is the
// answer given to handlesSearchStockChange and can be flipped in the middle of a test.
struct Host : QVOptionConditionVcDelegate {
    bool takesStock = true;
    QList<QPair<QString, quint64>> changes;
    QStringList chosen;
    QStringList prices;
    // Kept as optionals so that a click with no underlying would still be recorded, as an empty
    // entry.
    QList<std::optional<QVStockModel>> more;
    bool handlesSearchStockChange() const override { return takesStock; }
    void conditionVcSearchStockChangedWithStock(QVOptionConditionVc*, const QVStockModel& stock) override
    {
        chosen << stock.securityCode();
    }
    void conditionVcConditionChangedWithConditionID(QVOptionConditionVc*, const QString& id, quint64 type) override
    {
        changes << qMakePair(id, type);
    }
    void conditionVcDidPriceChanged(QVOptionConditionVc*, const QString& price) override { prices << price; }
    void conditionVcMoreBtnClickWithStock(QVOptionConditionVc*, const std::optional<QVStockModel>& stock) override
    {
        more << stock;
    }
};

// The data type has to be set: configStockItem ignores an identity without one, so a model lacking
// it would leave the panel unchanged.
std::shared_ptr<QVStockModel> usModel(const QString& code, const QString& name)
{
    auto m = std::make_shared<QVStockModel>();
    m->setSecurityCode(code);
    m->setName(name);
    m->setDataType(QStringLiteral("20000"));
    return m;
}

class OptionScreenerPanel : public ::testing::Test {
protected:
    // The host is handed over at creation, so the first-choice reports are already in host.changes
    // when this returns; tests that count later reports clear the list first. The panel is shown
    // because isVisible() on a child is true only when its parents are visible too.
    std::unique_ptr<QVOptionConditionVc> make(bool combin)
    {
        std::unique_ptr<QVOptionConditionVc> panel(QVOptionConditionVc::conditionVcWithSource(combin, &host));
        panel->resize(282, 320);
        panel->show();
        return panel;
    }
    // Outlives the panels, which hold a pointer to it: they are locals of the test bodies and are
    // destroyed before the fixture.
    Host host;
};

TEST_F(OptionScreenerPanel, ModesShowTheirPickersAtTheFirstOption)
{
    struct Case {
        bool combin;
        QStringList ids;
        int searchWidth;
        bool moreShown;
    };
    // The combination panel has no mode picker, and its search box is narrower (200 against 256)
    // where the more button is shown.
    const Case cases[] = {
        {false, {"kModeTypeKey", "kTypeKey", "kPriceTypeKey"}, 256, false},
        {true, {"kTypeKey", "kPriceTypeKey"}, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combin ? "combination" : "screener");
        // Both rounds share one host; without this the second round would compare five entries, 3
        // + 2, with the two it expects.
        host.changes.clear();
        auto panel = make(c.combin);
        EXPECT_EQ(panel->isConbinAnalyze(), c.combin);
        EXPECT_EQ(panel->pickerIDs(), c.ids);
        // One entry with index 0 for each picker, in picker order. Comparing whole lists also
        // fails on a duplicate or a reordered report.
        QList<QPair<QString, quint64>> firsts;
        for (const QString& id : c.ids)
            firsts << qMakePair(id, quint64(0));
        EXPECT_EQ(host.changes, firsts); // the host set at creation hears each first choice
        for (const QString& id : c.ids)
            EXPECT_EQ(panel->pickerView(id)->selectIndexs(), std::set<int>{0}) << id.toStdString();
        EXPECT_EQ(panel->searchBgView()->width(), c.searchWidth);
        EXPECT_EQ(panel->moreBtn()->isVisible(), c.moreShown);
        // pickerView gives null for an id that has no picker in this mode, so callers must check
        // before using the result.
        EXPECT_EQ(panel->pickerView("kModeTypeKey") != nullptr, !c.combin);
    }
    auto panel = make(false);
    EXPECT_EQ(panel->pickerView("kModeTypeKey")->titleLabel()->text(), QVLocalizedString("期权链视图"));
    EXPECT_EQ(panel->pickerView("kTypeKey")->titleLabel()->text(), QVLocalizedString("类型"));
    EXPECT_EQ(panel->pickerView("kPriceTypeKey")->titleLabel()->text(),
              QVLocalizedString("价内") + u'/' + QVLocalizedString("价外"));
    // Button order is the option index reported to the host: 0 is all, 1 calls, 2 puts. Reordering
    // the titles would change the meaning of the reported numbers.
    QStringList typeTitles;
    for (QAbstractButton* b : panel->pickerView("kTypeKey")->buttonArr())
        typeTitles << b->text();
    EXPECT_EQ(typeTitles, (QStringList{QVLocalizedString("全部"), QVLocalizedString("看涨期权"), QVLocalizedString("看跌期权")}));

    // The more button hands the host the current underlying.
    auto combin = make(true);
    combin->configStockItem(*usModel("AAPL", "Apple"));
    combin->moreBtnClickEvent();
    // Size and content are asserted before the dereference below; a failed ASSERT leaves the test
    // instead of reading a missing entry.
    ASSERT_EQ(host.more.size(), 1);
    ASSERT_TRUE(host.more[0]);
    EXPECT_EQ(host.more[0]->securityCode(), u"AAPL");
}

TEST_F(OptionScreenerPanel, TheCombinationMoreButtonShowsItsTitleBesideTheSearchBox)
{
    auto panel = make(true);
    // The width from make() is replaced by the panel's own hint, since the checks below are about
    // the room the panel asks for.
    panel->resize(panel->sizeHint().width(), 320);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    QVButton* more = panel->moreBtn();
    // Measured with the label's own font, so the check does not depend on the fonts of the
    // machine.
    const int titleWidth = QFontMetrics(more->lblTitle()->font()).horizontalAdvance(more->title());
    EXPECT_GE(more->width(), titleWidth);
    // QRect::right() is the last column inside the rectangle: a box at x 10 and 200 wide has
    // right() 209, so a button at 210 touches it and still passes.
    EXPECT_GT(more->x(), panel->searchBgView()->geometry().right());
    EXPECT_EQ(more->y(), panel->searchBgView()->y());
    // The panel asks for room for the button; its title is drawn in the link colour.
    EXPECT_LE(more->geometry().right() + QVOptionConditionVc::kMargin, panel->sizeHint().width());
    const QImage shot = qvtest::renderWidget(*panel);
    EXPECT_TRUE(qvtest::hasColor(shot, more->geometry(),
                                 QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_link")), 40));
    // The screener's panel keeps its own width.
    EXPECT_EQ(make(false)->sizeHint().width(), QVOptionConditionVc::kMargin * 2 + QVOptionConditionVc::kScreenerSearchWidth);
}

TEST_F(OptionScreenerPanel, PickerWidthsFollowTheLanguage)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    // The configuration is shared by the whole process, so the language is put back at the end.
    // The loop uses only EXPECT checks, which do not return early and skip that step.
    const qint64 keep = config.localizedType();
    for (const auto& [language, perOption] : {std::pair{0, 80}, std::pair{1, 80}, std::pair{2, 100}}) {
        SCOPED_TRACE(language);
        // Set before the panel is made, so that it is built under this language.
        config.setLocalizedType(language);
        auto panel = make(false);
        // Each option's share, or what the Chinese view titles ("标签模式", "列表模式") need beyond it.
        if (language == 2)
            EXPECT_EQ(panel->pickerView("kModeTypeKey")->width(), 2 * perOption);
        else
            EXPECT_GE(panel->pickerView("kModeTypeKey")->width(), 2 * perOption);
        // Exact in each language: 3 * 80 = 240 for 0 and 1, 3 * 100 = 300 for 2. Only the mode
        // picker may exceed its share.
        EXPECT_EQ(panel->pickerView("kTypeKey")->width(), 3 * perOption);
        EXPECT_EQ(panel->pickerView("kPriceTypeKey")->height(), QVOptionConditionVc::kPickerHeight);
        // The pickers stack below the price line without overlapping.
        EXPECT_GE(panel->pickerView("kTypeKey")->y(), panel->pickerView("kModeTypeKey")->geometry().bottom() + 24);
        EXPECT_GE(panel->pickerView("kModeTypeKey")->y(), panel->realTimePriceView()->geometry().bottom() + 20);
    }
    config.setLocalizedType(keep);
}

TEST_F(OptionScreenerPanel, ChoicesAreReportedOnceAndTheHostsSelectionsShown)
{
    auto panel = make(false);
    // Drops the three first-choice reports made at creation, so only later changes are counted.
    host.changes.clear();
    QVPickerView* type = panel->pickerView("kTypeKey");
    type->buttonArr()[2]->click();
    type->buttonArr()[2]->click(); // the chosen option again: nothing
    EXPECT_EQ(host.changes, (QList<QPair<QString, quint64>>{{"kTypeKey", 2}}));

    host.changes.clear();
    // A selection made by the host is reported like a click, but repeating it is silent. A host
    // that answers a report by selecting the same option therefore does not start a loop.
    panel->selectConditionView("kPriceTypeKey", {1});
    panel->selectConditionView("kPriceTypeKey", {1});
    EXPECT_EQ(host.changes, (QList<QPair<QString, quint64>>{{"kPriceTypeKey", 1}}));
    EXPECT_EQ(panel->pickerView("kPriceTypeKey")->selectIndexs(), std::set<int>{1});
    // An empty id, an empty set or an id without a picker changes nothing.
    panel->selectConditionView(QString(), {2});
    panel->selectConditionView("kPriceTypeKey", {});
    panel->selectConditionView("kUnknownKey", {1});
    // Still the single entry from the kPriceTypeKey selection above.
    EXPECT_EQ(host.changes.size(), 1);
    EXPECT_EQ(panel->pickerView("kPriceTypeKey")->selectIndexs(), std::set<int>{1});
    // Made before the clear, because its creation adds two reports to the same host. The mode id
    // is valid in the screener but has no picker here, so selecting it must stay silent.
    auto combin = make(true);
    host.changes.clear();
    combin->selectConditionView("kModeTypeKey", {1});
    EXPECT_TRUE(host.changes.isEmpty());

    // The price line's report goes on to the host.
    panel->realTimePriceViewDidPriceChanged(panel->realTimePriceView(), QStringLiteral("182.35"));
    EXPECT_EQ(host.prices, QStringList{"182.35"});
}

TEST_F(OptionScreenerPanel, SearchBoxLooksForUSSecuritiesOnly)
{
    auto panel = make(false);
    QVStockSearchVc* box = panel->stockSearchVc();
    EXPECT_EQ(box->placeHolder(), QVLocalizedString("代码/简拼"));
    EXPECT_FALSE(box->supportTechIdx());
    EXPECT_FALSE(box->supportSectionStocks());
    struct Asked {
        QString text;
        qint64 market = -1;
        QList<qint64> types;
        bool techIdx = true;
    };
    // Empty until the search engine is first called, which lets the wait below tell "not asked
    // yet" from a wrong query.
    std::optional<Asked> asked;
    // Replaces the real lookup: it records the arguments of the latest query and answers at once
    // with one stock.
    box->searchView()->setSearchEngine([&](const QString& text, qint64 market, const QList<qint64>& types, bool techIdx,
                                           const std::optional<qv::DataTypeFilter>&) {
        asked = Asked{text, market, types, techIdx};
        return std::optional<QVStockModel::ModelList>(QVStockModel::ModelList{usModel("AAPL", "Apple")});
    });
    QTest::keyClicks(box->searchView()->searchFiled(), QStringLiteral("AAP"));
    // Keys arrive one by one, so the engine may first be asked for a shorter text; waiting for the
    // full "AAP" keeps the checks off an earlier query. Testing asked first guards the
    // dereference.
    ASSERT_TRUE(httptest::waitFor([&] { return asked && asked->text == u"AAP"; }));
    EXPECT_EQ(asked->market, QVOptionConditionVc::kUSMarket);
    // The order of the types is compared as well as their values.
    EXPECT_EQ(asked->types, (QList<qint64>{0, 4, 1, 202, 203}));
    EXPECT_FALSE(asked->techIdx);
}

TEST_F(OptionScreenerPanel, AChosenUnderlyingNeedsAHostThatTakesIt)
{
    auto panel = make(false);
    // One call sets the current stock, the price line and the search box together.
    panel->configStockItem(*usModel("MSFT", "Microsoft"));
    ASSERT_TRUE(panel->currentStock());
    EXPECT_EQ(panel->realTimePriceView()->item()->securityCode(), u"MSFT");
    ASSERT_TRUE(panel->stockSearchVc()->currentItem());
    EXPECT_EQ(panel->stockSearchVc()->currentItem()->securityCode(), u"MSFT");

    host.takesStock = false;
    panel->stockItemChangedWithSearchItem(usModel("TSLA", "Tesla"));
    // Also shows that configStockItem above did not report MSFT back to the host; only a choice
    // from the search does.
    EXPECT_TRUE(host.chosen.isEmpty());
    EXPECT_EQ(panel->currentStock()->securityCode(), u"MSFT");
    EXPECT_EQ(panel->realTimePriceView()->item()->securityCode(), u"MSFT");

    // The same panel now accepts the choice, so the host is asked at each choice and its answer is
    // not kept from creation.
    host.takesStock = true;
    panel->stockItemChangedWithSearchItem(usModel("TSLA", "Tesla"));
    EXPECT_EQ(host.chosen, QStringList{"TSLA"});
    EXPECT_EQ(panel->currentStock()->securityCode(), u"TSLA");
    EXPECT_EQ(panel->realTimePriceView()->item()->securityCode(), u"TSLA");

    // An identity without a data type or a code is not taken.
    panel->configStockItem(QVStockItem::itemWithCode(QStringLiteral("NVDA"), QStringLiteral("Nvidia"), QString()));
    panel->configStockItem(QVStockItem::itemWithCode(QString(), QStringLiteral("None"), QStringLiteral("20000")));
    // One check covers both rejected calls: either being accepted would have replaced TSLA.
    EXPECT_EQ(panel->currentStock()->securityCode(), u"TSLA");

    // The drop list is exactly the last history given, in order, names in all three languages.
    panel->configHistoryItems({usModel("AMD", "AMD Inc"), usModel("IBM", "IBM Corp")});
    const QVStockModel::ModelList list{usModel("BABA", "Alibaba"), usModel("AAPL", "Apple")};
    panel->configHistoryItems(list);
    // A list that was appended to instead of replaced would hold four stocks, with AMD first.
    const QVStockModel::ModelList dropped = panel->stockSearchVc()->dropShowStocks();
    ASSERT_EQ(dropped.size(), 2);
    EXPECT_EQ(dropped[0]->securityCode(), u"BABA");
    EXPECT_EQ(dropped[1]->securityCode(), u"AAPL");
    EXPECT_EQ(dropped[0]->enName(), u"ALIBABA"); // English names are kept in capitals
    EXPECT_EQ(dropped[0]->ftName(), u"Alibaba");
    EXPECT_EQ(dropped[0]->cnName(), u"Alibaba");
}

TEST_F(OptionScreenerPanel, DrawnInBothSkins)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const int keep = skin.skinID();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(id);
        // Switched before the panel is made, so each round draws a new panel under its own skin.
        skin.switchThemeStyleByID(id);
        auto panel = make(false);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        const QImage shot = qvtest::saveShot(*panel, QStringLiteral("option-condition-panel-skin%1.png").arg(id));
        // The search box's frame in the skin's border colour along its left edge.
        const QRect frame = panel->searchBgView()->geometry();
        // A strip one pixel wide that leaves out 4 rows at each end, away from the corners: a box
        // 30 high is sampled on rows 4 to 25.
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(frame.left(), frame.top() + 4, 1, frame.height() - 8),
                                     skin.colorForName(QStringLiteral("kTheme_trade_borderColor")), 12));
        // Option titles of the pickers in the main text colour.
        EXPECT_TRUE(qvtest::hasColor(shot, panel->pickerView("kTypeKey")->geometry(),
                                     skin.colorForName(QStringLiteral("kTheme_t_main")), 40));
    }
    skin.switchThemeStyleByID(keep);
}

} // namespace optionscreenerpaneltest

namespace optionscreenerpaneltest {

// Every option title shows whole: four-character titles ("标签模式", "列表模式") need more than the
// 80-point share each option is given, in either variant of the panel.
TEST(OptionScreenerPanelTitles, EveryOptionIsAsWideAsItsTitle)
{
    for (const bool combin : {false, true}) {
        // No host is given here, so the panel must also build and make its first choices without
        // one.
        std::unique_ptr<QVOptionConditionVc> panel(QVOptionConditionVc::conditionVcWithSource(combin));
        panel->resize(400, 320);
        panel->show();
        // Button widths are read only after the window is exposed, when the layout has been
        // applied.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        for (const char* key : {"kModeTypeKey", "kTypeKey", "kPriceTypeKey"}) {
            QVPickerView* picker = panel->pickerView(QString::fromLatin1(key));
            // The combination panel has no mode picker, so the null result is skipped.
            if (!picker)
                continue;
            // Each button is compared with its own size hint, so a picker wide enough in total
            // still fails if one option is squeezed.
            for (QAbstractButton* b : picker->buttonArr())
                EXPECT_GE(b->width(), b->sizeHint().width()) << key << " " << qPrintable(b->text()) << " combin " << combin;
        }
    }
}

} // namespace optionscreenerpaneltest
