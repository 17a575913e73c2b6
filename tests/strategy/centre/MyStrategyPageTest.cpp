// The saved-plan page and its pieces: the save-plan bar's states, the row view's colours, the
// plan cell's summaries, the page's list rules (hidden plans kept in the sort, paging from 200,
// copies, deletions around the selection, drag targets, the selection debounce and the expired
// option plan), with the plan service's posts captured, and the previews: a warrant plan in the
// warrant table, an option plan in the option chain (expired, unreadable or without a known
// underlying: nothing asked), their counts, rows, trade items, double-clicks and edits.
// QMenu complete before the chain's header, which reads its menus through QPointer.
#include <QMenu>

#include <algorithm>
#include <utility>

#include "analysis/options/chain/QVUsOptionChainVc.h"
#include "analysis/warrant/QVWarrantStrategyTableVC.h"
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/clock/QVTimestamper.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/warrant_futures_quote.pb.h"
#include "strategy/centre/QVMyStrategyCell.h"
#include "strategy/centre/QVMyStrategyTableRowView.h"
#include "strategy/centre/QVMyStrategyVC.h"
#include "ui/strategy/QVStrategySaveView.h"
#include "strategy/picker/QVStockPickerListVC.h"
#include "tests/support/InterfaceLanguage.h"
#include "tests/support/PaintedTexts.h"
#include "tests/support/WidgetProbe.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVMobileImgView.h"
#include "ui/controls/QVNewIPOEmptyVc.h"
#include "ui/controls/QVDelayTimer.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/TextFiledCursorSet.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/controls/TipsWindow.h"
#include "ui/grid/QVTableGrid.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

struct SaveHost : QVStrategySaveViewDelegate {
    QStringList saves;
    QList<bool> resets;
    void saveBtnClickWithSaveView(QVStrategySaveView*, const QString& title) override { saves << title; }
    void resetBtnClickWithSaveView(QVStrategySaveView*, bool isReset) override { resets << isReset; }
};

QVStrataryMyPlanModel plan(const QString& id, qint64 kind, const QString& name, const QJsonObject& dict = {})
{
    QVStrataryMyPlanModel p;
    p.setPlanID(id);
    p.setPickType(kind);
    p.setName(name);
    p.setConditionDict(dict);
    return p;
}

struct Post {
    QString path;
    QJsonObject params;
};

} // namespace

// The enabled save button's title reads on the accent it is drawn on, in both skins (the dark
// skin's accent is pale: white on it was 1.73:1).
TEST(StrategySaveBar, TheSaveTitleReadsOnTheAccentInBothSkins)
{
    QVStrategySaveView bar;
    QVSkinThemeManager& sm = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        sm.switchThemeStyleByID(skin);
        QVStrategySaveView::styleSaveButton(bar.saveBtn(), true);
        EXPECT_GE(qv::contrastRatio(bar.saveBtn()->titleColor().color(), bar.saveBtn()->defaultBgColor().color()), 4.5);
    }
    sm.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

TEST(StrategySaveBar, StatesFollowSaveCancelResetAndEdit)
{
    QVStrategySaveView bar;
    bar.resize(300, 76);
    // Buttons and name in the application font at 12 points.
    for (const QFont& f : {bar.saveBtn()->lblTitle()->font(), bar.resetBtn()->lblTitle()->font(), bar.saveTextField()->font()}) {
        EXPECT_EQ(qv::fontPixels(f), 12);
        EXPECT_EQ(f.family(), QApplication::font().family());
    }
    // Without a delegate the save button does nothing at all.
    bar.savaBtnClick();
    EXPECT_FALSE(bar.isNaming());
    EXPECT_EQ(bar.resetBtn()->title(), u"重置");

    SaveHost host;
    bar.setDelegate(&host);
    bar.savaBtnClick();
    EXPECT_EQ(host.saves, QStringList{QString()});
    EXPECT_TRUE(bar.isNaming());
    EXPECT_EQ(bar.resetBtn()->title(), u"取消");
    EXPECT_FALSE(bar.saveBtn()->enable());
    // A blank counts as a name.
    bar.saveTextField()->setText(QStringLiteral(" "));
    EXPECT_TRUE(bar.saveBtn()->enable());
    bar.saveTextField()->clear();
    EXPECT_FALSE(bar.saveBtn()->enable());

    // Cancel while naming: cleared, hidden, "重置" again, reported as not a reset.
    bar.saveTextField()->setText(QStringLiteral("x"));
    bar.resetBtnClick();
    EXPECT_FALSE(bar.isNaming());
    EXPECT_TRUE(bar.saveTextField()->text().isEmpty());
    EXPECT_EQ(bar.resetBtn()->title(), u"重置");
    // "重置" on the collapsed bar is a reset.
    bar.resetBtnClick();
    EXPECT_EQ(host.resets, (QList<bool>{false, true}));

    // Editing an existing plan opens the bar on its name, ready to save.
    bar.editWithName(QStringLiteral("PE plan"));
    EXPECT_TRUE(bar.isNaming());
    EXPECT_EQ(bar.saveTextField()->text(), u"PE plan");
    EXPECT_EQ(bar.resetBtn()->title(), u"取消");
    EXPECT_TRUE(bar.saveBtn()->enable());
    bar.handleSaveSuccessAction();
    EXPECT_FALSE(bar.isNaming());
    EXPECT_TRUE(bar.saveBtn()->enable());

    // The enabled and disabled looks in both skins.
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager& sm = QVSkinThemeManager::shareSkinManager();
        sm.switchThemeStyleByID(skin);
        bar.savaBtnClick();
        const QImage naming = qvtest::saveShot(bar, QStringLiteral("save-bar-naming-skin%1.png").arg(skin));
        EXPECT_TRUE(qvtest::hasColor(naming, bar.saveBtn()->geometry(), sm.colorForName(QStringLiteral("kTheme_btnc_g"))));
        EXPECT_TRUE(qvtest::hasColor(naming, bar.saveTextFieldBgView()->geometry(), sm.colorForName(QStringLiteral("kTheme_trade_txt_bg"))));
        bar.handleSaveSuccessAction();
        const QImage closed = qvtest::renderWidget(bar);
        EXPECT_TRUE(qvtest::hasColor(closed, bar.saveBtn()->geometry(), sm.colorForName(QStringLiteral("kTheme_f_focus"))));
    }
}

TEST(StrategyPlanRow, PanelFollowsHoverAndSelection)
{
    QVSkinThemeManager& sm = QVSkinThemeManager::shareSkinManager();
    QVMyStrategyTableRowView row(QRect(0, 0, 270, 80));
    EXPECT_EQ(row.contentBgView()->geometry(), QRect(10, 5, 250, 70));
    // Until the list sets its default colour the panel shows the grid's alternate row colour.
    EXPECT_EQ(row.panelColor(), sm.colorForName(QStringLiteral("kTheme_grid_item_ex")));
    row.setDefBgColor(QColor(Qt::darkGray));
    row.setSelColor(QColor(Qt::blue));
    row.setHoverColor(QColor(Qt::green));
    row.mouseEntered();
    EXPECT_EQ(row.panelColor(), QColor(Qt::green));
    row.mouseExited();
    EXPECT_EQ(row.panelColor(), QColor(Qt::darkGray));
    row.setIsSelected(true);
    row.mouseEntered();
    EXPECT_EQ(row.panelColor(), QColor(Qt::blue));
    row.mouseExited();
    EXPECT_EQ(row.panelColor(), QColor(Qt::blue));
    const QImage shot = qvtest::saveShot(row, QStringLiteral("plan-row-selected.png"));
    EXPECT_TRUE(qvtest::colorAt(shot, QPoint(20, 40), QColor(Qt::blue)));
}

TEST(StrategyPlanCell, SummariesOfWarrantAndOptionPlans)
{
    auto issuer = [](const char* code, const char* name) {
        auto vo = std::make_shared<HqWarrantIssuerVO>();
        vo->set_code(code);
        vo->set_shortname(name);
        return std::shared_ptr<const HqWarrantIssuerVO>(vo);
    };
    QVClientConfig::shareClientConfig().setWarrantPublisherArr({issuer("GS", "GSX"), issuer("UB", "UBX")});
    struct Case {
        const char* what;
        QJsonObject dict;
        QString expected;
    } cases[] = {
        {"no underlying starts with the status; ALL issuers; missing listing date",
         QJsonObject{{"ZT", 1}, {"FXR", QJsonArray{"ALL"}}, {"DQR", 3}},
         QStringLiteral("状态:正常,发行人:全部,到期日:1周-1个月,上市日期:全部")},
        {"an issuer without a configured record is skipped; ranges with one bound; percent keys",
         QJsonObject{{"ZGNAME", "ABC"}, {"ZT", "2"}, {"FXR", QJsonArray{"GS", "ZZ"}}, {"SSRQ", 2},
                     {"CJL", QJsonArray{"", "20"}}},
         QStringLiteral("正股:ABC,状态:停牌,发行人:GSX,到期日:全部,上市日期:今天上市,成交量(万):<=20.00")},
        {"a percent range and an empty range",
         QJsonObject{{"ZT", 9}, {"FXR", QJsonArray{"GS", "UB"}}, {"JHZB", QJsonArray{"10", "50"}}, {"ZXJ", QJsonArray{"", ""}}},
         QStringLiteral("状态:,发行人:GSX、UBX,到期日:全部,上市日期:全部,街货占比%:>=10.00、<=50.00")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVMyStrategyCell::warrantSummary(c.dict), c.expected) << c.what;
    // The underlying reads in the language shown (the data centre's name), not in the one the
    // plan was saved in; the stored name stands in while the data centre has no record of it.
    {
        auto index = std::make_shared<QVStockModel>();
        index->setSecurityCode(QStringLiteral("HSI.HK"));
        index->setDataType(QStringLiteral("10001"));
        index->setName(QStringLiteral("HSI HANG SENG INDEX"));
        QVDataCenter::shareInstance().setStock(index, index->securityCode());
        const QJsonObject saved{{"ZG", "HSI.HK"}, {"ZGNAME", "恒生指数"}, {"ZT", 1}};
        EXPECT_TRUE(QVMyStrategyCell::warrantSummary(saved).startsWith(u"正股:HSI HANG SENG INDEX,状态:正常"))
            << QVMyStrategyCell::warrantSummary(saved).toStdString();
        const QJsonObject unknown{{"ZG", "NOSUCH.HK"}, {"ZGNAME", "恒生指数"}, {"ZT", 1}};
        EXPECT_TRUE(QVMyStrategyCell::warrantSummary(unknown).startsWith(u"正股:恒生指数,"));
    }
    EXPECT_EQ(QVMyStrategyCell::formatStringWithMin(QStringLiteral("3"), QString()), u">=3.00");
    EXPECT_EQ(QVMyStrategyCell::formatStringWithMin(QStringLiteral("1"), QStringLiteral("5.5")), u">=1.00、<=5.50");

    // Option plans: the expiry on a second line; no strike count leaves the trailing comma.
    EXPECT_EQ(QVMyStrategyCell::usOptionSummary(QJsonObject{{"usListType", 0}, {"callType", 1}, {"usOptionDQR", "2026/12/18"},
                                                            {"priceType", 2}, {"strikeCount", "10"}}),
              QStringLiteral("类型:看涨期权,\n到期日:2026/12/18,价内/外:价外,行权价:10行"));
    EXPECT_EQ(QVMyStrategyCell::usOptionSummary(QJsonObject{{"usListType", 1}, {"usOptionDQR", "2026/12/18"}}),
              QStringLiteral("类型:全部期权,价内/外:全部,"));

    // The cell: strip text and colour by kind; an unknown kind shows neither colour nor summary.
    QVMyStrategyCell cell;
    cell.resize(250, 70);
    cell.setPlanModel(plan(QStringLiteral("1"), 1, QStringLiteral("W"), cases[0].dict));
    EXPECT_EQ(cell.typeNameLabel()->text(), u"窝轮");
    EXPECT_EQ(cell.conditionLabel()->text(), cases[0].expected);
    EXPECT_TRUE(cell.editBtn()->isHidden());
    cell.mouseEntered();
    EXPECT_FALSE(cell.editBtn()->isHidden());
    // A summary longer than the card holds ends in an ellipsis where the card cuts it; the tip
    // shows the whole of it.
    {
        QJsonObject many = cases[0].dict;
        for (const char* key : {"ZXJ", "JHZB", "CJL", "CJE", "GGBL", "YXGG", "XSJ", "YSBF", "HGBL", "YJ"})
            many.insert(QString::fromLatin1(key), QJsonArray{QStringLiteral("10"), QStringLiteral("50")});
        cell.setPlanModel(plan(QStringLiteral("4"), 1, QStringLiteral("W"), many));
        const QVLabel* label = cell.conditionLabel();
        const QString whole = QVMyStrategyCell::warrantSummary(many);
        EXPECT_EQ(label->text(), whole);
        const QStringList lines = QVLabel::wrappedLines(label->text(), label->font(), label->contentsRect().size(),
                                                        label->wrapAnywhere(), label->lineBreakMode());
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << lines.join(u'|').toStdString();
        // The tip holds the whole summary, a condition to a line (on one line it ran past the screen).
        const QStringList tipLines = label->toolTip().split(u'\n');
        EXPECT_EQ(tipLines.join(QString()), whole);
        EXPECT_EQ(tipLines.size(), whole.count(u',') + 1);
    }
    // An option plan's card ends on its last item, not on the separator its summary leaves.
    cell.setPlanModel(plan(QStringLiteral("5"), 8, QStringLiteral("opt"),
                           QJsonObject{{"usListType", 0}, {"callType", 2}, {"usOptionDQR", "2026/12/18"}, {"priceType", 1}}));
    EXPECT_EQ(cell.conditionLabel()->text(), u"类型:看跌期权,\n到期日:2026/12/18,价内/外:价内");
    EXPECT_EQ(cell.conditionLabel()->toolTip(), u"类型:看跌期权,\n到期日:2026/12/18,\n价内/外:价内");
    cell.setPlanModel(plan(QStringLiteral("2"), 5, QStringLiteral("odd"), cases[0].dict));
    EXPECT_TRUE(cell.editBtn()->isHidden());
    EXPECT_TRUE(cell.typeNameLabel()->text().isEmpty());
    EXPECT_TRUE(cell.conditionLabel()->text().isEmpty());
    EXPECT_TRUE(cell.conditionLabel()->toolTip().isEmpty());
    EXPECT_TRUE(QVMyStrategyCell::stripColorName(5).isEmpty());
    // A name from the store is shown as typed, never as markup.
    cell.setPlanModel(plan(QStringLiteral("3"), 2, QStringLiteral("<b>bold</b>")));
    EXPECT_EQ(cell.nameLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(cell.nameLabel()->text(), u"<b>bold</b>");
    // The delete action hands back the plan and its row.
    QString deleted;
    qint64 deletedRow = -1;
    cell.setCurrentRow(4);
    cell.setDeleteBlock([&](const QVStrataryMyPlanModel& p, qint64 r) { deleted = p.planID(), deletedRow = r; });
    cell.deleteBtnClick();
    EXPECT_EQ(deleted, u"3");
    EXPECT_EQ(deletedRow, 4);
}

TEST(StrategyPlanCell, ASummaryWithoutBlanksWrapsInsteadOfBeingCut)
{
    // A summary of texts without blanks between words (an underlying named in letters, other
    // languages) fills the first line and goes on on the second, as a Chinese one does.
    QVMyStrategyCell cell;
    cell.resize(250, 70);
    cell.setPlanModel(plan(QStringLiteral("1"), 1, QStringLiteral("W"),
                           QJsonObject{{"ZGNAME", QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ")}}));
    const QImage shot = qvtest::saveShot(cell, QStringLiteral("plan-cell-long-summary.png"));
    const QRect label = cell.conditionLabel()->geometry();
    const int line = QFontMetrics(cell.conditionLabel()->font()).lineSpacing();
    const QRect firstLineRight(label.center().x(), label.top(), label.width() / 2 - 2, line);
    int inked = 0; // the label draws on a transparent picture: its ink is what is opaque
    for (int y = firstLineRight.top(); y <= firstLineRight.bottom(); ++y)
        for (int x = firstLineRight.left(); x <= firstLineRight.right(); ++x)
            inked += qAlpha(shot.pixel(x, y)) > 128;
    EXPECT_GT(inked, 40) << "the first line is filled to its end";
    // The kind strip breaks its title wherever it must, too.
    EXPECT_TRUE(cell.typeNameLabel()->wordWrap());
    EXPECT_TRUE(cell.typeNameLabel()->wrapAnywhere());
}

TEST(StrategyPlanCell, TheKindStripReadsItsTitleWholeInEveryLanguageAndSkin)
{
    // The strip is 22 wide: ideographs stand one under the other, a title in letters lies along
    // the strip on as few lines as it needs, each of its words whole.
    struct Case {
        int language;
        bool sideways;
    };
    for (const Case lang : {Case{QVLocalizer::English, true}, Case{QVLocalizer::SimplifiedChinese, false},
                            Case{QVLocalizer::TraditionalChinese, false}}) {
        qvtest::InterfaceLanguage language(lang.language);
        for (const bool dark : {false, true}) {
            QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(dark ? QVSkinThemeManager::kDarkSkinID
                                                                            : QVSkinThemeManager::kWhiteSkinID);
            for (const qint64 kind : {1, 2, 3, 6, 8}) {
                QVMyStrategyCell cell;
                cell.resize(250, 70);
                cell.setPlanModel(plan(QStringLiteral("1"), kind, QStringLiteral("P")));
                const QVLabel* strip = cell.typeNameLabel();
                const QString title = QVMyStrategyCell::configVerticalString(kind);
                const std::string what = title.toStdString() + (dark ? " dark" : " white");
                ASSERT_FALSE(title.isEmpty()) << kind;
                EXPECT_EQ(strip->text(), title) << what;
                EXPECT_EQ(strip->sideways(), lang.sideways) << what;
                if (!lang.sideways)
                    continue;
                // The ink of the title: what differs from the strip's ground.
                const QImage shot = qvtest::saveShot(cell, QStringLiteral("plan-cell-strip-%1-%2.png").arg(kind).arg(dark));
                const QColor ground = cell.typeBgView()->backgroundColor();
                QRect ink;
                for (int y = 0; y < cell.height(); ++y)
                    for (int x = 0; x < 22; ++x) {
                        const QColor c = shot.pixelColor(x, y);
                        if (qAbs(c.red() - ground.red()) + qAbs(c.green() - ground.green()) + qAbs(c.blue() - ground.blue()) > 120)
                            ink |= QRect(x, y, 1, 1);
                    }
                const QFontMetrics metrics(strip->font());
                int longestWord = 0;
                for (const QString& word : title.split(u' '))
                    longestWord = qMax(longestWord, metrics.horizontalAdvance(word));
                const int wholeLine = metrics.horizontalAdvance(title);
                const int lines = wholeLine <= cell.height() ? 1 : 2;
                // Along the strip the ink is as long as the longest word (or the whole title on
                // one line); across it, no thicker than its lines.
                EXPECT_GE(ink.height(), (lines == 1 ? wholeLine : longestWord) * 8 / 10) << what;
                EXPECT_LE(ink.width(), lines * metrics.height()) << what;
                EXPECT_TRUE(QRect(0, 0, 22, cell.height()).contains(ink)) << what;
            }
        }
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

TEST(StrategyPlanCell, NoLineOfASummaryStartsWithAComma)
{
    // A warrant plan's summary broken at any character: at every card width, in both languages,
    // no line begins with the comma or colon closing the item before it, and nothing is lost.
    // The one percent range of the plan reads with a single mark in either wording.
    QJsonObject dict{{"ZGNAME", QStringLiteral("TENCENT")}, {"ZT", 1}, {"DQR", 3}, {"SSRQ", 2}};
    for (const char* key : {"ZXJ", "JHZB", "CJL", "GGBL", "YSBF"})
        dict.insert(QString::fromLatin1(key), QJsonArray{QStringLiteral("1"), QStringLiteral("25")});
    for (const int language : {int(QVLocalizer::English), int(QVLocalizer::SimplifiedChinese)}) {
        qvtest::InterfaceLanguage lang(language);
        QVMyStrategyCell cell;
        cell.setAttribute(Qt::WA_DontShowOnScreen);
        cell.show(); // laid out at every size it is given
        cell.setPlanModel(plan(QStringLiteral("1"), 1, QStringLiteral("W"), dict));
        const QString whole = cell.conditionLabel()->text();
        // The percent range reads with one mark whatever the wording of its label.
        EXPECT_FALSE(whole.contains(QStringLiteral("%%"))) << whole.toStdString();
        EXPECT_EQ(whole.count(QStringLiteral("%:")), 1) << whole.toStdString();
        for (int width = 160; width <= 420; ++width) {
            cell.resize(width, 300); // tall enough for the whole summary: every break is seen
            const QVLabel* label = cell.conditionLabel();
            const QStringList lines = QVLabel::wrappedLines(label->text(), label->font(), label->contentsRect().size(),
                                                            label->wrapAnywhere(), label->lineBreakMode());
            ASSERT_FALSE(lines.isEmpty());
            for (const QString& line : lines) {
                EXPECT_FALSE(line.startsWith(u',') || line.startsWith(u':'))
                    << width << " " << lines.join(u'|').toStdString();
                QString inked = line; // a blank at a line's end hangs past it
                while (inked.endsWith(u' '))
                    inked.chop(1);
                EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(inked), label->contentsRect().width() + 0.5) << width << " " << line.toStdString();
            }
            EXPECT_EQ(lines.join(QString()), whole) << width;
        }
    }
}

TEST(StrategyPlanCell, ASummaryLongerThanItsTwoLinesIsCutAfterItsLastWholeItem)
{
    // The card's two lines end in an ellipsis after the last item they hold whole
    // ("...<=20.00,…"), never inside an item ("...,成交…" names no condition), at every card
    // width, in both languages; what is shown is the summary's start.
    QJsonObject dict{{"ZGNAME", QStringLiteral("TENCENT")}, {"ZT", 1}, {"DQR", 3}, {"SSRQ", 2}};
    for (const char* key : {"ZXJ", "JHZB", "CJL", "CJE", "GGBL", "YXGG", "XSJ", "YSBF", "HGBL", "YJ"})
        dict.insert(QString::fromLatin1(key), QJsonArray{QStringLiteral("5"), QStringLiteral("20")});
    for (const int language : {int(QVLocalizer::English), int(QVLocalizer::SimplifiedChinese)}) {
        qvtest::InterfaceLanguage lang(language);
        QVMyStrategyCell cell;
        cell.setAttribute(Qt::WA_DontShowOnScreen);
        cell.show();
        cell.setPlanModel(plan(QStringLiteral("1"), 1, QStringLiteral("W"), dict));
        const QVLabel* label = cell.conditionLabel();
        const QString whole = label->text();
        for (int width = 200; width <= 420; width += 5) {
            cell.resize(width, 70); // the list's row height
            QList<qvtest::PaintedText> painted = qvtest::paintedTextsIn(qvtest::paintedTexts(cell), label->geometry());
            // In reading order: by line (a Latin word in another face has another ascent), then across.
            const int step = QFontMetrics(label->font()).lineSpacing();
            const auto line = [&](const qvtest::PaintedText& t) { return int(t.rect.center().y() - label->y()) / step; };
            std::sort(painted.begin(), painted.end(), [&](const qvtest::PaintedText& a, const qvtest::PaintedText& b) {
                return std::pair(line(a), a.rect.left()) < std::pair(line(b), b.rect.left());
            });
            QString shown;
            for (const qvtest::PaintedText& t : painted)
                shown += t.text;
            SCOPED_TRACE(std::to_string(width) + " " + shown.toStdString());
            ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << "the summary is longer than two lines";
            const QString kept = shown.chopped(1);
            EXPECT_TRUE(kept.endsWith(u',')) << "cut after a whole item";
            EXPECT_TRUE(whole.startsWith(kept));
            EXPECT_EQ(label->toolTip().remove(u'\n'), QString(whole).remove(u'\n'));
        }
    }
}

// ---------------------------------------------------------------- the page

namespace {

class MyStrategyPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000142"); });
        UserModel::currentUser().marketPermission().ASharePermission = false;
        UserModel::currentUser().marketPermission().displayUSMarket = true;
        clock = std::make_unique<qv::ManualClock>();
        page = std::make_unique<QVMyStrategyVC>();
        page->reqHandler()->setHttpPoster([this](const QString& path, const QJsonObject& params,
                                                 std::function<void(const QJsonValue&)>, std::function<void(const QString&)>) {
            posts.append({path, params});
        });
        page->resize(900, 500);
        page->show();
    }
    void TearDown() override { UserModel::currentUser().marketPermission().ASharePermission = false; }
    QList<QVStrataryMyPlanModel> plans(int n, int from = 0, qint64 kind = 2)
    {
        QList<QVStrataryMyPlanModel> out;
        for (int i = from; i < from + n; ++i)
            out << plan(QString::number(i + 1), kind, QStringLiteral("P%1").arg(i + 1));
        return out;
    }
    void answer(const QList<QVStrataryMyPlanModel>& list) { page->strategyReqDidRecvMyStrategyData(nullptr, list); }
    QStringList shownIds() const
    {
        QStringList out;
        for (const auto& p : page->leftDataArrM())
            out << p.planID();
        return out;
    }
    std::unique_ptr<qv::ManualClock> clock;
    std::unique_ptr<QVMyStrategyVC> page;
    QList<Post> posts;
};

} // namespace

TEST_F(MyStrategyPage, HiddenPlansAreKeptInTheSortAndDragTargetsMoveRows)
{
    // The page was asked for its first page before the poster was installed: ask again.
    page->strategyReqDidRecvMyStrategyData(nullptr, std::nullopt);
    QList<QVStrataryMyPlanModel> list = plans(5);
    list.insert(2, plan(QStringLiteral("A1"), 6, QStringLiteral("A-share")));
    answer(list);
    EXPECT_EQ(shownIds(), (QStringList{"1", "2", "3", "4", "5"}));
    ASSERT_EQ(page->filteredDataMrr().size(), 1);
    EXPECT_EQ(page->selectedRow(), 0);

    struct Case {
        qint64 from, to;
        bool accepted;
        QStringList order;
    } cases[] = {
        {0, 3, true, {"2", "3", "1", "4", "5"}}, // row 0 onto row 3 lands at row 2
        {3, 0, true, {"4", "2", "3", "1", "5"}}, // row 3 onto row 0 lands at row 0
        {0, -1, false, {"4", "2", "3", "1", "5"}},
        {0, 6, false, {"4", "2", "3", "1", "5"}},
        {4, 5, true, {"4", "2", "3", "1", "5"}}, // onto the end: stays last
    };
    for (const Case& c : cases) {
        posts.clear();
        EXPECT_EQ(page->acceptDrop(c.from, c.to), c.accepted) << c.from << "->" << c.to;
        EXPECT_EQ(shownIds(), c.order) << c.from << "->" << c.to;
        if (!c.accepted) {
            EXPECT_TRUE(posts.isEmpty());
            continue;
        }
        ASSERT_EQ(posts.size(), 1);
        EXPECT_EQ(posts[0].path, QVStrategyReqHandler::kSortPath);
        const QJsonArray sort = posts[0].params.value(u"planSort").toArray();
        ASSERT_EQ(sort.size(), 6);
        // The A-share plan the user cannot see goes after the shown ones.
        EXPECT_EQ(sort.last().toObject().value(u"id").toVariant().toString(), u"A1");
    }
}

TEST_F(MyStrategyPage, PagesOf200CopiesAndDeletionsAroundTheSelection)
{
    posts.clear();
    page->requestMyStrategyListData(); // still outstanding from the set-up: dropped
    EXPECT_TRUE(posts.isEmpty());
    answer(plans(200));
    EXPECT_EQ(page->dataOffset(), 200);
    // Scrolled to the top nothing more is asked; near the end the next page from 200.
    page->listScrollDidEnd();
    EXPECT_TRUE(posts.isEmpty());
    page->listView()->verticalScrollBar()->setValue(page->listView()->verticalScrollBar()->maximum());
    page->listScrollDidEnd();
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].params.value(u"startIndex").toInt(), 200);
    EXPECT_EQ(posts[0].params.value(u"pageSize").toInt(), 200);
    answer(plans(3, 200));
    EXPECT_EQ(page->leftDataArrM().size(), 203);

    // A copy asks for the name with "副本" once.
    posts.clear();
    page->copyPlan(plan(QStringLiteral("9"), 2, QStringLiteral("Mine")));
    page->copyPlan(plan(QStringLiteral("9"), 2, QStringLiteral("Mine副本")));
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(posts[0].path, QVStrategyReqHandler::kCopyPath);
    EXPECT_EQ(posts[0].params.value(u"name").toString(), u"Mine副本");
    EXPECT_EQ(posts[1].params.value(u"name").toString(), u"Mine副本");
    // A successful copy reloads from the start and selects the first row again.
    posts.clear();
    page->strategyReqDidCopyMyStrategyData(nullptr, true);
    EXPECT_EQ(page->selectedRow(), -1);
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].params.value(u"startIndex").toInt(), 0);
    answer(plans(3));
    EXPECT_EQ(page->leftDataArrM().size(), 3);
    EXPECT_EQ(page->selectedRow(), 0);

    // Deleting an unselected row keeps the selected plan selected at its new row.
    page->tableViewSelectionDidChange(2);
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    page->deletePlan(page->leftDataArrM()[0], 0);
    page->strategyReqDidDeleteMyStrategyData(nullptr, true);
    EXPECT_EQ(shownIds(), (QStringList{"2", "3"}));
    EXPECT_EQ(page->selectedRow(), 1);
    // Deleting the selected last row moves the selection up.
    page->deletePlan(page->leftDataArrM()[1], 1);
    page->strategyReqDidDeleteMyStrategyData(nullptr, true);
    EXPECT_EQ(shownIds(), QStringList{"2"});
    EXPECT_EQ(page->selectedRow(), 0);
    // A failed delete changes nothing; deleting the only plan empties the preview and the count.
    page->deletePlan(page->leftDataArrM()[0], 0);
    page->strategyReqDidDeleteMyStrategyData(nullptr, false);
    EXPECT_EQ(shownIds(), QStringList{"2"});
    page->strategyReqDidDeleteMyStrategyData(nullptr, true);
    EXPECT_TRUE(shownIds().isEmpty());
    EXPECT_TRUE(page->countLabel()->text().isEmpty());
    EXPECT_TRUE(!page->stockPickerVC() || page->stockPickerVC()->isHidden());
}

TEST(MyStrategyPageLayout, PlansAnsweredBeforeThePageIsShownSpanTheWholeList)
{
    // A page restored by the main window gets its plans before it is first laid out: its rows
    // must span the list once it is shown, not the scroll area's default width.
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000142"); });
    QVMyStrategyVC page;
    page.reqHandler()->setHttpPoster([](const QString&, const QJsonObject&, std::function<void(const QJsonValue&)>,
                                        std::function<void(const QString&)>) {});
    page.strategyReqDidRecvMyStrategyData(nullptr, std::nullopt);
    page.strategyReqDidRecvMyStrategyData(nullptr, QList<QVStrataryMyPlanModel>{plan(QStringLiteral("1"), 1, QStringLiteral("W")),
                                                                                plan(QStringLiteral("2"), 2, QStringLiteral("H"))});
    page.resize(900, 500);
    page.show();
    QApplication::processEvents();
    const QWidget* content = page.listView()->widget();
    const int listWidth = page.listView()->viewport()->width();
    ASSERT_GE(listWidth, 200);
    EXPECT_EQ(content->width(), listWidth);
    for (qint64 row = 0; row < 2; ++row) {
        const QVMyStrategyCell* cell = page.cellAt(row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->width(), listWidth - 20) << row;
        EXPECT_LE(cell->mapTo(content, QPoint(cell->width(), 0)).x(), content->width()) << row;
    }
    // Folding and unfolding the list keeps the rows in step with it.
    page.foldBtnClick();
    page.foldBtnClick();
    QApplication::processEvents();
    EXPECT_EQ(page.cellAt(1)->width(), page.listView()->viewport()->width() - 20);
}

TEST_F(MyStrategyPage, TwoClicksWithinTheDebouncePreviewOnlyTheSecond)
{
    QList<QVStrataryMyPlanModel> list = plans(2);
    list << plan(QStringLiteral("W"), 1, QStringLiteral("warrants"), QJsonObject{{"ZT", 1}});
    answer(list);
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    ASSERT_EQ(page->myStrategyPlanType(), 2);
    page->tableViewSelectionDidChange(2);
    clock->advance(50);
    page->tableViewSelectionDidChange(1);
    clock->advance(60);
    EXPECT_EQ(page->myStrategyPlanType(), 2) << "the warrant plan was never previewed";
    clock->advance(40);
    page->tableViewSelectionDidChange(2);
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    EXPECT_EQ(page->myStrategyPlanType(), 1);
    // The warrant plan runs in the warrant table with its own conditions; the grid is put away.
    ASSERT_TRUE(page->warrantVC());
    EXPECT_EQ(page->currentPreview(), page->warrantVC());
    EXPECT_TRUE(page->warrantVC()->isVisible());
    EXPECT_TRUE(page->stockPickerVC()->isHidden());
    ASSERT_EQ(page->warrantVC()->model().conditions().size(), 1);
    EXPECT_EQ(page->warrantVC()->model().conditions()[0].key(), "securityStatus");
    EXPECT_TRUE(page->rowViewAt(2)->isSelected());
    EXPECT_FALSE(page->rowViewAt(1)->isSelected());
}

TEST_F(MyStrategyPage, AnOptionPlanThatExpiredYesterdayIsFlagged)
{
    // The server clock: Saturday 12 December 2026 in New York.
    QVTimestamper::shareTimestamper().setClockFields(2026, 12, 12, 23, 0, 0);
    qint64 y = 0, m = 0, d = 0, h = 0;
    QVTimestamper::shareTimestamper().usYear(&y, &m, &d, &h);
    const QDate today{int(y), int(m), int(d)};
    ASSERT_TRUE(today.isValid());
    auto& switches = qv::entitlementServices().configSwitch;
    const auto keep = switches;
    switches = [](const QString&) { return 1; }; // US options on for everyone
    const auto option = [&](const char* id, const QDate& expiry) {
        return plan(QString::fromLatin1(id), 8, QStringLiteral("opt"),
                    QJsonObject{{"usListType", 0}, {"ZG", "AAPL"}, {"usOptionDQR", expiry.toString(QStringLiteral("yyyy/MM/dd"))}});
    };
    answer({option("O1", today), option("O2", today.addDays(-1))});
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    EXPECT_EQ(page->myStrategyPlanType(), 8);
    EXPECT_FALSE(page->expiredAlert()) << "expiring today is still valid";
    EXPECT_TRUE(page->refreshBtn()->isHidden());
    page->tableViewSelectionDidChange(1);
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    ASSERT_TRUE(page->expiredAlert());
    EXPECT_EQ(page->expiredAlert()->informativeText(), u"该策略已过期!");
    page->expiredAlert()->close();
    switches = keep;
}

// ---------------------------------------------------------------- the previews

namespace {

struct Centre : QVMyStrategyVCDelegate {
    QList<QPair<QString, int>> chosen, traded;
    void tableViewSelectStockWithStock(const QVStockItem& stock, int type) override { chosen.append({stock.securityCode(), type}); }
    void listVcDidClickRightItem(const QVStockItem& item, int type) override { traded.append({item.securityCode(), type}); }
};

// US options switched on for the user while a case runs.
struct UsOptionsOn {
    decltype(qv::entitlementServices().configSwitch) kept = qv::entitlementServices().configSwitch;
    UsOptionsOn()
    {
        qv::entitlementServices().configSwitch = [](const QString&) { return 1; };
    }
    ~UsOptionsOn() { qv::entitlementServices().configSwitch = kept; }
};

std::shared_ptr<QVStockModel> security(const char* code, const char* dataType, const char* name)
{
    auto s = std::make_shared<QVStockModel>();
    s->setSecurityCode(QString::fromLatin1(code));
    s->setDataType(QString::fromLatin1(dataType));
    s->setName(QString::fromUtf8(name));
    QVDataCenter::shareInstance().setStock(s, s->securityCode());
    return s;
}

QString plainText(const QVLabel* label)
{
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText();
}

} // namespace

TEST_F(MyStrategyPage, AWarrantPlanScreensItsConditionsForItsUnderlyingAndCountsDerivatives)
{
    security("00700.HK", "10000", "腾讯控股");
    Centre centre;
    page->setDelegate(&centre);
    answer({plan(QStringLiteral("W"), 1, QStringLiteral("tencent"),
                 QJsonObject{{"ZG", "00700.HK"}, {"WT", QJsonArray{"1", "3"}}, {"FXR", QJsonArray{"ALL"}}}),
            plan(QStringLiteral("P"), 2, QStringLiteral("P"))});
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    ASSERT_EQ(page->myStrategyPlanType(), 1);
    QVWarrantStrategyTableVC* table = page->warrantVC();
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->model().isWarrantStrategyView()) << "the saved-plan mode screens its own conditions";
    EXPECT_EQ(page->currentPreview(), table);
    ASSERT_TRUE(table->model().item());
    EXPECT_EQ(table->model().item()->securityCode(), u"00700.HK");
    // The types as one condition; "all issuers" is no condition at all.
    ASSERT_EQ(table->model().conditions().size(), 1);
    EXPECT_EQ(table->model().conditions()[0].key(), "warrantTypeList");
    EXPECT_EQ(table->model().conditions()[0].value_size(), 2);
    EXPECT_FALSE(page->refreshBtn()->isHidden());
    EXPECT_FALSE(page->countLabel()->isHidden());

    // The table's count and its row: derivatives counted in the focus colour, the row as type 0.
    table->model().screenResultBlock(37);
    EXPECT_EQ(plainText(page->countLabel()), u"共有37只衍生品满足筛选条件");
    const QString focus = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_focus")).name();
    EXPECT_TRUE(page->countLabel()->text().contains(QStringLiteral("color:%1\">37<").arg(focus))) << page->countLabel()->text().toStdString();
    auto warrant = security("12345.HK", "20000", "W1");
    table->model().tableGridSelectBlock(warrant);
    table->model().tableGridSelectBlock(nullptr);
    // The market list's own selection report of the warrant table is not a picker row.
    page->selectChangedWithVc(&table->model(), warrant);
    page->sendData({{QStringLiteral("item"), QVariant::fromValue(std::make_shared<QVStockItem>(QVStockItem::itemWithItem(*warrant)))}});
    EXPECT_EQ(centre.chosen, (QList<QPair<QString, int>>{{"12345.HK", 0}}));

    // The picker plan next: the table is put away and the grid's rows are type 1.
    page->tableViewSelectionDidChange(1);
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    EXPECT_TRUE(table->isHidden());
    ASSERT_TRUE(page->stockPickerVC());
    EXPECT_EQ(page->currentPreview(), page->stockPickerVC());
    page->sendData({{QStringLiteral("item"), QVariant::fromValue(std::make_shared<QVStockItem>(QVStockItem::itemWithItem(*warrant)))}});
    EXPECT_EQ(centre.chosen.last(), (QPair<QString, int>{"12345.HK", 1}));
    page->setDelegate(nullptr);
}

TEST_F(MyStrategyPage, OptionPlansConfigureTheChainExceptWhenExpiredOrUnreadable)
{
    UsOptionsOn options;
    security("AAPL", "20000", "Apple");
    // The server clock: Saturday 12 December 2026 in New York.
    QVTimestamper::shareTimestamper().setClockFields(2026, 12, 13, 11, 0, 0);
    qint64 y = 0, m = 0, d = 0, h = 0;
    QVTimestamper::shareTimestamper().usYear(&y, &m, &d, &h);
    const QDate today{int(y), int(m), int(d)};
    ASSERT_EQ(today, QDate(2026, 12, 12));

    const auto option = [](const char* id, const char* code, const QString& expiry) {
        return plan(QString::fromLatin1(id), 8, QString::fromLatin1(id),
                    QJsonObject{{"stockSetting", QJsonObject{{"ZG", code}, {"usListType", "1"}, {"callType", "5"},
                                                             {"priceType", "1"}, {"usOptionDQR", expiry},
                                                             {"strikeCount", "8"}}}});
    };
    // A first option plan makes the chain; its requests are recorded from here on.
    answer({option("first", "AAPL", QStringLiteral("2026/12/18")), plans(1).first()});
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    QVUsOptionChainVc* chain = page->usOptionChainVc();
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->source(), 1u);
    EXPECT_EQ(page->currentPreview(), chain);
    EXPECT_TRUE(page->emptyVc()->isHidden());
    QStringList asked;
    QVUsOptionChainModel::Requests requests;
    requests.optionList = [&](const QVStockItem& u, const ExpireDateVO*) { asked << u.securityCode(); };
    requests.optionDetail = [&](const QString&) { asked << QStringLiteral("detail"); };
    requests.baseStockInfo = [](const QString&, const QString&) {};
    chain->model().setRequests(requests);

    struct Case {
        const char* what;
        const char* code;
        QString expiry;
        bool configured, forbidden, alert;
        QStringList asked;
    } cases[] = {
        {"expiring today, in the chain's own dashed form", "AAPL", today.toString(u"yyyy-MM-dd"), true, false, false, {"AAPL"}},
        {"expired yesterday: nothing asked", "AAPL", today.addDays(-1).toString(u"yyyy/MM/dd"), true, true, true, {}},
        {"an underlying the master does not hold", "NOPE", today.addDays(7).toString(u"yyyy/MM/dd"), true, true, false, {}},
        {"an unreadable expiry", "AAPL", QStringLiteral("soon"), false, true, false, {}},
        {"valid again after all that", "AAPL", today.addDays(30).toString(u"yyyy/MM/dd"), true, false, false, {"AAPL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        if (page->expiredAlert())
            page->expiredAlert()->close();
        QTRY_VERIFY(!page->expiredAlert());
        // The list reloaded from the start with the case's plan first: it is previewed.
        page->setSelectRow(-1);
        page->requestMyStrategyListData();
        answer({option("case", c.code, c.expiry), plans(1).first()});
        clock->advance(QVMyStrategyVC::kSelectDebounceMs);
        ASSERT_EQ(page->myStrategyPlanType(), 8);
        EXPECT_FALSE(chain->isHidden());
        EXPECT_TRUE(page->refreshBtn()->isHidden());
        EXPECT_TRUE(page->countLabel()->isHidden());
        EXPECT_TRUE(page->emptyVc()->imageView()->isHidden());
        EXPECT_EQ(chain->model().forbidRequest(), c.forbidden);
        EXPECT_EQ(bool(page->expiredAlert()), c.alert);
        if (c.alert) {
            EXPECT_EQ(page->expiredAlert()->windowTitle(), u"提示");
            EXPECT_EQ(page->expiredAlert()->informativeText(), u"该策略已过期!");
        }
        if (c.configured && !c.forbidden) {
            ASSERT_TRUE(chain->model().selectItem());
            EXPECT_EQ(chain->model().selectItem()->securityCode(), QString::fromLatin1(c.code));
            EXPECT_EQ(chain->listType(), 1u);
            EXPECT_EQ(chain->callOrPutType(), 2u) << "any other call type is both";
            EXPECT_EQ(chain->priceType(), 1u);
            EXPECT_EQ(chain->model().saveExpireDate(), c.expiry);
            EXPECT_EQ(chain->model().saveStrikeCount(), u"8");
        } else {
            // Nothing of an earlier plan's chain stays on screen.
            EXPECT_TRUE(chain->model().expireDateArr().isEmpty());
            EXPECT_TRUE(!chain->model().selectItem() || chain->model().selectItem()->securityCode() != u"AAPL"
                        || c.alert);
        }
        // The tick: a chain that may not ask asks for nothing.
        page->refreshMyStrategy();
        EXPECT_EQ(asked.isEmpty(), c.forbidden) << asked.join(u',').toStdString();
        if (!c.forbidden)
            EXPECT_EQ(asked.value(0), QString::fromLatin1(c.code));
    }
    if (page->expiredAlert())
        page->expiredAlert()->close();

    // Deleting every plan puts the chain away and empties the count.
    page->setSelectRow(-1);
    page->requestMyStrategyListData();
    answer({option("a", "AAPL", today.toString(u"yyyy/MM/dd")), option("b", "AAPL", today.toString(u"yyyy/MM/dd"))});
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    page->deletePlan(page->leftDataArrM()[0], 0);
    page->strategyReqDidDeleteMyStrategyData(nullptr, true);
    EXPECT_FALSE(chain->isHidden()) << "the other option plan is previewed";
    page->updateRequstDataCountLabelWithCount(3);
    ASSERT_FALSE(page->countLabel()->text().isEmpty());
    page->deletePlan(page->leftDataArrM()[0], 0);
    page->strategyReqDidDeleteMyStrategyData(nullptr, true);
    EXPECT_TRUE(page->leftDataArrM().isEmpty());
    EXPECT_TRUE(chain->isHidden());
    EXPECT_TRUE(page->countLabel()->text().isEmpty());
}

TEST_F(MyStrategyPage, TheChainsCountContractsAndDoubleClicksReachTheCentre)
{
    UsOptionsOn options;
    security("AAPL", "20000", "Apple");
    QVTimestamper::shareTimestamper().setClockFields(2026, 12, 13, 11, 0, 0);
    Centre centre;
    page->setDelegate(&centre);
    answer({plan(QStringLiteral("O"), 8, QStringLiteral("O"), QJsonObject{{"ZG", "AAPL"}, {"usOptionDQR", "2026/12/18"}})});
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    QVUsOptionChainVc* chain = page->usOptionChainVc();
    ASSERT_TRUE(chain);

    // The count: the whole text in the title colour, the number in the focus colour.
    page->updateRequstDataCountLabelWithCount(12);
    EXPECT_EQ(plainText(page->countLabel()), u"共有 12 只期权满足筛选条件");
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    EXPECT_TRUE(page->countLabel()->text().startsWith(
        QStringLiteral("<span style=\"color:%1\">").arg(skin.colorForName(QStringLiteral("kTheme_t_main")).name())));
    EXPECT_TRUE(page->countLabel()->text().contains(
        QStringLiteral("color:%1\">12<").arg(skin.colorForName(QStringLiteral("kTheme_t_focus")).name())));

    // A chosen contract is type 2; a leg without its contract is nothing; the trade item is type 3,
    // for the contract or, before one is chosen, the underlying.
    auto leg = std::make_shared<QVOptionsModel>();
    leg->stockModel = security("AAPL261218C200000", "800", "AAPL C200");
    page->listVcDidClickRightItem(QStringLiteral("交易"));
    page->optionTableVcSelectChangeWithOptionStock(leg);
    page->optionTableVcSelectChangeWithOptionStock(std::make_shared<QVOptionsModel>());
    page->optionTableVcSelectChangeWithOptionStock(nullptr);
    chain->model().setSelectOption(leg);
    page->listVcDidClickRightItem(QStringLiteral("交易"));
    EXPECT_EQ(centre.chosen, (QList<QPair<QString, int>>{{"AAPL261218C200000", 2}}));
    EXPECT_EQ(centre.traded, (QList<QPair<QString, int>>{{"AAPL", 3}, {"AAPL261218C200000", 3}}));

    // A double-click opens the contract in the stock module.
    auto& hooks = CommonToolsUI::hooks();
    const auto kept = hooks.switchToModule;
    QList<QPair<int, QString>> opened;
    hooks.switchToModule = [&](int module, const QVariant& stock) { opened.append({module, stock.value<QVStockItem>().securityCode()}); };
    chain->doubleClickRowBlock(leg->stockModel);
    chain->doubleClickRowBlock(nullptr);
    hooks.switchToModule = kept;
    EXPECT_EQ(opened, (QList<QPair<int, QString>>{{1, "AAPL261218C200000"}}));

    // Editing an option plan goes to the centre; any other plan through the centre's block.
    QList<qint64> edited;
    struct Editor : Centre {
        QList<qint64>* out = nullptr;
        void myStrategyVcEditeBtnClickEventWithStrategyType(qint64 type, const QVStrataryMyPlanModel&) override { out->append(type); }
    } editor;
    editor.out = &edited;
    page->setDelegate(&editor);
    QStringList reopened;
    page->setClickCellBtnBlock([&](const QVStrataryMyPlanModel& p) { reopened << p.planID(); });
    page->editPlan(plan(QStringLiteral("O"), 8, QStringLiteral("O")));
    page->editPlan(plan(QStringLiteral("W"), 1, QStringLiteral("W")));
    page->editPlan(plan(QStringLiteral("H"), 2, QStringLiteral("H")));
    EXPECT_EQ(edited, QList<qint64>{8});
    EXPECT_EQ(reopened, (QStringList{"W", "H"}));
    page->setDelegate(nullptr);
}

TEST_F(MyStrategyPage, TheTradeItemsOfTheWarrantTableAndThePickerGridReachTheCentreThenTheTradeWindow)
{
    auto tencent = security("00700.HK", "10000", "腾讯控股");
    Centre centre;
    page->setDelegate(&centre);
    answer({plan(QStringLiteral("W"), 1, QStringLiteral("W"), QJsonObject{{"ZG", "00700.HK"}}), plan(QStringLiteral("P"), 2, QStringLiteral("P"))});
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    page->tableViewSelectionDidChange(1);
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    ASSERT_TRUE(page->warrantVC() && page->stockPickerVC());

    auto& hooks = CommonToolsUI::hooks();
    const auto kept = hooks.switchToModule;
    QList<QPair<int, QString>> opened;
    hooks.switchToModule = [&](int module, const QVariant& stock) { opened.append({module, stock.value<QVStockItem>().securityCode()}); };
    for (QVBaseMarketListVC* list : {static_cast<QVBaseMarketListVC*>(page->warrantVC()), static_cast<QVBaseMarketListVC*>(page->stockPickerVC())}) {
        ASSERT_TRUE(list->tradeStockBlock());
        list->tradeStockBlock()(tencent);
    }
    hooks.switchToModule = kept;
    EXPECT_EQ(centre.traded, (QList<QPair<QString, int>>{{"00700.HK", 3}, {"00700.HK", 3}}));
    EXPECT_EQ(opened, (QList<QPair<int, QString>>{{6, "00700.HK"}, {6, "00700.HK"}}));
    page->setDelegate(nullptr);
}

TEST_F(MyStrategyPage, TheListFoldTipIsNeverCut)
{
    // The fold button's tip is asked at 52 by 18; the tip font needs more for its text.
    const QFontMetricsF metrics(TipsWindow::tipFont());
    for (int click = 0; click < 2; ++click) {
        const TipsWindow* tip = page->foldBtn()->tipWindow();
        ASSERT_TRUE(tip);
        const QString text = click == 0 ? QStringLiteral("收起左侧") : QStringLiteral("展开左侧");
        EXPECT_EQ(tip->tipText(), text);
        EXPECT_GE(tip->width() - 6, metrics.horizontalAdvance(text)) << click;
        EXPECT_GE(tip->height(), 18);
        page->foldBtnClick();
    }
}

TEST_F(MyStrategyPage, TheRefreshButtonTakesItsTitlesWidth)
{
    // An English title is longer than the Chinese one: the button grows instead of eliding it.
    page->refreshBtn()->setTitle(QStringLiteral("Refresh"));
    page->resize(901, 500);
    QApplication::processEvents();
    const QVLabel* title = page->refreshBtn()->lblTitle();
    EXPECT_GE(title->width(), QFontMetrics(title->font()).horizontalAdvance(QStringLiteral("Refresh")));
    // The count label ends before the button (both in the bar above the preview).
    EXPECT_LT(page->countLabel()->geometry().right(), page->refreshBtn()->x());
    EXPECT_LE(page->refreshBtn()->geometry().right(), page->refreshBtn()->parentWidget()->width());
}

TEST_F(MyStrategyPage, TheArrowKeysMoveTheSelectionThroughTheList)
{
    answer(plans(3));
    ASSERT_EQ(page->selectedRow(), 0);
    QWidget* list = page->listView()->widget();
    QTest::mouseClick(page->cellAt(1), Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_EQ(page->selectedRow(), 1);
    const struct {
        Qt::Key key;
        qint64 row;
    } steps[] = {{Qt::Key_Down, 2}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}, {Qt::Key_Up, 0}, {Qt::Key_Up, 0}};
    for (const auto& s : steps) {
        QTest::keyClick(list, s.key);
        EXPECT_EQ(page->selectedRow(), s.row);
    }
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    EXPECT_TRUE(page->rowViewAt(0)->isSelected());
    EXPECT_FALSE(page->rowViewAt(2)->isSelected());
}

// A rebuild of the main window (a skin switch) makes the page anew: the new page selects the
// plan the old one had selected once its list comes, highlighted and previewed; a page made
// without a rebuild starts at the first plan, and a plan gone meanwhile leaves the first.
TEST_F(MyStrategyPage, ARebuildSelectsThePlanSelectedBefore)
{
    answer(plans(4));
    page->tableViewSelectionDidChange(2);
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    ASSERT_EQ(page->selectedRow(), 2);
    const auto remake = [&](bool rebuild) {
        if (rebuild)
            QVMyStrategyVC::keepSelectionAcrossRebuild(true);
        page.reset();
        page = std::make_unique<QVMyStrategyVC>();
        page->reqHandler()->setHttpPoster([](const QString&, const QJsonObject&, std::function<void(const QJsonValue&)>,
                                             std::function<void(const QString&)>) {});
        if (rebuild)
            QVMyStrategyVC::keepSelectionAcrossRebuild(false);
        page->resize(900, 500);
        page->show();
    };
    remake(true);
    answer(plans(4));
    EXPECT_EQ(page->selectedRow(), 2) << "the plan selected before the rebuild";
    ASSERT_NE(page->rowViewAt(2), nullptr);
    EXPECT_TRUE(page->rowViewAt(2)->isSelected());
    EXPECT_FALSE(page->rowViewAt(0)->isSelected());

    remake(false);
    answer(plans(4));
    EXPECT_EQ(page->selectedRow(), 0) << "no rebuild: the first plan";

    page->tableViewSelectionDidChange(3);
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    remake(true);
    answer(plans(3));
    EXPECT_EQ(page->selectedRow(), 0) << "the plan is gone: the first";
}

// A rebuild of the main window (a skin switch) while a picker plan's results are shown: the new
// page's results come back on the security selected in them before, highlighted, and the centre
// shows it beside them, even when the results settled before the rebuilt window was on screen.
TEST_F(MyStrategyPage, ARebuildBringsBackTheResultSelectedBeforeToTheCentre)
{
    const QStringList codes{QStringLiteral("00001.HK"), QStringLiteral("00003.HK"), QStringLiteral("00011.HK")};
    security("00001.HK", "10000", "A");
    security("00003.HK", "10000", "B");
    security("00011.HK", "10000", "C");
    const auto screen = [&](QVMyStrategyVC& p) {
        QVStockPickerListVC* grid = p.stockPickerVC();
        EXPECT_TRUE(grid);
        if (!grid)
            return grid;
        grid->model().applyScreeningCodes(codes);
        grid->model().filteredFinishedBlock(quint64(codes.size()));
        if (grid->model().tableSelTimer().isDelaying())
            grid->model().tableSelTimer().delaySelector();
        return grid;
    };
    Centre centre;
    page->setDelegate(&centre);
    answer(plans(2));
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    QVStockPickerListVC* grid = screen(*page);
    ASSERT_TRUE(grid);
    ASSERT_FALSE(centre.chosen.isEmpty());
    EXPECT_EQ(centre.chosen.last(), (QPair<QString, int>{"00001.HK", 1}));
    grid->setSelectedRowIndexes({2});
    grid->model().tableGridDidChangeSelection();
    grid->model().tableSelTimer().delaySelector();
    ASSERT_EQ(centre.chosen.last(), (QPair<QString, int>{"00011.HK", 1}));
    page->setDelegate(nullptr);

    QVMyStrategyVC::keepSelectionAcrossRebuild(true);
    page.reset();
    page = std::make_unique<QVMyStrategyVC>();
    page->reqHandler()->setHttpPoster([](const QString&, const QJsonObject&, std::function<void(const QJsonValue&)>,
                                         std::function<void(const QString&)>) {});
    QVMyStrategyVC::keepSelectionAcrossRebuild(false);
    Centre rebuilt;
    page->setDelegate(&rebuilt);
    page->resize(900, 500);
    // The rebuilt window is shown a moment after its pages are made: the answers come first.
    answer(plans(2));
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    grid = screen(*page);
    ASSERT_TRUE(grid);
    EXPECT_TRUE(rebuilt.chosen.isEmpty()) << "nothing is shown beside a list that is not on screen";
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    ASSERT_FALSE(rebuilt.chosen.isEmpty()) << "the centre's panel stays empty";
    EXPECT_EQ(rebuilt.chosen.last(), (QPair<QString, int>{"00011.HK", 1}));
    EXPECT_EQ(grid->tableGrid()->selectedRowIndexes(), qv::IndexSet{2}) << "the row selected before is highlighted";

    // A page made without a rebuild starts on its first result.
    page->setDelegate(nullptr);
    page.reset();
    page = std::make_unique<QVMyStrategyVC>();
    page->reqHandler()->setHttpPoster([](const QString&, const QJsonObject&, std::function<void(const QJsonValue&)>,
                                         std::function<void(const QString&)>) {});
    Centre fresh;
    page->setDelegate(&fresh);
    page->resize(900, 500);
    page->show();
    answer(plans(2));
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    grid = screen(*page);
    ASSERT_TRUE(grid);
    ASSERT_FALSE(fresh.chosen.isEmpty());
    EXPECT_EQ(fresh.chosen.last(), (QPair<QString, int>{"00001.HK", 1}));
    page->setDelegate(nullptr);
}

namespace {

// An option chain answer listing `expiries` with the strikes 8..12 of expiries[current] around 10.
UsOptionChainBaseFrameVOV2 planChainAnswer(const QStringList& expiries, int current)
{
    UsOptionChainBaseFrameVOV2 a;
    a.set_underlyingprice("10");
    for (int i = 0; i < expiries.size(); ++i) {
        ExpireDateVO* e = a.add_expiredatelist();
        e->set_expiredate(expiries[i].toStdString());
        e->set_expirationtype("2");
        e->set_settlementdatetype("N");
        e->set_optioncategory("0");
        a.add_remaindayslist(i + 6);
    }
    *a.mutable_currentexpiredate() = a.expiredatelist(current);
    const QString day = QString(expiries[current]).remove(u'-').mid(2);
    for (int k = 8; k <= 12; ++k) {
        UsOptionBaseLineVO* line = a.add_baselinelist();
        for (bool call : {true, false}) {
            UsOptionBaseVO* s = call ? line->mutable_call() : line->mutable_put();
            const QString code = QStringLiteral("AAPL%1%2%3").arg(day, call ? QStringLiteral("C") : QStringLiteral("P")).arg(k * 1000);
            s->set_securitycode(code.toStdString());
            s->set_securityname(code.toStdString());
            s->set_strikeprice(QString::number(k).toStdString());
            s->set_datatype("800");
        }
    }
    return a;
}

} // namespace

// A rebuild of the main window (a skin switch) while an option plan's chain is shown: the new
// page's chain opens on the expiry of the contract selected before and selects that contract
// again, highlighted on its side, and the centre shows it; the chain's own later choices (the
// first quotes of the rows) keep it. A contract picked by hand after that stays the user's, and
// a page made without a rebuild starts on the chain's own choice.
TEST_F(MyStrategyPage, ARebuildBringsBackTheOptionContractSelectedBeforeToTheCentre)
{
    UsOptionsOn options;
    security("AAPL", "20000", "Apple");
    QVTimestamper::shareTimestamper().setClockFields(2026, 12, 13, 11, 0, 0);
    const QStringList expiries{QStringLiteral("2026-12-18"), QStringLiteral("2026-12-24")};
    const QVStrataryMyPlanModel optionPlan =
        plan(QStringLiteral("O"), 8, QStringLiteral("O"),
             QJsonObject{{"stockSetting", QJsonObject{{"ZG", "AAPL"}, {"usListType", "0"}, {"callType", "0"},
                                                      {"priceType", "0"}, {"usOptionDQR", "2026/12/18"}, {"strikeCount", "4"}}}});
    const auto quiet = [](QVUsOptionChainVc& chain) {
        QVUsOptionChainModel::Requests requests;
        requests.optionList = [](const QVStockItem&, const ExpireDateVO*) {};
        requests.optionDetail = [](const QString&) {};
        requests.baseStockInfo = [](const QString&, const QString&) {};
        chain.model().setRequests(requests);
    };
    const auto remake = [&](bool rebuild) {
        page->setDelegate(nullptr);
        if (rebuild)
            QVMyStrategyVC::keepSelectionAcrossRebuild(true);
        page.reset();
        page = std::make_unique<QVMyStrategyVC>();
        page->reqHandler()->setHttpPoster([](const QString&, const QJsonObject&, std::function<void(const QJsonValue&)>,
                                             std::function<void(const QString&)>) {});
        if (rebuild)
            QVMyStrategyVC::keepSelectionAcrossRebuild(false);
        page->resize(900, 500);
    };
    // The expiry list with the first expiry's strikes, then the second expiry's when it is chosen.
    const auto answerChain = [&](QVUsOptionChainVc& chain) {
        chain.model().strategyReqDidRecvOptionList(nullptr, planChainAnswer(expiries, 0), true);
        if (chain.model().selDateModel() && chain.model().selDateModel()->expireDate == expiries[1])
            chain.model().strategyReqDidRecvOptionList(nullptr, planChainAnswer(expiries, 1), false);
    };
    const QString put = QStringLiteral("AAPL261224P9000");

    Centre centre;
    page->setDelegate(&centre);
    answer({optionPlan, plans(1).first()});
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    QVUsOptionChainVc* chain = page->usOptionChainVc();
    ASSERT_TRUE(chain);
    quiet(*chain);
    answerChain(*chain);
    ASSERT_TRUE(chain->model().selectOption());
    EXPECT_EQ(chain->model().selectOption()->stockModel->securityCode(), u"AAPL261218C11000") << "the money row's call";
    // The user opens the second expiry and picks the put of strike 9 (the second shown row).
    chain->model().selectExpireDateAtIndex(1);
    chain->model().strategyReqDidRecvOptionList(nullptr, planChainAnswer(expiries, 1), false);
    chain->putTableView()->setSelRowIndexPath({0, 1});
    ASSERT_TRUE(chain->model().selectOption());
    ASSERT_EQ(chain->model().selectOption()->stockModel->securityCode(), put);
    ASSERT_EQ(centre.chosen.last(), (QPair<QString, int>{put, 2}));

    remake(true);
    Centre rebuilt;
    page->setDelegate(&rebuilt);
    // The rebuilt window is shown a moment after its pages are made: the answers may come first.
    answer({optionPlan, plans(1).first()});
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    chain = page->usOptionChainVc();
    ASSERT_TRUE(chain);
    quiet(*chain);
    answerChain(*chain);
    ASSERT_TRUE(chain->model().selDateModel());
    EXPECT_EQ(chain->model().selDateModel()->expireDate, expiries[1]) << "the contract's expiry";
    // The first quotes of the shown rows: the chain's own choice of its money row gives way.
    UsOptionVO quote;
    quote.set_securitycode(put.toStdString());
    quote.set_lastprice("1.25");
    chain->model().strategyReqDidRecvOptionDetail(nullptr, {quote});
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    ASSERT_TRUE(chain->model().selectOption());
    EXPECT_EQ(chain->model().selectOption()->stockModel->securityCode(), put);
    ASSERT_FALSE(rebuilt.chosen.isEmpty()) << "the centre's card stays empty";
    EXPECT_EQ(rebuilt.chosen.last(), (QPair<QString, int>{put, 2}));
    EXPECT_EQ(chain->putTableView()->selRowIndexPath(), (QVSectionIndexPath{0, 1})) << "the put is highlighted";
    EXPECT_FALSE(chain->callTableView()->selRowIndexPath().isValid()) << "one side shows the selection";

    // A contract picked by hand now is the user's: the chain's next own choice does not take it back.
    chain->callTableView()->setSelRowIndexPath({0, 3});
    const QString picked = chain->model().selectOption()->stockModel->securityCode();
    EXPECT_NE(picked, put);
    EXPECT_TRUE(chain->model().heldContract().isEmpty());

    // A page made without a rebuild starts on the chain's own choice.
    remake(false);
    Centre fresh;
    page->setDelegate(&fresh);
    page->show();
    answer({optionPlan, plans(1).first()});
    clock->advance(QVMyStrategyVC::kSelectDebounceMs);
    chain = page->usOptionChainVc();
    ASSERT_TRUE(chain);
    quiet(*chain);
    answerChain(*chain);
    ASSERT_TRUE(chain->model().selDateModel());
    EXPECT_EQ(chain->model().selDateModel()->expireDate, expiries[0]);
    ASSERT_FALSE(fresh.chosen.isEmpty());
    EXPECT_EQ(fresh.chosen.last(), (QPair<QString, int>{"AAPL261218C11000", 2}));
    page->setDelegate(nullptr);
}
