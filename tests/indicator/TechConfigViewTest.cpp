// The indicator parameter page: committing on every keystroke, limits at the end of editing,
// the cleaning of bad input, the colour wells and the reload after a restore.
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "indicator/settings/QVTechConfigUnitView.h"
#include "indicator/settings/QVTechConfigView.h"
#include "ui/controls/QVScroller.h"
#include "ui/pickers/QVColorWell.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test opens a page, types into its fields, and checks three things: what the store holds,
// which types were announced (m_posted) and which were handed to the sync block (m_synced).
// Nothing here resets the shared store between tests, so a test that needs a known starting value
// has to read it or write it first.
class TechConfigPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        // One entry is appended per notification, so m_posted shows duplicates and order as well
        // as which types changed.
        QVNotificationCenter::defaultCenter().addObserver(
            &m_observer, QVTechConfigView::kChangeTechPerferNotification,
            [this](const QVNotification& n) { m_posted.append(QVTechConfigView::changedTechType(n)); });
    }
    // The sync block is set before the page is shown, and it captures this fixture, so a page must
    // not outlive its test. The page has to be shown because Qt delivers a hide event only to a
    // visible widget, and one test depends on hide().
    std::unique_ptr<QVTechConfigView> page(qint64 type)
    {
        auto p = QVTechConfigView::techConfigView(type);
        p->setSyncPrefToNetWorkBlock([this](qint64 t) { m_synced.append(t); });
        p->resize(430, 300);
        p->show();
        return p;
    }
    // Rows count from 0. The row must exist, because unitViewForIdx gives null past the last row
    // and the result is used unchecked.
    static QLineEdit* field(QVTechConfigView& p, int row) { return p.unitViewForIdx(row)->txtPeriod(); }
    // Reads the store and not the widgets, so it shows only what was committed. Without a model
    // the result is an invalid QVariant, which toLongLong() turns into 0.
    static QVariant stored(qint64 type, const char* field)
    {
        auto model = QVTechPreferenceStore::shareStore().getTechPerferenceInfoByModelKey(QVTechConfigView::techIdxKey(type));
        return model ? model->valueForKey(QString::fromLatin1(field)) : QVariant();
    }
    // Typing into an emptied field, key by key, as the user does.
    static void type(QLineEdit* f, const QString& keys)
    {
        // Emptying the field must not commit anything itself: the lists expected below begin with
        // the value of the first key.
        f->clear();
        f->setFocus();
        QTest::keyClicks(f, keys);
    }
    // Return ends the edit, and that is the step that raises a value below the row's minimum.
    static void endEditing(QLineEdit* f) { QTest::keyClick(f, Qt::Key_Return); }

    QObject m_observer;
    QList<qint64> m_posted;
    QList<qint64> m_synced;
};

} // namespace

TEST_F(TechConfigPage, EveryKeystrokeCommitsAndAnnounces)
{
    auto p = page(1000);
    QList<qlonglong> seen;
    // Added beside the observer from SetUp, not in its place, as m_posted still receives both
    // changes. Reading the store inside the callback proves that the value is stored before it is
    // announced: key 1 gives 1, key 2 gives 12.
    QVNotificationCenter::defaultCenter().addObserver(&m_observer, QVTechConfigView::kChangeTechPerferNotification,
                                                      [&](const QVNotification&) { seen.append(stored(1000, "movingAvgPeriod1").toLongLong()); });
    type(field(*p, 0), QStringLiteral("12"));
    EXPECT_EQ(seen, (QList<qlonglong>{1, 12})) << "MA's minimum is 0: the first digit is stored at once";
    EXPECT_EQ(m_posted, (QList<qint64>{1000, 1000}));
    EXPECT_EQ(m_synced, (QList<qint64>{1000, 1000}));
    EXPECT_EQ(p->lblEditing(), field(*p, 0));
    endEditing(field(*p, 0));
    EXPECT_EQ(p->lblEditing(), nullptr);
    EXPECT_EQ(field(*p, 0)->text(), u"12");
}

TEST_F(TechConfigPage, TypedValuesAreLimitedToTheRowsBounds)
{
    struct Case {
        qint64 type;
        int row;
        const char* field;
        QString keys;
        // An empty list means that typing alone commits nothing.
        QList<qlonglong> whileTyping; // the stored value after each committing keystroke
        qlonglong ended;
    };
    // The maximum applies at every key, the minimum only at the end. For 2000 the keys store 2, 20
    // and 200, and the last one is cut to 1000. For 40 with a minimum of 51, neither 4 nor 40 is
    // stored, and ending the edit raises the field to 51. A minimum applied while typing would
    // make larger numbers impossible to enter digit by digit.
    const Case cases[] = {
        {2, 0, "countPeriod", QStringLiteral("1"), {}, 2},                     // KDJ: at the minimum nothing yet
        {1000, 0, "movingAvgPeriod1", QStringLiteral("2000"), {2, 20, 200, 1000}, 1000}, // never above the maximum
        {3, 3, "upperValue", QStringLiteral("40"), {}, 51},                    // RSI upper limit 51 to 100
        {3, 4, "lowerValue", QStringLiteral("60"), {6, 49}, 49},               // RSI lower limit 1 to 49
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 row %2 %3").arg(c.type).arg(c.row).arg(c.keys).toStdString());
        auto p = page(c.type);
        QList<qlonglong> seen;
        // A fresh observer for each case, declared after the list its callback fills so that it is
        // destroyed first.
        QObject watcher;
        QVNotificationCenter::defaultCenter().addObserver(&watcher, QVTechConfigView::kChangeTechPerferNotification,
                                                          [&](const QVNotification&) { seen.append(stored(c.type, c.field).toLongLong()); });
        type(field(*p, c.row), c.keys);
        // Compared before the edit ends, since ending it may store a further value.
        EXPECT_EQ(seen, c.whileTyping);
        endEditing(field(*p, c.row));
        EXPECT_EQ(field(*p, c.row)->text(), QString::number(c.ended));
        EXPECT_EQ(stored(c.type, c.field).toLongLong(), c.ended);
    }
}

TEST_F(TechConfigPage, APastedRunOfDigitsTooLongFor64BitsIsTheMaximum)
{
    auto p = page(1000);
    // setText() sends no key events, so the change handler is called by hand, once for the whole
    // text. The run is longer than the 19 digits of the largest signed 64-bit number; QString's
    // own conversion would fail and return 0, which would land at the wrong end of the range.
    field(*p, 1)->setText(QStringLiteral("99999999999999999999999"));
    p->controlTextDidChange(field(*p, 1));
    EXPECT_EQ(stored(1000, "movingAvgPeriod2").toLongLong(), 1000);
    p->controlTextDidEndEditing(field(*p, 1));
    EXPECT_EQ(field(*p, 1)->text(), u"1000");
}

TEST_F(TechConfigPage, BadInputEmptiesTheFieldAndEndsAsTheMinimum)
{
    auto p = page(2);
    const qlonglong before = stored(2, "countPeriod").toLongLong();
    // In the last case the 1 is below the minimum of 2 and is not stored, then the a empties the
    // whole field instead of leaving the 1 behind.
    for (const QString& keys : {QStringLiteral("a"), QStringLiteral("-"), QStringLiteral("."), QStringLiteral("1a")}) {
        SCOPED_TRACE(keys.toStdString());
        type(field(*p, 0), keys);
        EXPECT_EQ(field(*p, 0)->text(), u"") << "cleaned at once";
    }
    EXPECT_EQ(stored(2, "countPeriod").toLongLong(), before) << "nothing raw reaches the model";
    // A pasted text is one change of the field: cleaned the same way.
    field(*p, 0)->setText(QStringLiteral(" 12"));
    p->controlTextDidChange(field(*p, 0));
    EXPECT_EQ(field(*p, 0)->text(), u"");
    // The field is empty at this point, so the 2 comes from the minimum and not from any typed
    // digit.
    endEditing(field(*p, 0));
    EXPECT_EQ(field(*p, 0)->text(), u"2");
    EXPECT_EQ(stored(2, "countPeriod").toLongLong(), 2);
}

TEST_F(TechConfigPage, HidingThePageCommitsTheFieldBeingTyped)
{
    auto p = page(2);
    // A 1 is below this row's minimum, so typing leaves it uncommitted. The 2 found in the store
    // afterwards can only come from hiding the page, which has to end the edit as Return does.
    type(field(*p, 1), QStringLiteral("1"));
    ASSERT_TRUE(p->lblEditing());
    p->hide();
    EXPECT_EQ(p->lblEditing(), nullptr);
    EXPECT_EQ(stored(2, "movingAvgPeriod1").toLongLong(), 2);
}

TEST_F(TechConfigPage, AColourWellChangesOnlyItsOwnRowAndPage)
{
    auto ma = page(1000);
    auto ema = page(1001);
    const QColor maBefore = stored(1000, "ma2Color").value<QColor>();
    QVColorWell* maWell = ma->unitViewForIdx(1)->btnColor();
    QVColorWell* emaWell = ema->unitViewForIdx(1)->btnColor();
    // Both popovers are opened before a colour is picked, so a pick that reached every open well
    // would also change the MA row.
    maWell->showPopover();
    emaWell->showPopover();
    emaWell->setColorAndClose(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(stored(1001, "ema2Color").value<QColor>(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(stored(1000, "ma2Color").value<QColor>(), maBefore);
    EXPECT_EQ(stored(1001, "ema1Color").value<QColor>(), ema->saveModel()->valueForKey(QStringLiteral("ema1Color")).value<QColor>());
    EXPECT_EQ(m_posted, QList<qint64>{1001});
}

TEST_F(TechConfigPage, LineSwitchesAndBbiNameSwitchesAreCommitted)
{
    auto ma = page(1000);
    QCheckBox* line = ma->unitViewForIdx(2)->btnCheckTech();
    EXPECT_EQ(line->text(), u"MA3");
    // The starting state is read and not assumed, because the store may carry changes from earlier
    // tests.
    const bool was = stored(1000, "haveMA3").toBool();
    line->click();
    EXPECT_EQ(stored(1000, "haveMA3").toBool(), !was);

    auto bbi = page(1005);
    ASSERT_EQ(bbi->arrUnitView().size(), 7);
    for (int i = 0; i < 7; ++i) {
        QVTechConfigUnitView* row = bbi->unitViewForIdx(i);
        // isVisibleTo() asks whether the widget would show if the page did, so the answer doesn't
        // depend on the window's own state.
        EXPECT_TRUE(row->btnCheckTechName()->isVisibleTo(bbi.get()));
        EXPECT_FALSE(row->lblTechName()->isVisibleTo(bbi.get()));
        EXPECT_EQ(row->btnCheckTechName()->text(), QStringLiteral("MAVOL%1").arg(i + 1));
        EXPECT_EQ(row->btnCheckTech()->isVisibleTo(bbi.get()), i == 0) << "only the first row has the BBI line";
        EXPECT_EQ(row->btnColor()->isVisibleTo(bbi.get()), i == 0);
    }
    const bool ma4 = stored(1005, "haveMA4").toBool();
    // Row indexes start at 0 and the setting names at 1, so row 3 switches haveMA4.
    bbi->unitViewForIdx(3)->btnCheckTechName()->click();
    EXPECT_EQ(stored(1005, "haveMA4").toBool(), !ma4);
}

TEST_F(TechConfigPage, ChipPageShowsPlaceholdersAndNothingToEdit)
{
    auto chips = page(9000);
    ASSERT_EQ(chips->arrUnitView().size(), 1);
    QVTechConfigUnitView* row = chips->unitViewForIdx(0);
    EXPECT_FALSE(row->txtPeriod()->isVisibleTo(chips.get()));
    EXPECT_FALSE(row->btnCheckTech()->isVisibleTo(chips.get()));
    EXPECT_FALSE(row->btnColor()->isVisibleTo(chips.get()));
    int placeholders = 0;
    // findChildren() searches all levels and returns hidden labels too.
    for (QLabel* l : row->findChildren<QLabel*>())
        if (l->text() == u"暂无数据")
            ++placeholders;
    EXPECT_EQ(placeholders, 2) << "the value and colour columns";
    EXPECT_EQ(row->lblTechName()->text(), u"") << "the row has no name";
    EXPECT_EQ(chips->unitViewForIdx(1), nullptr);
}

// A row's name column shows its name key's wording, and nothing when the key is empty; the
// turnover and valuation rows carry "暂无数据" as their name key.
TEST_F(TechConfigPage, NameColumnsShowTheirKeyOrNothing)
{
    const struct {
        qint64 type;
        int row;
        const char16_t* name;
    } cases[] = {
        {1002, 0, u"计算周期"}, {1002, 2, u""}, {7, 0, u"N"},      {7, 3, u""},
        {19, 1, u""},          {1004, 0, u""}, {0, 3, u""},      {15, 0, u"暂无数据"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 row %2").arg(c.type).arg(c.row).toStdString());
        auto p = page(c.type);
        ASSERT_TRUE(p->unitViewForIdx(c.row));
        EXPECT_EQ(p->unitViewForIdx(c.row)->lblTechName()->text(), QString::fromUtf16(c.name));
    }
}

// A stored model without one line's colour: that row's well keeps what it showed, the fault is
// logged once, and the rows after it are filled from the model as usual.
TEST_F(TechConfigPage, AStoredModelMissingAColourSkipsOnlyThatRowsWell)
{
    auto& store = QVTechPreferenceStore::shareStore();
    // The page is first built from a complete copy of the defaults, so the third row's well has a
    // valid colour to keep.
    store.setTechInfoDictObject(store.configDefaultTechInfo().value(QStringLiteral("MA"))->copy(), QStringLiteral("MA"));
    auto p = page(1000);
    const QColor shown = p->unitViewForIdx(2)->btnColor()->color();
    ASSERT_TRUE(shown.isValid());
    auto broken = store.configDefaultTechInfo().value(QStringLiteral("MA"))->copy();
    broken->setValueForKey(QVariant(), QStringLiteral("ma3Color"));
    // Values for rows 3 and 6, both after the faulty row 2. They reach the widgets only if the
    // reload carries on past the missing colour.
    broken->setValueForKey(qlonglong(77), QStringLiteral("movingAvgPeriod4"));
    broken->setValueForKey(QColor(0x10, 0x20, 0x30), QStringLiteral("ma7Color"));
    store.setTechInfoDictObject(broken, QStringLiteral("MA"));

    // Qt's message handler is a plain function pointer, so the lambda can't capture and the
    // counter has to be static. It is zeroed by hand because a static keeps its count if the test
    // runs again in the same process.
    static int logged = 0;
    logged = 0;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& msg) {
        if (msg.contains(QStringLiteral("指标confi数据异常..")))
            ++logged;
    });
    p->resetTechIndexConfig();
    qInstallMessageHandler(previous);
    // Puts the defaults back for later tests. The page isn't reloaded after this, so the checks
    // below still see what the broken model produced.
    store.setTechInfoDictObject(store.configDefaultTechInfo().value(QStringLiteral("MA"))->copy(), QStringLiteral("MA"));

    EXPECT_EQ(logged, 1);
    EXPECT_EQ(p->unitViewForIdx(2)->btnColor()->color(), shown);
    EXPECT_EQ(field(*p, 3)->text(), u"77");
    EXPECT_EQ(p->unitViewForIdx(6)->btnColor()->color(), QColor(0x10, 0x20, 0x30));
}

TEST_F(TechConfigPage, RowsHangTenPointsBelowTheTitlesAndPitch32)
{
    auto p = page(1000);
    ASSERT_EQ(p->arrUnitView().size(), 7);
    // QRect::bottom() is the last row inside the rectangle, hence the 1 before the gap of 10.
    EXPECT_EQ(p->unitViewForIdx(0)->y(), p->lblParTitle()->geometry().bottom() + 1 + 10);
    // With a row height of 22, a pitch of 32 leaves 10 between rows.
    EXPECT_EQ(p->unitViewForIdx(1)->y() - p->unitViewForIdx(0)->y(), 32);
    EXPECT_EQ(p->unitViewForIdx(0)->height(), 22);
    // The rows scroll under the kit's scrollers, with no track drawn.
    auto* area = p->findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        auto* scroller = qobject_cast<QVScroller*>(bar);
        ASSERT_TRUE(scroller);
        EXPECT_EQ(scroller->effectiveSlotColor().alpha(), 0);
    }
}

TEST_F(TechConfigPage, EditsAfterARestoreNeverTouchTheBuiltInDefaults)
{
    auto& store = QVTechPreferenceStore::shareStore();
    auto p = page(1000);
    type(field(*p, 0), QStringLiteral("33"));
    endEditing(field(*p, 0));
    // What the settings window's restore does, then the page reloads.
    store.setTechInfoDictObject(store.configDefaultTechInfo().value(QStringLiteral("MA"))->copy(), QStringLiteral("MA"));
    // The restore replaced the model object in the store, so the page has to reload before the
    // next edit.
    p->resetTechIndexConfig();
    const qlonglong builtIn = store.configDefaultTechInfo().value(QStringLiteral("MA"))->valueForKey(QStringLiteral("movingAvgPeriod1")).toLongLong();
    EXPECT_EQ(field(*p, 0)->text(), QString::number(builtIn));
    type(field(*p, 0), QStringLiteral("44"));
    endEditing(field(*p, 0));
    EXPECT_EQ(stored(1000, "movingAvgPeriod1").toLongLong(), 44);
    // This holds because the restore stored a copy. With the built-in model itself in the store,
    // typing 44 would have changed the default as well.
    EXPECT_EQ(store.configDefaultTechInfo().value(QStringLiteral("MA"))->valueForKey(QStringLiteral("movingAvgPeriod1")).toLongLong(), builtIn);
}
