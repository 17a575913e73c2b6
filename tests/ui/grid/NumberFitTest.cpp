// Numbers are never cut: what reads as a number, how one is fitted into a narrow cell, the widest
// values of each kind, and the grids' counters of cut numbers with the widest values in both skins.
#include "tests/ui/grid/GridTestSupport.h"
#include "tests/ui/section/SectionTestSupport.h"

#include "ui/grid/QVGridText.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVNumberFit.h"
#include "ui/table/QVTableView.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStandardItemModel>

#include <gtest/gtest.h>

using namespace gridtest;

namespace {

QFont numberCellFont()
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, 13);
    return f;
}

// The widest values the lists show, one per kind, with the patterns their columns are sized by.
struct WidestNumber {
    QString text;
    qv::NumberKind kind;
    QList<qv::PriceKind> kinds;
};
const QList<WidestNumber>& widestNumbers()
{
    using K = qv::NumberKind;
    using P = qv::PriceKind;
    static const QList<WidestNumber> list{
        {QStringLiteral("9995.000"), K::Price, {P::HongKong}},
        {QStringLiteral("999999.99"), K::Price, {P::US}},
        {QStringLiteral("17,869.74"), K::Price, {P::Index}},
        {QStringLiteral("2888.88"), K::Price, {P::AShare}},
        {QStringLiteral("-888.888"), K::Change, {P::HongKong}},
        {QStringLiteral("+999.99%"), K::Percent, {P::HongKong}},
        {QStringLiteral("-100.00%"), K::Percent, {P::US}},
        {QStringLiteral("999.9万"), K::Volume, {P::HongKong}},
        {QStringLiteral("888.8亿"), K::Amount, {P::HongKong}},
        {QStringLiteral("88888亿"), K::Amount, {P::US}},
        {QStringLiteral("999.9M"), K::Volume, {P::US}},
    };
    return list;
}

double widestColumnWidth(const WidestNumber& w, const QFont& font)
{
    // The grid cell's text inset is 8 points on both sides, and the grid line takes one.
    return std::ceil(qv::widestNumberWidth(qv::widestNumberPatterns(w.kind, w.kinds), font) + 2 * 8 + 2);
}

} // namespace

TEST(NumberFit, WhatReadsAsANumber)
{
    for (const char* yes : {"369.800", "-0.45%", "+12.30", "1,234.56", "999.9万", "12.5亿", "3.2M", "100手", "09:30",
                            "2026-12-18", "0", "1,000@369.800"})
        EXPECT_TRUE(qv::isNumberText(QString::fromUtf8(yes))) << yes;
    for (const char* no : {"", "--", "腾讯控股", "AAPL", "Security 12", "BRK.A", "%", "已成交", "demo1@example.com"})
        EXPECT_FALSE(qv::isNumberText(QString::fromUtf8(no))) << no;
}

TEST(NumberFit, ProseIsElidedBeforeAFigureNotInsideIt)
{
    QFont font;
    qv::setFontPixels(font, 14);
    const QFontMetrics fm(font);
    const QString headline = QStringLiteral("澄岚控股-A与合作伙伴签订战略协议，涉及金额15亿元");
    // Widths that would put the mark after "1", after "15" and after a word.
    for (const QString& prefix : {QStringLiteral("澄岚控股-A与合作伙伴签订战略协议，涉及金额1"), QStringLiteral("澄岚控股-A与合作伙伴签订战略协议，涉及金额15"),
                                  QStringLiteral("澄岚控股-A与合作伙伴签订战略协议，涉及金")}) {
        SCOPED_TRACE(prefix.toStdString());
        const int width = fm.horizontalAdvance(prefix + QChar(0x2026)) + 1;
        ASSERT_EQ(fm.elidedText(headline, Qt::ElideRight, width), prefix + QChar(0x2026)) << "the font's own elision";
        const QString shown = qv::elideProse(font, headline, width);
        EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
        EXPECT_FALSE(shown.at(shown.size() - 2).isDigit()) << shown.toStdString();
        EXPECT_TRUE(headline.startsWith(shown.chopped(1))) << shown.toStdString();
        EXPECT_LE(fm.horizontalAdvance(shown), width);
    }
    EXPECT_EQ(qv::elideProse(font, headline, 10000), headline);
    // A text that is one figure keeps the font's elision.
    EXPECT_EQ(qv::elideProse(font, QStringLiteral("1234567890"), fm.horizontalAdvance(QStringLiteral("1234…")) + 1),
              fm.elidedText(QStringLiteral("1234567890"), Qt::ElideRight, fm.horizontalAdvance(QStringLiteral("1234…")) + 1));
}

TEST(NumberFit, TrailingDecimalZerosGoAndNothingElse)
{
    const std::pair<const char*, const char*> cases[] = {
        {"369.800", "369.8"}, {"12.00%", "12%"},    {"1.50万", "1.5万"}, {"100", "100"},
        {"100.25", "100.25"}, {"-0.400", "-0.4"},   {"1,200.00", "1,200"}, {"1.2.30", "1.2.30"},
        {"0.000", "0"},       {"10.0亿手", "10亿手"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(qv::withoutTrailingDecimalZeros(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(NumberFit, AFontStepOrFewerZerosComeBeforeAnyCut)
{
    // A measure of one pixel per character at 10 pixels, scaling with the size.
    const qv::TextMeasure measure = [](const QString& t, const QFont& f) { return t.size() * qv::fontPixels(f) / 10.0; };
    QFont font = QApplication::font();
    qv::setFontPixels(font, 14);
    // Fits: unchanged.
    qv::NumberFit fit = qv::fitNumber(QStringLiteral("369.800"), font, 9.8, measure);
    EXPECT_TRUE(fit.whole);
    EXPECT_EQ(fit.text, QStringLiteral("369.800"));
    EXPECT_EQ(qv::fontPixels(fit.font), 14.0);
    // Too wide: a smaller type keeps the decimals (every row of a column reads alike,
    // "+9.60%" under "+14.86%", not "+9.6%"), down to 10 pixels.
    fit = qv::fitNumber(QStringLiteral("369.800"), font, 7, measure);
    EXPECT_TRUE(fit.whole);
    EXPECT_EQ(fit.text, QStringLiteral("369.800"));
    EXPECT_EQ(qv::fontPixels(fit.font), 10.0);
    fit = qv::fitNumber(QStringLiteral("+9.60%"), font, 6.6, measure);
    EXPECT_EQ(fit.text, QStringLiteral("+9.60%"));
    EXPECT_EQ(qv::fontPixels(fit.font), 11.0);
    // No step of type is small enough: then the zeros go, in the largest type that takes the rest.
    fit = qv::fitNumber(QStringLiteral("369.800"), font, 6.9, measure);
    EXPECT_TRUE(fit.whole);
    EXPECT_EQ(fit.text, QStringLiteral("369.8"));
    EXPECT_EQ(qv::fontPixels(fit.font), 13.0);
    // No zeros to drop: a smaller font step.
    fit = qv::fitNumber(QStringLiteral("369.85"), font, 6.6, measure);
    EXPECT_TRUE(fit.whole);
    EXPECT_EQ(fit.text, QStringLiteral("369.85"));
    EXPECT_EQ(qv::fontPixels(fit.font), 11.0);
    // Nothing helps: not whole, the text as it was.
    fit = qv::fitNumber(QStringLiteral("369.85"), font, 3, measure);
    EXPECT_FALSE(fit.whole);
    EXPECT_EQ(fit.text, QStringLiteral("369.85"));
    // The steps stop at 70 % of the size and never go under 10 pixels.
    QFont large = font;
    qv::setFontPixels(large, 13);
    const QList<QFont> steps = qv::smallerFontSteps(large);
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(qv::fontPixels(steps.first()), 12.0);
    EXPECT_GE(qv::fontPixels(steps.last()), 13 * 0.7);
    QFont small = font;
    qv::setFontPixels(small, 10);
    EXPECT_TRUE(qv::smallerFontSteps(small).isEmpty());
}

TEST(NumberFit, TheWidestPatternsCoverEveryKindsWidestValue)
{
    const QFont font = numberCellFont();
    const QFontMetricsF metrics(font);
    for (const WidestNumber& w : widestNumbers()) {
        const double widest = qv::widestNumberWidth(qv::widestNumberPatterns(w.kind, w.kinds), font);
        EXPECT_GE(widest + 0.01, metrics.horizontalAdvance(w.text)) << w.text.toStdString();
    }
    // Hong Kong prices have three decimals, US ones six digits: each wider than an A share's.
    using K = qv::NumberKind;
    using P = qv::PriceKind;
    const double a = qv::widestNumberWidth(qv::widestNumberPatterns(K::Price, {P::AShare}), font);
    EXPECT_GT(qv::widestNumberWidth(qv::widestNumberPatterns(K::Price, {P::HongKong}), font), a);
    EXPECT_GT(qv::widestNumberWidth(qv::widestNumberPatterns(K::Price, {P::US}), font), a);
    // A mixed list takes the widest of its kinds; A-share volumes carry the lot word.
    EXPECT_GE(qv::widestNumberWidth(qv::widestNumberPatterns(K::Price, {P::AShare, P::US}), font),
              qv::widestNumberWidth(qv::widestNumberPatterns(K::Price, {P::US}), font));
    EXPECT_GT(qv::widestNumberWidth(qv::widestNumberPatterns(K::Volume, {P::AShare}, true), font),
              qv::widestNumberWidth(qv::widestNumberPatterns(K::Volume, {P::AShare}), font));
    // Indexes: the leading digit of a five-digit index.
    EXPECT_EQ(qv::priceKindOf(0, 7), P::Index);
    EXPECT_EQ(qv::priceKindOf(0, 3), P::HongKong);
    EXPECT_EQ(qv::priceKindOf(2, 3), P::US);
    EXPECT_EQ(qv::priceKindOf(1, 3), P::AShare);
}

TEST(NumberFit, TheTableGridShowsTheWidestValuesWholeInBothSkins)
{
    for (int skin : {0, 1}) {
        useSkin(skin);
        CountingSource source;
        source.rows = 30;
        const QList<WidestNumber>& values = widestNumbers();
        source.value = [&values](qint64 c, qint64 r) -> QVariant {
            if (c == 0)
                return QStringLiteral("A security name far too long for its column %1").arg(r);
            qv::GridText t;
            t.text = values[c - 1].text;
            t.alignment = Qt::AlignRight;
            return QVariant::fromValue(t);
        };
        GridFixture f(source, int(values.size()) + 1, QSize(1700, 400), 60);
        for (int i = 0; i < values.size(); ++i)
            f.columns->at(size_t(i + 1))->setCurrentWidth(widestColumnWidth(values[i], numberCellFont()));
        f.grid->reloadData();
        f.shot();
        // The name in column 0 is cut; that is no number.
        EXPECT_EQ(f.grid->elidedNumbersInLastPaint(), 0) << "skin " << skin;

        // Narrowed by the user: the numbers shrink or lose decimal zeros, and stay whole.
        for (int i = 0; i < values.size(); ++i)
            f.columns->at(size_t(i + 1))->setCurrentWidth(widestColumnWidth(values[i], numberCellFont()) - 8);
        f.grid->reloadData();
        f.shot();
        EXPECT_EQ(f.grid->elidedNumbersInLastPaint(), 0) << "skin " << skin;

        // Far too narrow for any font step: every visible number is cut, and counted.
        for (int i = 0; i < values.size(); ++i)
            f.columns->at(size_t(i + 1))->setCurrentWidth(30);
        f.grid->reloadData();
        f.shot();
        EXPECT_GE(f.grid->elidedNumbersInLastPaint(), int(values.size())) << "skin " << skin;
    }
}

namespace {

class WidestNumberSource : public sectiontest::Source {
public:
    QStringList texts;
    QVariant tableViewObjectValueForColumn(QVSectionTableView*, int column, const QVSectionIndexPath&) override
    {
        return texts.value(column);
    }
};

} // namespace

TEST(NumberFit, TheSectionTableShowsTheWidestValuesWhole)
{
    for (int skin : {0, 1}) {
        sectiontest::useSkin(skin);
        QList<double> widths;
        WidestNumberSource source;
        source.rows = {20};
        for (const WidestNumber& w : widestNumbers()) {
            widths << widestColumnWidth(w, QVSectionTableCell().font());
            source.texts << w.text;
        }
        sectiontest::Table table(widths, 0, QSize(1700, 300));
        table.view->setDataSource(&source);
        table.view->setDelegate(&source);
        table.show();
        table.view->grab();
        EXPECT_EQ(table.view->elidedNumbersInLastPaint(), 0) << "skin " << skin;
        for (const auto& column : table.view->tableColumns())
            column->setCurrentWidth(24);
        table.view->reloadData();
        table.view->grab();
        EXPECT_GT(table.view->elidedNumbersInLastPaint(), 0) << "skin " << skin;
    }
}

TEST(NumberFit, SectionTableColumnsAtTheirDefaultTakeTheWidestValuesWidth)
{
    for (int skin : {0, 1}) {
        sectiontest::useSkin(skin);
        // Every column starts at a default far too narrow for its number.
        constexpr double kDefault = 40;
        QList<double> widths;
        WidestNumberSource source;
        source.rows = {20};
        for (const WidestNumber& w : widestNumbers()) {
            widths << kDefault;
            source.texts << w.text;
        }
        sectiontest::Table table(widths, 0, QSize(1700, 300));
        table.view->setDataSource(&source);
        table.view->setDelegate(&source);
        const QFont font = QVSectionTableCell().font();
        const auto& columns = table.view->tableColumns();
        // The first column was resized by the user: it keeps its width.
        columns.front()->setCurrentWidth(200);
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const WidestNumber& w = widestNumbers()[i];
            const double fit = qv::numberColumnWidth(qv::widestNumberPatterns(w.kind, w.kinds), font, 8);
            EXPECT_EQ(qv::widenToWidestValue(*columns[i], kDefault, fit), i > 0) << w.text.toStdString();
            EXPECT_EQ(columns[i]->currentWidth(), i > 0 ? std::ceil(fit) : 200.0) << w.text.toStdString();
            EXPECT_GE(columns[i]->maxWidth(), columns[i]->currentWidth());
        }
        table.view->reloadData();
        table.show();
        table.view->grab();
        EXPECT_EQ(table.view->elidedNumbersInLastPaint(), 0) << "skin " << skin;
    }
    // A fixed-width column stays fixed, at the fit.
    QVGridColumn fixed(QStringLiteral("entrustPrice"));
    fixed.setMinWidth(100);
    fixed.setMaxWidth(100);
    fixed.setCurrentWidth(100);
    EXPECT_TRUE(qv::widenToWidestValue(fixed, 100, 123.4));
    EXPECT_EQ(fixed.currentWidth(), 124);
    EXPECT_EQ(fixed.minWidth(), 124);
    EXPECT_EQ(fixed.maxWidth(), 124);
    EXPECT_FALSE(qv::widenToWidestValue(fixed, 124, 90)) << "never narrowed";
}

TEST(NumberFit, TheTableViewShowsNumbersWholeInANarrowColumn)
{
    QStandardItemModel model(3, 2);
    for (int r = 0; r < 3; ++r) {
        model.setItem(r, 0, new QStandardItem(QStringLiteral("369.800")));
        model.setItem(r, 1, new QStandardItem(QStringLiteral("A name too long to be shown whole")));
    }
    QVTableView table;
    table.setModel(&model);
    table.resize(400, 200);
    const double natural = QFontMetricsF(table.font()).horizontalAdvance(QStringLiteral("369.800"));
    // Wide enough for "369.8" within the cell's insets of 4 points, not for "369.800".
    table.setColumnWidth(0, int(std::floor(natural)) + 2);
    table.setColumnWidth(1, 60);
    table.show();
    QApplication::processEvents();
    table.grab();
    EXPECT_EQ(table.elidedNumbersInLastPaint(), 0);
    table.setColumnWidth(0, 12);
    table.grab();
    EXPECT_GT(table.elidedNumbersInLastPaint(), 0);
}

TEST(NumberFit, KeptTextWidthsAreThoseOfTheirOwnFont)
{
    // More fonts than are kept, each text in turn in every font, twice over: a width handed back
    // from what is kept must be the one measured in that very font.
    QList<QFont> fonts;
    for (int px : {9, 10, 11, 12, 13, 14, 15, 16, 18, 20}) {
        QFont f;
        qv::setFontPixels(f, px);
        fonts.append(f);
    }
    QFont bold = fonts.first();
    bold.setBold(true);
    fonts.append(bold);
    const QStringList texts{QStringLiteral("VOL:1.23万"), QStringLiteral("MA5:12.345"), QStringLiteral("DIF:-0.012"),
                            QString(), QStringLiteral("WWWW")};
    for (int pass = 0; pass < 2; ++pass)
        for (const QString& text : texts)
            for (const QFont& f : std::as_const(fonts))
                EXPECT_DOUBLE_EQ(qv::cachedTextAdvance(f, text), QFontMetricsF(f).horizontalAdvance(text))
                    << text.toStdString() << " at " << f.pixelSize() << (f.bold() ? " bold" : "");
}
