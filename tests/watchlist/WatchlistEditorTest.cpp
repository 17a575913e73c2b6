// The invalid-stock window and the stock remark editor: rows and title, what confirm sends, the
// remark limits and counters (an emoji at the cut), Save and Delete enabled by the stored remark,
// the Cancel and Delete questions, the price line, and a remark saved through the back end.
#include "data/member/QVStockRemarkCache.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityServices.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/watchlist/WatchlistUiSupport.h"
#include "ui/controls/QVPlaceHolderTextView.h"
#include "watchlist/ui/QVOptDeleteStockCell.h"
#include "watchlist/ui/QVOptDeleteStockWc.h"
#include "watchlist/ui/QVStockRemarkWC.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace watchlistui;

namespace {

QVStockItem invalid(const char* code, const char* name)
{
    QVStockItem s = item(code, "10000", name);
    s.setIsValid(QStringLiteral("0"));
    return s;
}

// A remark cache whose server cannot be reached (changes show at once and are undone later).
struct OfflineRemarks {
    QVStockRemarkCache cache;
    OfflineRemarks()
    {
        cache.setHostForTesting(QStringLiteral("https://127.0.0.1:9"));
        QVStockRemarkWC::hooks().remarkCache = [this] { return &cache; };
    }
    ~OfflineRemarks() { QVStockRemarkWC::hooks().remarkCache = nullptr; }
};

QVStockModel tencent()
{
    QVStockModel m;
    m.initWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    return m;
}

} // namespace

TEST(WatchlistInvalidStocks, RowsTitleAndConfirm)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    const auto all = m.allGroup();
    QVOptDeleteStockWc& w = *host(m).deleteInvalidStockWc();
    m.uiComponets().showDeleteInvalidWc();
    w.setTitleCount(3);
    w.setGroup(all);
    w.setInvalidArr({invalid("00700.HK", "Tencent"), invalid("09988.HK", ""), invalid("00005.HK", "HSBC")});
    w.reload();
    EXPECT_EQ(w.windowTitle(), "删除失效的股票(3)");
    ASSERT_EQ(w.cells().size(), 3);
    for (QVOptDeleteStockCell* cell : w.cells())
        EXPECT_TRUE(cell->checkBtn()->isChecked());
    EXPECT_EQ(QVOptDeleteStockCell::titleFor(*w.invalidArr()[0]), "00700 未知股票");
    EXPECT_EQ(QVOptDeleteStockCell::titleFor(item("00005.HK", "10000", "HSBC")), "00005 HSBC");
    EXPECT_EQ(QVOptDeleteStockCell::titleFor(item("00005.HK", "10000", "")), "00005 --");

    // Nothing ticked: nothing sent, the window stays.
    SentRequests sent;
    for (QVOptDeleteStockCell* cell : w.cells())
        cell->checkBtn()->click();
    EXPECT_FALSE(w.invalidArr()[0]->selected) << "a tick writes the row at once";
    w.okBtn()->click();
    EXPECT_TRUE(sent.types().isEmpty());
    EXPECT_TRUE(w.isVisible());
    // Two of three ticked: one request for the whole watchlist, and the window closes.
    w.cells()[0]->checkBtn()->click();
    w.cells()[2]->checkBtn()->click();
    w.okBtn()->click();
    EXPECT_EQ(sent.types(), QList<int>({QVOptionalStocksManager::kDeleteStocks}));
    EXPECT_FALSE(w.isVisible());
}

TEST(WatchlistRemarkEditor, LimitsCountersAndButtons)
{
    sessionWithGroups();
    OfflineRemarks remarks;
    QVStockRemarkWC editor;
    editor.remarkForStock(tencent());
    editor.showCentered();
    EXPECT_EQ(editor.lblCodeName()->text(), "00700 腾讯控股");
    EXPECT_FALSE(editor.btnSave()->isEnabled());
    EXPECT_FALSE(editor.btnDelete()->isEnabled());
    EXPECT_TRUE(editor.btnCleanRemark()->isHidden());
    EXPECT_TRUE(editor.lblRemarkLimit()->isHidden());

    struct Case {
        QString typed;
        QString kept;
        const char* counter;
    };
    const QString twenty = QString(20, QChar(0x4E2D));
    const QString emojiAtCut = QString(19, QChar(0x4E2D)) + QStringLiteral("a") + QString::fromUtf8("\xF0\x9F\x98\x80");
    const Case cases[] = {
        {twenty, twenty, "20/20"},
        {twenty + QChar(0x6587), twenty, "20/20"},
        {QString(40, u'a'), QString(40, u'a'), "20/20"},
        {QString(41, u'a'), QString(40, u'a'), "20/20"},
        {QString(60, u'b'), QString(60, u'b').left(40), "20/20"},
        {QStringLiteral("abc"), QStringLiteral("abc"), "2/20"},
        // 39 units and a 4-unit emoji: the whole emoji goes, never half of it.
        {emojiAtCut, emojiAtCut.left(20), "20/20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        editor.txtRemarkName()->setText(c.typed);
        EXPECT_EQ(editor.txtRemarkName()->text(), c.kept);
        EXPECT_FALSE(editor.txtRemarkName()->text().back().isHighSurrogate());
        EXPECT_EQ(editor.lblRemarkLimit()->text(), c.counter);
        EXPECT_FALSE(editor.btnCleanRemark()->isHidden());
        EXPECT_TRUE(editor.btnSave()->isEnabled());
    }
    EXPECT_EQ(QVStockRemarkWC::limitString(QString::fromUtf8("ab\xF0\x9F\x98\x80"), 5), "ab");

    // The note: 2000 units at most, its counter hidden while empty.
    editor.txtNoteContent()->setPlainText(QString(1001, QChar(0x4E2D)));
    EXPECT_EQ(editor.txtNoteContent()->toPlainText().size(), 1000);
    EXPECT_EQ(editor.lblNoteLimit()->text(), "1000/1000");
    editor.txtNoteContent()->setPlainText(QString(2001, u'x'));
    EXPECT_EQ(editor.txtNoteContent()->toPlainText().size(), 2000);
    editor.txtNoteContent()->clear();
    EXPECT_TRUE(editor.lblNoteLimit()->isHidden());

    // Clearing the name brings back the unchanged state.
    editor.cleanRemarkAction();
    EXPECT_TRUE(editor.txtRemarkName()->text().isEmpty());
    EXPECT_FALSE(editor.btnSave()->isEnabled());
}

TEST(WatchlistRemarkEditor, SaveCancelAndDelete)
{
    sessionWithGroups();
    OfflineRemarks remarks;
    ScriptedAlerts alerts;
    QVStockRemarkWC editor;
    editor.remarkForStock(tencent());
    editor.showCentered();

    // Cancel without a change closes without asking.
    editor.btnCancel()->click();
    EXPECT_TRUE(alerts.asked.isEmpty());
    EXPECT_FALSE(editor.isVisible());

    // Save stores at once (the cache sends it on).
    editor.showCentered();
    editor.txtRemarkName()->setText(QStringLiteral("鹅厂"));
    editor.btnSave()->click();
    EXPECT_EQ(remarks.cache.stockRemarkName(QStringLiteral("00700.HK")), "鹅厂");
    EXPECT_FALSE(editor.isVisible());

    // Reopened: the stored remark is loaded; Delete is enabled and Save waits for a change.
    editor.remarkForStock(tencent());
    editor.showCentered();
    EXPECT_EQ(editor.txtRemarkName()->text(), "鹅厂");
    EXPECT_TRUE(editor.btnDelete()->isEnabled());
    EXPECT_FALSE(editor.btnSave()->isEnabled());

    // Cancel with a change asks, and "不保存" closes without saving.
    editor.txtRemarkName()->setText(QStringLiteral("企鹅"));
    alerts.answers = {qv::optionalalert::kSecondButton};
    editor.btnCancel()->click();
    ASSERT_EQ(alerts.asked.size(), 1);
    EXPECT_EQ(alerts.asked[0].informativeText, "是否保存本次操作");
    EXPECT_EQ(alerts.asked[0].buttons, QStringList({"保存", "不保存"}));
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(remarks.cache.stockRemarkName(QStringLiteral("00700.HK")), "鹅厂");

    // Delete answered "不删除" leaves everything; "删除" empties both fields and deletes.
    editor.remarkForStock(tencent());
    editor.showCentered();
    alerts.answers = {qv::optionalalert::kSecondButton};
    editor.btnDelete()->click();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.txtRemarkName()->text(), "鹅厂");
    editor.btnDelete()->click();
    EXPECT_EQ(alerts.asked.last().informativeText, "是否删除备注");
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(remarks.cache.stockRemarkName(QStringLiteral("00700.HK")).isNull());
}

TEST(WatchlistRemarkEditor, PriceLine)
{
    sessionWithGroups();
    OfflineRemarks remarks;
    qv::SecurityServices fixed;
    fixed.formatPrice = [](double p, qint64, qint64, const QString&, int* decimals) {
        *decimals = 3;
        return QString::number(p, 'f', 3);
    };
    qv::SecurityServices::install(fixed);
    QVStockRemarkWC editor;
    struct Case {
        const char* price;
        const char* change;
        const char* percent;
        const char* priceText;
        const char* zdText;
    };
    const Case cases[] = {
        {"350.2", "1.4", "0.40%", "350.200↑", "+1.400 +0.40%"},
        {"350.2", "-1.4", "-0.40%", "350.200↓", "-1.400 -0.40%"},
        {"350.2", "0", "0.12%", "350.200", "0.000 0.00%"},
        {"350.2", "0.0004", "0.01%", "350.200", "0.000 0.01%"},
        {"0", "1", "1%", "--", "--"},
        // The quote feed keeps the percent as a number: the line writes it as a percent.
        {"369.4", "1.2", "0.330", "369.400↑", "+1.200 +0.330%"},
        {"369.4", "-1.2", "-0.330", "369.400↓", "-1.200 -0.330%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        QVStockModel m = tencent();
        m.setLastPrice(QString::fromLatin1(c.price));
        m.setHighAndLow(QString::fromLatin1(c.change));
        m.setHighAndLowLimited(QString::fromLatin1(c.percent));
        editor.stockSubRecvBaseStockInfo(nullptr, &m);
        editor.remarkForStock(m);
        EXPECT_EQ(editor.lblPrice()->text(), QString::fromUtf8(c.priceText));
        EXPECT_EQ(editor.lblZd()->text(), QString::fromUtf8(c.zdText));
    }
    qv::SecurityServices::resetForTesting();
}

// Opened again for the same security, the editor keeps the price it was given, and asks for the
// quote once more only when it was given none (a remark mark's bare security): its pushes stopped
// when it closed. The hint of an empty description reads as a hint in both skins.
TEST(WatchlistRemarkEditor, ReopenedForTheSameSecurityWithoutAPriceAsksForItsQuoteAgain)
{
    sessionWithGroups();
    OfflineRemarks remarks;
    int asked = 0;
    QVStockRemarkWC::hooks().requestQuote = [&](const QVStockModel&) { ++asked; };
    QVStockRemarkWC editor;
    editor.remarkForStock(tencent());
    EXPECT_EQ(asked, 1);
    editor.showCentered();
    editor.close();
    editor.remarkForStock(tencent());
    EXPECT_EQ(asked, 2) << "no price was passed in";
    QVStockModel priced = tencent();
    priced.setLastPrice(QStringLiteral("369.4"));
    priced.setHighAndLow(QStringLiteral("1.2"));
    priced.setHighAndLowLimited(QStringLiteral("0.33%"));
    editor.remarkForStock(priced);
    EXPECT_EQ(asked, 2) << "the price passed in stands";
    EXPECT_NE(editor.lblPrice()->text(), u"--");
    QVStockRemarkWC::hooks().requestQuote = nullptr;

    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        const QColor text = editor.txtNoteContent()->palette().color(QPalette::Text);
        const QColor base = editor.txtNoteContent()->palette().color(QPalette::Base);
        const QColor hint = editor.txtNoteContent()->placeholderColor();
        // Between the ground and the text, and well away from the text.
        const auto luma = [](const QColor& c) { return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF(); };
        EXPECT_GT(std::abs(luma(hint) - luma(text)), 0.25) << hint.name().toStdString() << " on " << text.name().toStdString();
        EXPECT_GT(std::abs(luma(hint) - luma(base)), 0.08) << hint.name().toStdString() << " on " << base.name().toStdString();
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

class WatchlistRemarkBackend : public membertest::BackendFixture {};

TEST_F(WatchlistRemarkBackend, ASavedRemarkReachesTheServerAndTheLists)
{
    ASSERT_NO_FATAL_FAILURE(openSession(QStringLiteral("sid-remark-editor")));
    httptest::FakeSession session(QStringLiteral("sid-remark-editor"));
    QVStockRemarkCache cache;
    QVStockRemarkWC::hooks().remarkCache = [&cache] { return &cache; };
    QList<QVariant> changed;
    QObject watcher;
    QVNotificationCenter::defaultCenter().addObserver(&watcher, QVStockRemarkCache::KStockRemarkChangedNotification,
                                                      [&](const QVNotification& n) {
                                                          changed << n.userInfo.value(QStringLiteral("object"));
                                                      });
    QVStockRemarkWC editor;
    editor.remarkForStock(tencent());
    editor.showCentered();
    editor.txtRemarkName()->setText(QStringLiteral("鹅厂"));
    editor.txtNoteContent()->setPlainText(QStringLiteral("长期持有"));
    editor.btnSave()->click();
    EXPECT_TRUE(changed.contains(QVariant(QStringLiteral("00700.HK"))));
    ASSERT_TRUE(membertest::waitFor([&] {
        return backend.control(QStringLiteral("/member/remarks"), {{QStringLiteral("sid"), session.sid}})
                   .value(u"remarks")
                   .toObject()
                   .value(u"00700.HK")
                   .toObject()
                   .value(u"remark")
                   .toString()
            == u"鹅厂";
    }));
    // A list reading the cache shows the remark name; it survived the server's answer.
    membertest::settle(200);
    EXPECT_EQ(cache.stockRemarkName(QStringLiteral("00700.HK")), "鹅厂");
    EXPECT_EQ(cache.stockRemarkNote(QStringLiteral("00700.HK")), "长期持有");
    QVStockRemarkWC::hooks().remarkCache = nullptr;
}
