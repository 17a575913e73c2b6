// The search field: trimming, the 0.32 s throttle with its trailing run, the filters of the
// results and the keys handed to the owner.
#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/search/SearchSupport.h"

#include "core/diagnostics/QVZHelper.h"
#include "ui/controls/TextFiledCursorSet.h"
#include "ui/search/SearchView.h"
#include "core/theme/QVAppFont.h"

#include <QPushButton>
#include <QTest>

using namespace controltest;
using namespace searchtest;

namespace {

struct Owner : QVSearchFiledDelegate {
    int popUps = 0, popDowns = 0, ups = 0, downs = 0, escapes = 0, validated = 0;
    std::optional<ModelList> last;
    std::shared_ptr<QVStockModel> pick;
    void searchViewPopUpWindow(SearchView*, const std::optional<ModelList>& results) override
    {
        ++popUps;
        last = results;
    }
    void searchViewPopDownWindow(SearchView*) override { ++popDowns; }
    std::shared_ptr<QVStockModel> searchViewEnterItem(SearchView*) override { return pick; }
    void searchViewMoveUpItem(SearchView*) override { ++ups; }
    void searchViewMoveDownItem(SearchView*) override { ++downs; }
    void searchViewCancelOperation(SearchView*) override { ++escapes; }
    bool searchViewValidateStock(SearchView*, const QVStockModel& e) override
    {
        ++validated;
        return e.securityCode() != QStringLiteral("DROP");
    }
};

class SearchField : public ControlsTest {
protected:
    void type(const QString& text) { QTest::keyClicks(view.searchFiled(), text); }
    SearchView view;
    FieldRig rig{&view};
    Owner owner;
};

TEST_F(SearchField, TrimsLineFeedsTabsAndBarsAtTheEnds)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"700\n", "700"}, {"\t70|0|\r", "70|0"}, {"|\n\t", ""}, {"00700", "00700"}, {" 7 ", " 7 "}};
    for (const auto& c : cases)
        EXPECT_EQ(SearchView::filtrateString(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;

    // A pasted text ending in a tab: the field and the search see it without.
    view.searchFiled()->setText(QStringLiteral("00700\t"));
    emit view.searchFiled()->textEdited(view.searchFiled()->text());
    EXPECT_EQ(view.searchFiled()->text(), QStringLiteral("00700"));
    EXPECT_EQ(rig.searched, QStringList{QStringLiteral("00700")});
}

TEST_F(SearchField, SearchesAtOnceThenAtMostEvery032SecondsWithATrailingRun)
{
    view.setDelegate(&owner);
    type(QStringLiteral("7"));
    rig.advance(50);
    type(QStringLiteral("0"));
    rig.advance(50);
    type(QStringLiteral("0"));
    EXPECT_EQ(rig.searched, QStringList{QStringLiteral("7")});
    rig.advance(219);
    EXPECT_EQ(rig.searched.size(), 1);
    rig.advance(1); // 0.32 s after the first search
    EXPECT_EQ(rig.searched, (QStringList{QStringLiteral("7"), QStringLiteral("700")}));
    EXPECT_EQ(owner.popUps, 2);
    EXPECT_TRUE(view.clearBtn()->isVisibleTo(&view));

    // Slow typing searches every character at once.
    view.searchFiled()->clear();
    rig.searched.clear();
    for (const QString& c : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
        rig.advance(500);
        type(c);
    }
    EXPECT_EQ(rig.searched, (QStringList{QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("123")}));
}

// Typed fast and entered at once: the search the throttle held back runs before the owner picks,
// so Return chooses among the results of the whole text (it picked from those of its first
// letter), and the held run does not come again afterwards.
TEST_F(SearchField, ReturnRunsTheHeldSearchBeforeThePick)
{
    view.setDelegate(&owner);
    type(QStringLiteral("0"));
    rig.advance(30);
    type(QStringLiteral("0700"));
    ASSERT_EQ(rig.searched, QStringList{QStringLiteral("0")});
    QTest::keyClick(view.searchFiled(), Qt::Key_Return);
    EXPECT_EQ(rig.searched, (QStringList{QStringLiteral("0"), QStringLiteral("00700")}));
    EXPECT_EQ(owner.popUps, 2);
    EXPECT_EQ(owner.popDowns, 1);
    rig.advance(1000);
    EXPECT_EQ(rig.searched.size(), 2);
    // Nothing held: Return searches nothing more.
    QTest::keyClick(view.searchFiled(), Qt::Key_Return);
    EXPECT_EQ(rig.searched.size(), 2);
}

TEST_F(SearchField, EmptyingTheFieldCancelsTheDelayedSearch)
{
    view.setDelegate(&owner);
    type(QStringLiteral("8"));
    rig.advance(100);
    type(QStringLiteral("9"));
    QTest::keyClick(view.searchFiled(), Qt::Key_Backspace);
    QTest::keyClick(view.searchFiled(), Qt::Key_Backspace);
    EXPECT_TRUE(view.searchFiled()->text().isEmpty());
    EXPECT_EQ(owner.popDowns, 1);
    EXPECT_FALSE(view.clearBtn()->isVisibleTo(&view));
    rig.advance(1000);
    EXPECT_EQ(rig.searched, QStringList{QStringLiteral("8")}); // no search for "89" nor for ""

    // The clear button: empty field, list closed, nothing searched.
    type(QStringLiteral("5"));
    view.clearBtnClick();
    EXPECT_TRUE(view.searchFiled()->text().isEmpty());
    EXPECT_EQ(owner.popDowns, 2);
    EXPECT_EQ(rig.searched.size(), 2);
}

TEST_F(SearchField, BoardsAndOtcAreFilteredAndTheOwnerValidatesOnlyThen)
{
    view.setDelegate(&owner);
    view.setSearchEngine([](const QString&, qint64, const QList<qint64>&, bool, const std::optional<qv::DataTypeFilter>&) {
        return std::optional<QVStockModel::ModelList>(QVStockModel::ModelList{
            entry(QStringLiteral("BK1"), QStringLiteral("Board"), 0, 7), entry(QStringLiteral("OTC"), QStringLiteral("Otc"), 2, 200),
            entry(QStringLiteral("DROP"), QStringLiteral("Dropped"), 0, 1), entry(QStringLiteral("00700.HK"), QStringLiteral("Keep"), 0, 1)});
    });
    type(QStringLiteral("a"));
    ASSERT_TRUE(owner.last.has_value());
    EXPECT_EQ(owner.last->size(), 4);
    EXPECT_EQ(owner.validated, 0);

    const struct {
        bool boards, otc;
        QStringList kept;
    } cases[] = {{false, true, {QStringLiteral("OTC"), QStringLiteral("00700.HK")}},
                 {true, false, {QStringLiteral("BK1"), QStringLiteral("00700.HK")}},
                 {false, false, {QStringLiteral("00700.HK")}}};
    for (const auto& c : cases) {
        view.setSupportSectionStocks(c.boards);
        view.setSupportUSOTC(c.otc);
        rig.advance(1000);
        type(QStringLiteral("a"));
        QStringList codes;
        for (const auto& e : *owner.last)
            codes << e->securityCode();
        EXPECT_EQ(codes, c.kept) << c.boards << c.otc;
    }
    EXPECT_GT(owner.validated, 0);
}

TEST_F(SearchField, KeysReachTheOwnerAndReturnRecordsTheSearch)
{
    QVariantList sent;
    QVZHelper::Services services;
    services.hasLogin = [] { return true; };
    services.postSignedForm = [&](const QString&, const QString&, const QVariantMap& body,
                                  std::function<void(const QJsonValue&)>, std::function<void()>) { sent << body; };
    QVZHelper::defaultHelper().setServices(services);
    view.setDelegate(&owner);

    QTest::keyClick(view.searchFiled(), Qt::Key_Down);
    QTest::keyClick(view.searchFiled(), Qt::Key_Up);
    QTest::keyClick(view.searchFiled(), Qt::Key_Escape);
    EXPECT_EQ(owner.downs, 1);
    EXPECT_EQ(owner.ups, 1);
    EXPECT_EQ(owner.escapes, 1);

    owner.pick = entry(QStringLiteral("00700.HK"), QStringLiteral("Tencent"));
    QTest::keyClick(view.searchFiled(), Qt::Key_Return);
    EXPECT_EQ(owner.popDowns, 1);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().toMap().value(QStringLiteral("eventName")).toString(), QStringLiteral("search_stat"));

    // An entry without a code records nothing but still closes the list.
    owner.pick = entry(QString(), QStringLiteral("Nothing"));
    QTest::keyClick(view.searchFiled(), Qt::Key_Return);
    EXPECT_EQ(owner.popDowns, 2);
    EXPECT_EQ(sent.size(), 1);
    QVZHelper::resetForTesting();
}

} // namespace

// The clear button takes its room from the text only while it is shown: a code picked into a
// narrow field (the quote module's 65-point one, 12-point text) shows from its first digit.
TEST_F(SearchField, AHiddenClearButtonLeavesItsRoomToTheText)
{
    view.resize(65, 20);
    QFont font = view.searchFiled()->font();
    qv::setFontPixels(font, 12);
    view.searchFiled()->setFont(font);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.clearBtn()->show();
    EXPECT_EQ(view.searchFiled()->textMargins().right(), SearchView::kClearButtonSize);
    view.clearBtn()->hide();
    EXPECT_EQ(view.searchFiled()->textMargins().right(), 0);
    view.searchFiled()->setText(QStringLiteral("00700"));
    // Not scrolled (the field works out its scroll when it paints): its left end still shows
    // the first digit.
    (void)view.searchFiled()->grab();
    EXPECT_EQ(view.searchFiled()->cursorPositionAt(QPoint(4, view.height() / 2)), 0);
    EXPECT_EQ(view.searchFiled()->cursorPosition(), 5);
}
