// The history chart legend as a widget: entries three to a row from the top, columns from the
// width and the gap, a click switching a line on or off (only when clicking is allowed, and
// telling the delegate once), hover values that keep the user's choices, the off look of a
// switched-off line, and the entries' colours in both skins.
#include "analysis/shortsell/QVStockIndicatorView.h"
#include "ui/controls/QVTipLabel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Feeds hand-made line records to a legend widget and checks what its entries show, where they sit
// and what a click reports. The fixture owns the records by value, while the legend works on
// pointers to them. A test therefore edits a record in place and then has the legend read it again
// through setInfoModels or reloadData. Clicks travel the other way: the legend writes the new on
// or off state into the record and then calls the delegate, which keeps what it was told for the
// test to compare.
QVHistoryStockItemModel legendLine(qint64 rank, const QString& name, const QString& value, const QColor& colour)
{
    QVHistoryStockItemModel m;
    m.setRankIndex(rank);
    m.setName(name);
    // The rank becomes the last digit of the code: rank 1 gives 00701, which the entry text checks
    // rely on.
    m.setCode(QStringLiteral("0070%1").arg(rank));
    m.setNeedShowCode(true);
    m.setHoldingPercentShow(value);
    m.setShowColor(colour);
    // Lines start switched on, so the first click on an entry is the one that switches it off.
    m.setSelect(true);
    return m;
}

// Stands in for two kinds of host. With takesLists true the list call is recorded and goes no
// further; with false it is passed to the base class, and the click is then expected to arrive in
// toggled instead.
struct RecordingDelegate : QVStockIndicatorViewDelegate {
    // One inner list for each list call, holding pointers to the caller's records rather than
    // copies.
    QList<QList<QVHistoryStockItemModel*>> lists;
    QList<QVHistoryStockItemModel*> toggled;
    bool takesLists = true;
    void stockIndicatorViewSelectStatusChanged(QVStockIndicatorView* view,
                                               const QList<QVHistoryStockItemModel*>& selected) override
    {
        if (takesLists)
            lists.append(selected);
        else
            QVStockIndicatorViewDelegate::stockIndicatorViewSelectStatusChanged(view, selected);
    }
    void stockIndicatorViewSelectStatusChangedWithModel(QVStockIndicatorView*, QVHistoryStockItemModel* m) override
    {
        toggled.append(m);
    }
};

// Sends a lone left press at the widget's centre, without a release, so an entry has to act on the
// press. sendEvent returns after the event was handled, and the result can be checked on the next
// line.
void click(QWidget* w)
{
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent down(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
}

class ParticipantHistoryLegend : public ::testing::Test {
protected:
    // Declared before the legend and so destroyed after it: the records outlive the widget that
    // points at them.
    QList<QVHistoryStockItemModel> lines;
    QVStockIndicatorView legend;
    RecordingDelegate delegate;

    void SetUp() override
    {
        // Every test starts in the white skin, whichever skin the test before it ended on.
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        const QList<QColor> colours{QColor(0x60, 0xB4, 0xF9), QColor(0x6B, 0x75, 0xE8), QColor(0xFF, 0x96, 0x26),
                                    QColor(0xFF, 0x45, 0x4B)};
        // All records are appended before refs() takes their addresses, because a growing list may
        // move its elements.
        for (int i = 0; i < 4; ++i)
            lines.append(legendLine(i, QStringLiteral("股票%1").arg(i), QStringLiteral("%1.00%").arg(i + 1), colours.at(i)));
        // The expected rectangles of the layout test are worked out from this width and height.
        legend.resize(400, 52);
        legend.setDelegate(&delegate);
        // The click test later finds exactly one list in the delegate, so filling the legend must
        // not count as a change of selection.
        legend.setInfoModels(refs());
    }
    // The addresses point into lines and hold only until that list grows, shrinks or detaches from
    // a copy. After such a change the legend needs a fresh setInfoModels(refs()).
    QList<QVHistoryStockItemModel*> refs()
    {
        QList<QVHistoryStockItemModel*> out;
        for (QVHistoryStockItemModel& l : lines)
            out.append(&l);
        return out;
    }
};

} // namespace

TEST_F(ParticipantHistoryLegend, EntriesGoThreeToARowFromTheTop)
{
    ASSERT_EQ(legend.items().size(), 4);
    // Columns of (400 - 10 - 10 - 2 x 60) / 3 = 86.67, cut to 86; rows 22 apart, 4 above the bottom.
    const QList<QRect> expected{{10, 6, 86, 20}, {156, 6, 86, 20}, {303, 6, 86, 20}, {10, 28, 86, 20}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(legend.items().at(i)->geometry(), expected.at(i)) << i;
    // Four entries need two rows, 2 x 22 + 4 = 48; three fit in one, 22 + 4 = 26.
    EXPECT_DOUBLE_EQ(QVStockIndicatorView::heightForCount(4), 48);
    EXPECT_DOUBLE_EQ(QVStockIndicatorView::heightForCount(3), 26);

    legend.setItemMargin(20);
    // Shown before the resize because Qt holds back the resize event of a hidden widget until it
    // is shown, and the new columns are checked right after.
    legend.show();
    legend.resize(500, 52);
    EXPECT_EQ(legend.items().at(1)->geometry().left(), 10 + 20 + 146) << "the gap given, columns of (500-20-40)/3";
    QVStockIndicatorViewItem* first = legend.items().at(0);
    legend.setInfoModels(refs());
    EXPECT_EQ(legend.items().at(0), first) << "the same number of lines keeps the entries";
    // This destroys the fourth record while the legend still has its address, so the shorter list
    // must be handed over before anything touches the entries.
    lines.removeLast();
    legend.setInfoModels(refs());
    EXPECT_EQ(legend.items().size(), 3);
    legend.setInfoModels({});
    EXPECT_TRUE(legend.items().isEmpty()) << "an empty list clears the legend";
}

TEST_F(ParticipantHistoryLegend, EntryTextsAndTheOffLook)
{
    lines[1].setName(QString());
    lines[2].setHoldingPercentShow(QString());
    lines[3].setSelect(false);
    // The percentage is explicitly not hidden here, so the missing value below can only come from
    // the line being off.
    lines[3].setHiddenPercent(false);
    legend.setInfoModels(refs());
    const QList<QVStockIndicatorViewItem*>& items = legend.items();
    EXPECT_EQ(items.at(0)->nameText(), u"00700 股票0") << "code, a blank and the name";
    EXPECT_EQ(items.at(1)->nameText(), u"00701 --") << "no name shows --";
    EXPECT_EQ(items.at(2)->valueText(), u"--");
    // A missing value is shown as dashes; it does not hide the value field.
    EXPECT_TRUE(items.at(2)->valueShown());
    EXPECT_FALSE(items.at(3)->valueShown()) << "a switched-off line hides its value";
    EXPECT_EQ(items.at(3)->markerFill(), QColor::fromString(QStringLiteral("#FF8A93A1")));
    EXPECT_EQ(items.at(3)->nameColor(), controltest::skin("kTheme_t_gray"));
    EXPECT_EQ(items.at(0)->nameColor(), controltest::skin("kTheme_t_main"));
    EXPECT_DOUBLE_EQ(items.at(0)->markerHeight(), 2);

    lines[0].setSquare(true);
    lines[0].setBorderColor(Qt::darkBlue);
    lines[1].setSquare(true);
    lines[1].setSelect(false);
    // This line is still switched on, which leaves hiddenPercent as the only reason for its value
    // to disappear.
    lines[2].setHiddenPercent(true);
    // The records were edited in place, so reading them again is enough and no new list is handed
    // over.
    legend.reloadData();
    EXPECT_DOUBLE_EQ(items.at(0)->markerHeight(), 10);
    EXPECT_EQ(items.at(0)->markerBorder(), QColor(Qt::darkBlue));
    // An off square carries the grey on its border over a dark fill, whereas an off line marker is
    // filled with the grey itself.
    EXPECT_EQ(items.at(1)->markerBorder(), QColor::fromString(QStringLiteral("#FF8A93A1")));
    EXPECT_EQ(items.at(1)->markerFill(), QColor::fromString(QStringLiteral("#FF1E2B3B")));
    EXPECT_FALSE(items.at(2)->valueShown()) << "hiddenPercent never shows the value";
}

TEST_F(ParticipantHistoryLegend, AClickSwitchesALineAndTellsTheDelegateOnce)
{
    click(legend.items().at(1));
    EXPECT_FALSE(lines.at(1).isSelect());
    ASSERT_EQ(delegate.lists.size(), 1);
    // The list names the lines still on, in legend order, and not the one that was clicked.
    EXPECT_EQ(delegate.lists.first(), (QList<QVHistoryStockItemModel*>{&lines[0], &lines[2], &lines[3]}));
    EXPECT_TRUE(delegate.toggled.isEmpty()) << "the list call only";
    EXPECT_FALSE(legend.items().at(1)->valueShown());

    // A delegate without the list call gets the toggled record.
    delegate.takesLists = false;
    click(legend.items().at(1));
    EXPECT_TRUE(lines.at(1).isSelect());
    EXPECT_EQ(delegate.toggled, (QList<QVHistoryStockItemModel*>{&lines[1]}));

    // Ranks that are not positions (a host that left them 0): the clicked entry's own line.
    for (QVHistoryStockItemModel& l : lines)
        l.setRankIndex(0);
    click(legend.items().at(3));
    EXPECT_FALSE(lines.at(3).isSelect());
    EXPECT_TRUE(lines.at(0).isSelect());
    click(legend.items().at(3));

    legend.setCanClick(false);
    click(legend.items().at(0));
    EXPECT_TRUE(lines.at(0).isSelect()) << "clicking off: nothing changes";
    EXPECT_EQ(delegate.lists.size(), 1);
    // Three single-record calls: one from the second click on entry 1 and two from the clicks on
    // entry 3.
    EXPECT_EQ(delegate.toggled.size(), 3);
}

TEST_F(ParticipantHistoryLegend, HoverValuesKeepTheUsersChoices)
{
    click(legend.items().at(2)); // switched off by the user
    // The chart's records of the hovered date: another object for each rank.
    QList<QVHistoryStockItemModel> hovered;
    for (int i = 0; i < 4; ++i) {
        hovered.append(lines.at(i));
        hovered[i].setHoldingPercentShow(QStringLiteral("9.9%"));
        // Every copy claims to be on, so copy 2 can only end up off if the update writes the
        // user's choice into it.
        hovered[i].setSelect(true);
    }
    QList<QVHistoryStockItemModel*> hoveredRefs;
    for (QVHistoryStockItemModel& h : hovered)
        hoveredRefs.append(&h);
    legend.updatePercentsWithModels(hoveredRefs);
    EXPECT_EQ(legend.infoModels(), hoveredRefs);
    EXPECT_EQ(legend.items().at(0)->valueText(), u"9.9%");
    EXPECT_FALSE(hovered.at(2).isSelect()) << "the user's choice carried over";
    EXPECT_FALSE(legend.items().at(2)->valueShown());
    EXPECT_EQ(legend.items().at(2)->markerFill(), QColor::fromString(QStringLiteral("#FF8A93A1")));

    const QList<QVHistoryStockItemModel*> before = legend.infoModels();
    legend.updatePercentsWithModels({});
    // Rank 7 matches none of the ranks 0 to 3 in the legend.
    QVHistoryStockItemModel stranger = legendLine(7, QStringLiteral("x"), QStringLiteral("1%"), Qt::red);
    legend.updatePercentsWithModels({&stranger});
    EXPECT_EQ(legend.infoModels(), before) << "empty or unmatched updates leave the records";
}

TEST_F(ParticipantHistoryLegend, ThumbnailEntriesAreAsWideAsTheirNames)
{
    QVStockIndicatorView thumb;
    thumb.setThumbStyle(true);
    thumb.setItemMargin(2);
    thumb.resize(510, 24);
    thumb.setInfoModels(refs());
    const QList<QVStockIndicatorViewItem*>& items = thumb.items();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items.at(0)->geometry().left(), 0) << "no left inset";
    // A name 60.6 wide gives an entry of int(92.6) = 92, and with the gap of 2 the next entry
    // starts at int(94.6) = 94.
    EXPECT_EQ(items.at(0)->geometry().width(), int(items.at(0)->nameTextWidth() + 32));
    EXPECT_EQ(items.at(1)->geometry().left(), int(items.at(0)->nameTextWidth() + 32 + 2));
    EXPECT_FALSE(items.at(0)->valueShown());
    EXPECT_EQ(items.at(0)->nameColor(), controltest::skin("kTheme_t_secondary"));
    EXPECT_DOUBLE_EQ(items.at(0)->fontPixelSize(), 11);
}

TEST_F(ParticipantHistoryLegend, MarkersAndTextsDrawInBothSkins)
{
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skinId);
        controltest::useSkin(skinId);
        lines[1].setSelect(false);
        legend.reloadData();
        const QImage shot = qvtest::saveShot(legend, QStringLiteral("ccass_history_legend_%1.png").arg(skinId));
        const QRect first = legend.items().at(0)->geometry();
        // The entry is 20 high and the marker only 2, so a band of 4 rows starting 8 below the top
        // covers the middle where the marker lies.
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(first.left(), first.top() + 8, 12, 4), lines.at(0).showColor()))
            << "the line marker";
        const QRect off = legend.items().at(1)->geometry();
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(off.left(), off.top() + 8, 12, 4),
                                     QColor::fromString(QStringLiteral("#FF8A93A1"))))
            << "the off marker";
        // Skipping the first 16 pixels leaves the marker out, so the colour has to come from the
        // text.
        EXPECT_TRUE(qvtest::hasColor(shot, first.adjusted(16, 0, 0, 0), controltest::skin("kTheme_t_main"), 40))
            << "the name";
    }
}

TEST_F(ParticipantHistoryLegend, TheNamePopsTheRecordsTipAndAClickOnItStillSwitchesTheLine)
{
    lines[0].setHoverString(QStringLiteral("前5名占比之和"));
    legend.setInfoModels(refs());
    legend.show();
    QVStockIndicatorViewItem* entry = legend.items().at(0);
    QVTipLabel* name = entry->codeAndNameLabel();
    ASSERT_TRUE(name);
    EXPECT_EQ(name->tipText(), u"前5名占比之和");
    // nameRect has fractional edges; the label takes the whole pixels that enclose it.
    EXPECT_EQ(name->geometry(), entry->nameRect().toAlignedRect()) << "over the name";
    EXPECT_GT(name->width(), 0);
    EXPECT_TRUE(legend.items().at(1)->codeAndNameLabel()->tipText().isEmpty()) << "no tip without a hoverString";
    // A record without one keeps the tip the entry had.
    QVHistoryStockItemModel plain = lines[0];
    plain.setHoverString(QString());
    // The copy has rank 0 and replaces the record behind entry 0, so the click at the end switches
    // plain and not lines[0].
    legend.updatePercentsWithModels({&plain});
    EXPECT_EQ(name->tipText(), u"前5名占比之和");

    // The pointer on the name pops the tip; leaving closes it.
    QEnterEvent enter(QPointF(2, 2), name->mapTo(name->window(), QPointF(2, 2)), name->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(name, &enter);
    EXPECT_EQ(name->mouseState(), 1u);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(name, &leave);
    EXPECT_EQ(name->mouseState(), 0u);

    // A press on the name reaches the entry: the line switches off.
    click(name);
    // The press was sent to the label, not to the entry. Exactly one list shows that it was passed
    // on and handled once.
    ASSERT_EQ(delegate.lists.size(), 1);
    EXPECT_FALSE(plain.isSelect());
}
