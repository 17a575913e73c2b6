// The warrant screener's header: the five type toggles and their delegate, the placing of the
// bear and inline toggles by language, the quote texts in their colours in both skins, and the
// call/put and bull/bear split bars with their shares and percentage labels.
#include "analysis/warrant/QVWarrantStrategyMenuTopView.h"
#include "core/base/QVLocalized.h"
#include "analysis/warrant/QVWarrantUpDownView.h"
#include "core/config/QVClientConfig.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipLabel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace warrantbarstest {

QColor barSkin(const char* name)
{
    // A fresh lookup on each call gives the colour of the skin active at that moment, so an
    // expected value has to be read after the skin switch it belongs to.
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// Restores the configured language when it leaves scope, also when a failed ASSERT returns early.
// It covers the config value only; the string table chosen through QVLocalizer is separate and has
// to be set back by hand.
struct TopLanguageGuard {
    qint64 saved = QVClientConfig::shareClientConfig().localizedType();
    ~TopLanguageGuard() { QVClientConfig::shareClientConfig().setLocalizedType(saved); }
};

// Keeps the sender of each reported click in order, so a test can check both that nothing was
// reported and which toggle was.
struct ClickRecorder : QVWarrantStrategyMenuTopViewDelegate {
    QList<QAbstractButton*> senders;
    void warrantStrategyMenuTopViewTypeBtnClick(QVWarrantStrategyMenuTopView*, QAbstractButton* sender) override
    {
        senders << sender;
    }
};

// The two sides of a split bar as decimal fractions in text form, so "0.634000" is 63.4 per cent.
// They need not add up to 1.
QVStockModel shares(const char* up, const char* down)
{
    QVStockModel m;
    m.setUpCount(QString::fromLatin1(up));
    m.setDownCount(QString::fromLatin1(down));
    return m;
}

} // namespace warrantbarstest

using namespace warrantbarstest;

TEST(WarrantStrategyTopBar, TypeTogglesAndTheirClicks)
{
    QVWarrantStrategyMenuTopView top;
    ClickRecorder recorder;
    top.setDelegate(&recorder);
    // Position i in the flags belongs to position i in the button array below: codes "1" to "5"
    // are call, put, bull, bear and inline. The last row adds "9", which matches no toggle and
    // must do no harm.
    struct Case {
        QStringList codes;
        bool on[5];
    } cases[] = {{{}, {false, false, false, false, false}},
                 {{"1", "5"}, {true, false, false, false, true}},
                 {{"2", "3", "4"}, {false, true, true, true, false}},
                 {{"1", "2", "3", "4", "5", "9"}, {true, true, true, true, true}}};
    QCheckBox* buttons[] = {top.buyBtn(), top.sellBtn(), top.cowBtn(), top.bearBtn(), top.insideBtn()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes.join(u',').toStdString());
        // The same view goes through all rows, so this also checks that a new list replaces the
        // old one: after {"1", "5"}, the row {"2", "3", "4"} expects the first and last toggles to
        // be off again.
        top.setTypes(c.codes);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(buttons[i]->isChecked(), c.on[i]) << i;
    }
    EXPECT_TRUE(recorder.senders.isEmpty()) << "the page's own settings are not clicks";
    // The last row left all five toggles on. Without this reset the click below would switch the
    // bull toggle off, and the selection would be the other four codes instead of "3".
    top.setTypes({});
    top.show();
    // A point near the left edge at half height falls on the check box itself. Qt's check box does
    // not react to clicks in spare width to the right of its text.
    QTest::mouseClick(top.cowBtn(), Qt::LeftButton, {}, QPoint(6, top.cowBtn()->height() / 2));
    ASSERT_EQ(recorder.senders.size(), 1);
    EXPECT_EQ(recorder.senders.first(), top.cowBtn());
    EXPECT_EQ(top.selectedTypes(), QStringList{"3"});
    EXPECT_EQ(top.buyBtn()->text(), QStringLiteral("认购"));
    EXPECT_EQ(top.insideBtn()->text(), QStringLiteral("界内证"));
    EXPECT_EQ(top.buyRateTitleLabel()->tipText(), QStringLiteral("认购证和认沽证的数量分别占窝轮总数的比例"));
    EXPECT_EQ(top.waveTitleLabel()->tipText(), QStringLiteral("波动区间"));
}

TEST(WarrantStrategyTopBar, BearAndInlineStartASecondLineInEnglish)
{
    TopLanguageGuard guard;
    for (qint64 language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        // The language has to be set before the view is built, since each pass checks the layout a
        // new view starts with. No view here lives through a language change.
        QVClientConfig::shareClientConfig().setLocalizedType(language);
        QVWarrantStrategyMenuTopView top;
        // The second line of toggles makes the English header 24 pixels taller.
        EXPECT_EQ(top.height(), language == 2 ? 186 : 162);
        const QRect call = top.buyBtn()->geometry(), bull = top.cowBtn()->geometry(),
                    bear = top.bearBtn()->geometry(), inside = top.insideBtn()->geometry();
        if (language == 2) {
            EXPECT_EQ(bear.left(), call.left());
            // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap
            // of 8. A call toggle with top 10 and height 16 has bottom 25, which puts the bear
            // toggle at 34.
            EXPECT_EQ(bear.top(), call.bottom() + 1 + 8);
        } else {
            // right() is inclusive in the same way, so the gap between neighbours is 5 pixels.
            EXPECT_EQ(bear.left(), bull.right() + 1 + 5);
            // Toggles of different heights can be centred up to half a pixel apart on whole
            // coordinates, so the centres are compared as fractions with that tolerance.
            EXPECT_NEAR(QRectF(bear).center().y(), QRectF(bull).center().y(), 0.5);
        }
        EXPECT_EQ(inside.left(), bear.right() + 1 + 5);
        EXPECT_NEAR(QRectF(inside).center().y(), QRectF(bear).center().y(), 0.5);
        EXPECT_LE(inside.bottom(), top.height()) << "the toggles fit the header";
        // The limit is 266: the width of 282 less 16 for the scroll bar.
        EXPECT_LE(inside.right(), 282 - 16) << "and its width beside a scroll bar";
    }
}

TEST(WarrantStrategyTopBar, TheQuoteTitlesAreWholeBesideTheirValuesInEachLanguage)
{
    TopLanguageGuard guard;
    for (qint64 language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        QVClientConfig::shareClientConfig().setLocalizedType(language);
        // The config value steers the layout and the localizer supplies the texts, so both have to
        // agree before the view is built. Any value other than 1 or 2 maps to Simplified Chinese
        // here.
        ASSERT_TRUE(QVLocalizer::setLanguage(language == 2   ? int(QVLocalizer::English)
                                             : language == 1 ? int(QVLocalizer::TraditionalChinese)
                                                             : int(QVLocalizer::SimplifiedChinese)));
        QVWarrantStrategyMenuTopView top;
        top.resize(256, top.height());
        const std::pair<QLabel*, QWidget*> rows[] = {{top.lastPriceTitleLabel(), top.lastPriceValueLabel()},
                                                     {top.waveTitleLabel(), top.waveValueLabel()},
                                                     {top.buyRateTitleLabel(), top.buyRateBgView()},
                                                     {top.cowRateTitleLabel(), top.cowRateBgView()}};
        // geometry() and x() are relative to the parent, so comparing them works only while a
        // title and its value share one.
        for (const auto& [title, value] : rows) {
            const std::string what = title->text().toStdString();
            // The text is measured in the label's own font, so a title that would be cut in one
            // language fails here even if the others fit.
            EXPECT_GE(title->width(), title->fontMetrics().horizontalAdvance(title->text())) << what;
            EXPECT_LE(title->geometry().right(), value->x()) << what;
            EXPECT_GE(value->width(), 120) << what;
        }
    }
    // The guard does not cover the localizer, which is shared by the whole process.
    // TypeTogglesAndTheirClicks compares Simplified Chinese texts and depends on this language.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST(WarrantStrategyTopBar, QuoteTextsInTheirColoursInBothSkins)
{
    QVSkinThemeManager& sm = QVSkinThemeManager::shareSkinManager();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(id);
        sm.switchThemeStyleByID(id);
        QVWarrantStrategyMenuTopView top;
        top.resize(282, 162);
        EXPECT_EQ(top.titleColor(), barSkin("kTheme_t_main"));
        // Built inside the loop, after the switch, so that the expected colours are those of the
        // current skin.
        struct Case {
            const char* colorName;
            QColor expected;
        } cases[] = {{"kTheme_main_rise", barSkin("kTheme_main_rise")},
                     {"kTheme_main_fall", barSkin("kTheme_main_fall")},
                     {"kTheme_main_stop", barSkin("kTheme_main_stop")},
                     {"", QColor(Qt::lightGray)}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.colorName);
            top.setLastPriceText(QStringLiteral("18012.50 +12.50 +0.07%"), QString::fromLatin1(c.colorName));
            EXPECT_EQ(top.lastPriceColor(), c.expected);
            // The getter alone would pass if the colour were stored but not painted, so the
            // rendered label is searched as well.
            const QImage shot = qvtest::renderWidget(top);
            EXPECT_TRUE(qvtest::hasColor(shot, top.lastPriceValueLabel()->geometry(), c.expected, 60));
        }
        // The 8 is the length of the low price: the first eight characters, "17950.00", take the
        // first colour name and the high price takes the second.
        top.setWaveText(QStringLiteral("17950.00 ~ 18100.00"), 8, QStringLiteral("kTheme_main_fall"),
                        QStringLiteral("kTheme_main_rise"));
        const QImage shot = qvtest::saveShot(top, QStringLiteral("warrant-top-bar-skin%1.png").arg(id));
        const QRect wave = top.waveValueLabel()->geometry();
        // A third of the width, despite the name. The low price is 8 of the 19 characters, about
        // 42 per cent, so where the text spans the label the left third shows only the low price,
        // while a half would already reach the separator.
        const int half = wave.width() / 3;
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(wave.left(), wave.top(), half, wave.height()), barSkin("kTheme_main_fall"), 60));
        EXPECT_FALSE(qvtest::hasColor(shot, QRect(wave.left(), wave.top(), half, wave.height()), barSkin("kTheme_main_rise"), 20));
        EXPECT_EQ(top.waveLowColor(), barSkin("kTheme_main_fall"));
        EXPECT_EQ(top.waveHighColor(), barSkin("kTheme_main_rise"));
        EXPECT_EQ(top.waveText(), QStringLiteral("17950.00 ~ 18100.00"));
    }
}

TEST(WarrantStrategyRatioBar, SharesAndLabels)
{
    // Geometry is for a bar 200 wide. Widths are shares of the sum of both sides, while the labels
    // show each side as received: 0.3 and 0.1 give 0.3 / 0.4 * 200 = 150 and 50, yet read 30% and
    // 10%. With 0.634 and 0.366 the left bar is 126.8, rounded to 127, and the right one takes the
    // remaining 73.
    struct Case {
        const char* name;
        std::optional<QVStockModel> model;
        int upWidth;
        int downX;
        int downWidth;
        const char* upText;
        const char* downText;
    } cases[] = {
        {"no answer yet: two halves", std::nullopt, 100, 100, 100, "0%", "0%"},
        {"both zero: empty labels, no bars", shares("0.000000", "0.000000"), 0, 0, 0, "", ""},
        {"all calls", shares("1.000000", "0.000000"), 200, 200, 0, "100%", "0%"},
        {"rounded to whole per cent", shares("0.634000", "0.366000"), 127, 127, 73, "63%", "37%"},
        {"shares of what is there", shares("0.300000", "0.100000"), 150, 150, 50, "30%", "10%"},
        {"a missing side", shares("0.500000", ""), 100, 100, 100, "0%", "0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVWarrantUpDownView bar;
        // The bar is never shown in this test, and Qt holds back the resize event of a hidden
        // widget. The layout checked below therefore cannot wait for that event.
        bar.resize(200, 14);
        bar.setModel(c.model);
        // Apart from the row without bars, the right bar starts where the left one ends and the
        // two widths add up to 200, so rounding leaves neither a gap nor an overlap.
        EXPECT_EQ(bar.upCountView()->geometry(), QRect(0, 0, c.upWidth, 14));
        EXPECT_EQ(bar.downCountView()->geometry(), QRect(c.downX, 0, c.downWidth, 14));
        EXPECT_EQ(bar.upLabel()->text(), QString::fromLatin1(c.upText));
        EXPECT_EQ(bar.downLabel()->text(), QString::fromLatin1(c.downText));
    }
    // 63.45 rounds to 63 in a single step. Rounding first to 63.5 and then to a whole number would
    // give 64.
    EXPECT_EQ(QVWarrantUpDownView::percentText(QStringLiteral("0.6345")), u"63%");
    EXPECT_EQ(QVWarrantUpDownView::percentText(QString()), u"0%");
}

TEST(WarrantStrategyRatioBar, LabelsFollowTheBarsSizeWithOrWithoutValues)
{
    // A bar fed before it is placed (the answer beats the first layout) still shows its texts
    // inside itself once the slot sizes it.
    QVWarrantUpDownView early;
    early.setModel(shares("0.670000", "0.330000"));
    early.show();
    early.resize(188, 14);
    // Labels split the bar in halves, not by share: 188 / 2 = 94, although the left bar takes 67
    // per cent. The left label is moved in by 3, and the right one is 3 narrower, 94 - 3 = 91, to
    // keep the same margin at its end.
    EXPECT_EQ(early.upLabel()->geometry(), QRect(3, 0, 94, 14));
    EXPECT_EQ(early.downLabel()->geometry(), QRect(94, 0, 91, 14));
    EXPECT_EQ(early.upLabel()->text(), u"67%");
    EXPECT_EQ(early.downLabel()->text(), u"33%");

    QVWarrantUpDownView bar;
    bar.show();
    bar.resize(200, 14);
    // The second resize comes while there is still no model, so the labels must follow the size
    // without any values to lay out.
    bar.resize(160, 14);
    EXPECT_EQ(bar.upLabel()->geometry(), QRect(3, 0, 80, 14));
    EXPECT_LE(bar.downLabel()->geometry().right(), 160) << "the right label ends inside the bar";
    bar.setModel(shares("0.250000", "0.750000"));
    // 0.25 of 160 is 40, half the width of the label above it. The label keeps its 80 pixels, so a
    // narrow bar does not cut its percentage.
    EXPECT_EQ(bar.upCountView()->width(), 40);
    EXPECT_EQ(bar.upLabel()->geometry(), QRect(3, 0, 80, 14));
    bar.resize(320, 14);
    EXPECT_EQ(bar.upCountView()->width(), 80) << "a resize lays the bars out again";
    EXPECT_EQ(bar.upLabel()->geometry(), QRect(3, 0, 160, 14)) << "and the labels with them";
    EXPECT_EQ(bar.downLabel()->geometry(), QRect(160, 0, 157, 14));
    // Both bars in their skin colours.
    const QImage shot = qvtest::renderWidget(bar);
    // With the split at 80, x 60 lies in the left bar and x 250 in the right one. Row 2 is near
    // the top edge, to sample the background rather than the digits.
    EXPECT_TRUE(qvtest::colorAt(shot, QPoint(60, 2), barSkin("kTheme_Deal_buyBg")));
    EXPECT_TRUE(qvtest::colorAt(shot, QPoint(250, 2), barSkin("kTheme_Deal_sellBg")));
}

TEST(WarrantStrategyRatioBar, ThePercentagesReadInBothSkins)
{
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    const int saved = skins.skinID();
    QVWarrantUpDownView bar;
    bar.resize(200, 14);
    // Equal shares put the split at 100, where the labels also divide, so each text can be judged
    // against the colour of its own bar.
    bar.setModel(shares("0.500000", "0.500000"));
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        skins.switchThemeStyleByID(skin);
        // Lets events queued by the skin switch arrive before the palettes are read.
        QCoreApplication::processEvents();
        for (QLabel* label : {bar.upLabel(), bar.downLabel()}) {
            // QLabel draws plain text in the WindowText role, so this is the colour the reader
            // sees.
            const QColor text = label->palette().color(QPalette::WindowText);
            const QColor under = barSkin(label == bar.upLabel() ? "kTheme_Deal_buyBg" : "kTheme_Deal_sellBg");
            // Lightness runs from 0 to 255. The absolute difference accepts light text on a dark
            // bar as well as dark on light.
            EXPECT_GT(std::abs(text.lightness() - under.lightness()), 90)
                << qPrintable(text.name()) << " on " << qPrintable(under.name());
        }
    }
    // The skin manager is shared, so the skin that was active before goes back for the tests that
    // follow.
    skins.switchThemeStyleByID(saved);
}
