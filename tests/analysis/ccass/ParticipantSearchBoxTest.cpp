// The participant search box and its result list: what a hit shows, the highlighted row the
// arrows move (stopping at both ends), a press with either button choosing, and the box's typing,
// Return, Escape, clear button and focus rules against a directory loaded as the socket layer
// would load it.
#include "analysis/ccass/QVSearchResultController.h"
#include "analysis/ccass/QVSearchViewController.h"
#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "proto/ccass.pb.h"
#include "tests/analysis/ccass/CcassTestSupport.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVScroller.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The literals are read as UTF-8 because the names are Chinese. An empty literal gives an empty
// name, which the label cases use to reach the fallbacks.
QVParticipantModel searchHit(const char* code, const char* name, const char* shortName)
{
    return QVParticipantModel::participantWithCode(QString::fromUtf8(code), QString::fromUtf8(name),
                                                   QString::fromUtf8(shortName));
}

// Fills the shared directory with three C codes and one B code by handing the handle a list
// answer. The order of the add calls matters: typing c000 is expected to list C00019, C00010,
// C00016, which is this order and not the order of the codes.
void loadSearchDirectory()
{
    AllBrokerCodeNameListResponse list;
    auto add = [&](const char* code, const char* name, const char* en, const char* shortName) {
        BrokerVo* b = list.add_brokerlist();
        b->set_code(code);
        b->set_name(name);
        b->set_enname(en);
        b->set_shortname(shortName);
    };
    add("C00019", "澄湾银行(托管)有限公司", "Chengwan Bank Custody", "澄湾银行");
    add("C00010", "岚峰银行(托管)有限公司", "Lanfeng Bank Custody", "岚峰银行");
    add("C00016", "溪岳银行(托管)有限公司", "Xiyue Bank Custody", "溪岳银行");
    add("B01021", "砚池证券有限公司", "YANCHI SECURITIES", "砚池证券");
    QVCountingQueryParticipantHandle& h = QVCountingQueryParticipantHandle::shareHandle();
    // The callback is called directly with an id generated for the same handle, so no socket takes
    // part and nothing has to be waited for here.
    h.participantListCallback(ccasstest::answer(list, CommonTools::generalRequestID(&h)));
}

// The owner of a box: a place for the result window and a record of what the box told.
class SearchBoxOwner : public QWidget, public QVSearchViewControllerDatasource, public QVSearchViewControllerDelegate {
public:
    // One entry for each report. An entry without a value means that Return was pressed with no
    // hit to choose, so the tests check the size first and then whether the last entry holds a
    // participant.
    QList<std::optional<QVParticipantModel>> chosen;
    int resigned = 0;
    // When false, frameForSearchView gives no rectangle, which stands for an owner that has no
    // place for the result window.
    bool answersFrame = true;
    // A member that also has this widget as its parent: members are destroyed before the QWidget
    // base, so the box has left the parent's children by then and is not deleted twice. Declared
    // last, it goes first, while the records above are still alive for a late callback.
    QVSearchViewController box{this};

    SearchBoxOwner()
    {
        box.setDatasource(this);
        box.setDelegate(this);
        box.setGeometry(10, 10, 240, 24);
        resize(400, 300);
    }
    std::optional<QRect> frameForSearchView(QVSearchViewController*) override
    {
        if (!answersFrame)
            return std::nullopt;
        // Screen coordinates, since the result list is a window of its own. The y of 34 is the
        // box's lower edge: its top at 10 plus its height of 24.
        return QRect(mapToGlobal(QPoint(10, 34)), QSize(250, 225));
    }
    void searchViewSelectParticipant(QVSearchViewController*, const std::optional<QVParticipantModel>& p) override
    {
        chosen.append(p);
    }
    void searchViewResignFirstResponse(QVSearchViewController*) override { ++resigned; }
};

// Gives each test the white skin and a freshly loaded directory of four participants.
class ParticipantSearchBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVClientConfig::shareClientConfig().setLocalizedType(0);
        // The handle is shared by the whole program, so what an earlier test loaded is dropped
        // before the four entries go in.
        QVCountingQueryParticipantHandle::resetForTesting();
        loadSearchDirectory();
    }
    void TearDown() override { QVCountingQueryParticipantHandle::resetForTesting(); }

    // Gives an empty list both when there is no result controller and when it holds no hits. Tests
    // that care about the window itself check isPopWindowShow or resultPopWindow as well.
    static QStringList listedCodes(const QVSearchViewController& box)
    {
        QStringList out;
        if (box.resultVc())
            for (const QVParticipantModel& m : box.resultVc()->resultArray())
                out << m.participantCode();
        return out;
    }
    // Presses on the centre of the name cell of a row. An item view takes its mouse events on the
    // viewport, and visualRect is in viewport coordinates, so both go together. The row must be in
    // view. The release goes to the same viewport after the press has been handled, so the list
    // has to outlive its own choice.
    static void pressHit(QVSearchResultController& list, int row, Qt::MouseButton button)
    {
        QWidget* viewport = list.tableView()->viewport();
        const QRect cell = list.tableView()->visualRect(list.tableView()->model()->index(row, 1));
        QTest::mousePress(viewport, button, Qt::NoModifier, cell.center());
        QTest::mouseRelease(viewport, button, Qt::NoModifier, cell.center());
    }
};

} // namespace

TEST_F(ParticipantSearchBox, AHitShowsItsCodeAndTheFirstNameItHas)
{
    struct Case {
        QVParticipantModel participant;
        const char* code;
        const char* name;
    };
    // The name falls back step by step: the short name, then the full name, then the code. The
    // third case has neither name and shows C00019 in both columns. A missing code shows as two
    // dashes.
    const Case cases[] = {
        {searchHit("C00019", "澄湾银行(托管)有限公司", "澄湾银行"), "C00019", "澄湾银行"},
        {searchHit("C00019", "澄湾银行(托管)有限公司", ""), "C00019", "澄湾银行(托管)有限公司"},
        {searchHit("C00019", "", ""), "C00019", "C00019"},
        {searchHit("", "无编号参与者", ""), "--", "无编号参与者"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QVSearchResultController::cellText(c.participant, QVSearchResultController::kCodeColumn),
                  QString::fromUtf8(c.code));
        EXPECT_EQ(QVSearchResultController::cellText(c.participant, QVSearchResultController::kNameColumn),
                  QString::fromUtf8(c.name));
    }
}

TEST_F(ParticipantSearchBox, TheListsHighlightStopsAtBothEndsAndAnyPressChooses)
{
    QVSearchResultController list;
    list.resize(250, 225);
    list.show();
    EXPECT_EQ(list.currentSelecRow(), -1);
    list.setResultArray(QList<QVParticipantModel>{searchHit("C00019", "a", "A"), searchHit("C00010", "b", "B"), searchHit("B01021", "c", "C")});
    list.selectTableViewWithRow(0);
    EXPECT_EQ(list.currentSelecRow(), 0);
    EXPECT_TRUE(list.isRowChosen(0));
    // With three rows the valid indexes are 0 to 2. An index outside is ignored and not moved to
    // the nearest row: 3 leaves the highlight at 0, where clamping would give 2.
    for (qint64 outside : {-1, 3, 99}) {
        list.selectTableViewWithRow(outside);
        EXPECT_EQ(list.currentSelecRow(), 0) << outside;
    }
    list.selectTableViewWithRow(2);
    EXPECT_EQ(list.currentSelecRow(), 2);
    EXPECT_TRUE(list.isRowChosen(2));
    EXPECT_FALSE(list.isRowChosen(0)) << "one highlighted row";

    QList<QString> pressed;
    list.setMouseDownCallback([&](const QVParticipantModel& p) { pressed.append(p.participantCode()); });
    // The highlight stands at 2 before these presses, so the 0 checked below comes from the left
    // press on the first row.
    pressHit(list, 1, Qt::RightButton);
    pressHit(list, 0, Qt::LeftButton);
    EXPECT_EQ(pressed, (QList<QString>{"C00010", "C00019"})) << "a right press chooses like a click";
    EXPECT_EQ(list.currentSelecRow(), 0) << "a left press selects its row";
    // The new list has two rows, so index 0 still exists in it.
    list.setResultArray(QList<QVParticipantModel>{searchHit("C00019", "a", "A"), searchHit("C00010", "b", "B")});
    EXPECT_EQ(list.currentSelecRow(), 0) << "a new list keeps the index";
    // Two rows end well above y 200 in a list 225 high, so this click meets no row and the count
    // stays at the two earlier presses.
    QTest::mouseClick(list.tableView()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 200));
    EXPECT_EQ(pressed.size(), 2) << "beside the rows nothing is chosen";
    // An absent list is accepted and leaves the same state as an empty one.
    list.setResultArray(std::nullopt);
    EXPECT_TRUE(list.resultArray().isEmpty());
}

TEST_F(ParticipantSearchBox, TheHighlightedHitIsPaintedInTheSkinsSelectedColour)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        // A new list for each skin, built after the skin is set.
        QVSearchResultController list;
        list.setBackgroudColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
        list.resize(250, 225);
        list.setResultArray(QList<QVParticipantModel>{searchHit("C00019", "a", "A"), searchHit("C00010", "b", "B"), searchHit("C00016", "c", "C")});
        list.selectTableViewWithRow(1);
        list.show();
        const QImage shot = qvtest::saveShot(list, QStringLiteral("ccass-participant-hits-%1.png").arg(skin));
        // Samples near the right edge of the name cell, at half its height, where a one-letter
        // name leaves the plain row background. The point is mapped from the viewport to the list
        // because the picture is taken of the whole list.
        auto rowPoint = [&](int row) {
            const QRect r = list.tableView()->visualRect(list.tableView()->model()->index(row, 1));
            return list.tableView()->viewport()->mapTo(&list, QPoint(r.right() - 4, r.center().y()));
        };
        EXPECT_TRUE(qvtest::colorAt(shot, rowPoint(1), qv::skinColor(QStringLiteral("kTheme_grid_selected"))))
            << "highlighted row, skin " << skin;
        EXPECT_TRUE(qvtest::colorAt(shot, rowPoint(0), qv::skinColor(QStringLiteral("kTheme_kmain_bg"))))
            << "other rows, skin " << skin;
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(100, 200), qv::skinColor(QStringLiteral("kTheme_kmain_bg"))))
            << "below the rows, skin " << skin;
        // Row 0 is not the highlighted one, so its text is looked for on the normal background.
        // The whole cell is searched because the place of a glyph depends on the font.
        const QRect code = list.tableView()->visualRect(list.tableView()->model()->index(0, 0));
        const QRect codeInList(list.tableView()->viewport()->mapTo(&list, code.topLeft()), code.size());
        EXPECT_TRUE(qvtest::hasColor(shot, codeInList, qv::skinColor(QStringLiteral("kTheme_t_main")), 40))
            << "texts in the main text colour, skin " << skin;
    }
    // The skin is shared by the program and would otherwise stay dark after the loop.
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(ParticipantSearchBox, TypingListsHitsAndReturnChoosesTheHighlightedOne)
{
    SearchBoxOwner owner;
    owner.show();
    QVSearchViewController& box = owner.box;
    TextFiledCursorSet* field = box.searchTextField();
    EXPECT_TRUE(box.cleanBtn()->isHidden());

    // Three of the four codes begin with C000; B01021 must not be listed.
    QTest::keyClicks(field, QStringLiteral("c000"));
    EXPECT_EQ(listedCodes(box), (QStringList{"C00019", "C00010", "C00016"})) << "the key is compared in upper case";
    ASSERT_TRUE(box.isPopWindowShow());
    EXPECT_TRUE(box.resultPopWindow()->isVisible());
    EXPECT_FALSE(box.cleanBtn()->isHidden());
    EXPECT_EQ(box.resultVc()->currentSelecRow(), 0);
    EXPECT_EQ(box.resultPopWindow()->size(), QSize(250, 225));

    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(box.resultVc()->currentSelecRow(), 0) << "Up on the first hit keeps it";
    // From row 0 two presses reach row 2, the last of three hits. The other two presses must
    // neither move past it nor wrap round to the top.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(box.resultVc()->currentSelecRow(), 2) << "Down stops at the last hit";
    // Up moves from 2 to 1, so Return has to choose the second hit, C00010, and not simply the
    // first or the last.
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(owner.chosen.size(), 1);
    ASSERT_TRUE(owner.chosen.last());
    EXPECT_EQ(owner.chosen.last()->participantCode(), u"C00010");
    EXPECT_EQ(owner.chosen.last()->participantShortName(), u"岚峰银行");
    EXPECT_TRUE(box.isPopWindowShow()) << "closed only after the choice was handled";
    // The window goes away through the event loop, so the test lets events run until it is both
    // hidden and released. Its pointer must not be used after this point.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isPopWindowShow() && !box.resultPopWindow(); }, qvtest::deadlineMs(5000)));

    // A text without hits closes the list; Return then chooses nothing.
    QTest::keyClicks(field, QStringLiteral("x"));
    // With everything selected, the next key replaces the old text, so the search runs on nobody
    // alone.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("nobody"));
    EXPECT_FALSE(box.isPopWindowShow());
    // Return with no list open still makes a report, hence a second entry, but one without a
    // value.
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(owner.chosen.size(), 2);
    EXPECT_FALSE(owner.chosen.last()) << "the delegate receives no participant";
}

TEST_F(ParticipantSearchBox, ClearingEscapeAndAPressOnAHitCloseTheList)
{
    SearchBoxOwner owner;
    owner.show();
    QVSearchViewController& box = owner.box;
    TextFiledCursorSet* field = box.searchTextField();

    // Deleting the whole text hides the clear button and the list.
    QTest::keyClicks(field, QStringLiteral("b01"));
    ASSERT_TRUE(box.isPopWindowShow());
    // Selecting first lets one Backspace empty the field, without passing through b0 and b, which
    // would each be searched.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_TRUE(box.cleanBtn()->isHidden());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isPopWindowShow(); }, qvtest::deadlineMs(5000)));

    // This matches the English name YANCHI SECURITIES, so the search looks at more than the codes,
    // again whatever the letter case.
    QTest::keyClicks(field, QStringLiteral("yanchi"));
    ASSERT_EQ(listedCodes(box), QStringList{"B01021"});
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box.resultPopWindow(); }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(field->text(), u"yanchi") << "Escape keeps the text";

    // Removes the last letter and leaves yanch. The change of text opens the list again after
    // Escape had closed it.
    QTest::keyClick(field, Qt::Key_Backspace);
    ASSERT_TRUE(box.isPopWindowShow());
    box.cleanBtnClickAction();
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(box.cleanBtn()->isHidden());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box.resultPopWindow(); }, qvtest::deadlineMs(5000)));

    QTest::keyClicks(field, QStringLiteral("C0"));
    ASSERT_TRUE(box.isPopWindowShow());
    // Row 2 of the C codes is C00016, the third one loaded, which shows that the pressed row
    // counts and not the highlighted row 0.
    pressHit(*box.resultVc(), 2, Qt::RightButton);
    ASSERT_EQ(owner.chosen.size(), 1);
    EXPECT_EQ(owner.chosen.last()->participantCode(), u"C00016");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box.resultPopWindow(); }, qvtest::deadlineMs(5000)));

    // Without a place for the window nothing pops up.
    owner.answersFrame = false;
    // The owner's answer is switched off before the text changes, because typing is what makes the
    // box ask for a place.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("C0"));
    EXPECT_FALSE(box.resultPopWindow());
}

TEST_F(ParticipantSearchBox, FocusEmptiesTheFieldAndLeavingItTellsTheOwner)
{
    SearchBoxOwner owner;
    // A second widget that can take the focus. Declared after the owner, it is destroyed before
    // it, so the parent does not delete it again.
    QLineEdit elsewhere(&owner);
    elsewhere.setGeometry(10, 100, 100, 24);
    owner.show();
    // A widget has the keyboard focus only inside the active window, so without this the waits on
    // hasFocus below could not succeed.
    QApplication::setActiveWindow(&owner);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    QVSearchViewController& box = owner.box;
    elsewhere.setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return elsewhere.hasFocus(); }, qvtest::deadlineMs(5000)));
    // Counted once the focus is settled elsewhere, so a report made while the window was becoming
    // active does not disturb the comparison.
    const int resignedBefore = owner.resigned;
    // A label set by the owner is placed in the field while it has no focus; the placeholder stays
    // as it was.
    box.setCurrentText(QStringLiteral("C00019 澄湾银行"));
    EXPECT_EQ(box.searchTextField()->text(), u"C00019 澄湾银行");
    EXPECT_EQ(box.searchTextField()->placeholderText(), QVLocalizedString("输入股票代码/名称/拼音"));

    box.searchTextField()->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.searchTextField()->hasFocus(); }, qvtest::deadlineMs(5000)));
    EXPECT_TRUE(box.searchTextField()->text().isEmpty()) << "emptied for typing";
    EXPECT_EQ(owner.resigned, resignedBefore);
    // Leaving the field must report exactly once: two reports would take the count past the
    // expected value.
    elsewhere.setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.resigned == resignedBefore + 1; }, qvtest::deadlineMs(5000)));
}

TEST_F(ParticipantSearchBox, AChoiceEndsTheEditingSoTheNextClickEmptiesTheField)
{
    // Both ways of choosing must end the same way. Each pass has its own owner, so the record of
    // choices starts empty.
    for (const bool byMouse : {false, true}) {
        SCOPED_TRACE(byMouse ? "a press on a hit" : "Return");
        SearchBoxOwner owner;
        owner.show();
        QApplication::setActiveWindow(&owner);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
        QVSearchViewController& box = owner.box;
        TextFiledCursorSet* field = box.searchTextField();
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, qvtest::deadlineMs(5000)));
        QTest::keyClicks(field, QStringLiteral("c000"));
        ASSERT_TRUE(box.isPopWindowShow());
        const int resignedBefore = owner.resigned;
        // The press takes row 1 and Return takes the highlighted row. Which participant comes out
        // does not matter here, just that there is one.
        if (byMouse)
            pressHit(*box.resultVc(), 1, Qt::LeftButton);
        else
            QTest::keyClick(field, Qt::Key_Return);
        ASSERT_FALSE(owner.chosen.isEmpty());
        ASSERT_TRUE(owner.chosen.last());
        // The field no longer holds the keyboard: the owner puts the chosen participant's label
        // back, and the next click into the field gains the focus again, which empties it.
        EXPECT_NE(owner.focusWidget(), field) << "the field gives up the keyboard after a choice";
        // Checked without waiting: the focus is given up while the choice is being handled, and
        // the owner hears of it once.
        EXPECT_EQ(owner.resigned, resignedBefore + 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !box.resultPopWindow(); }, qvtest::deadlineMs(5000)));
    }
}

TEST_F(ParticipantSearchBox, AListLongerThanItsWindowScrollsWithTheSkinsScroller)
{
    controltest::useSkin(QVSkinThemeManager::kDarkSkinID);
    QVSearchResultController list;
    list.setBackgroudColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    list.resize(250, 225);
    QList<QVParticipantModel> hits;
    // Thirty codes, B1000 to B1029, far more than 225 points can show. The temporary byte array
    // lives until the whole statement ends, and searchHit has copied the text by then.
    for (int i = 0; i < 30; ++i)
        hits << searchHit(QStringLiteral("B%1").arg(1000 + i).toLatin1().constData(), "x", "X");
    list.setResultArray(hits);
    list.show();
    QScrollBar* bar = list.tableView()->verticalScrollBar();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(qobject_cast<QVScroller*>(bar)) << "the skin's scroller";
    // No light platform bar beside the dark rows.
    const QImage shot = qvtest::renderWidget(list);
    const QPoint track(list.width() - 3, list.height() - 10);
    // The list has not been scrolled, so the slider is at the top and a point near the lower end
    // lies on the bare track. Grey runs from 0 to 255; below 128 counts as dark.
    EXPECT_LT(qGray(shot.pixel(track)), 128) << QColor(shot.pixel(track)).name().toStdString();
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}
