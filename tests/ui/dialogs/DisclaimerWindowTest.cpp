// The disclaimer window: the document of each interface language, only the first heading
// enlarged, a missing document.
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "tests/support/TestEnvironment.h"
#include "ui/dialogs/QVDisclaimertWinCtrl.h"
#include "core/theme/QVAppFont.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace disclaimertest {

// The point sizes of the document's runs, with their texts.
QList<std::pair<QString, int>> runs(const QTextEdit* view)
{
    // A fragment is a stretch of text in one character format, so a paragraph splits only where
    // the format changes. "A H B H C" with just the first H enlarged gives three runs: "A ", "H"
    // and " B H C".
    QList<std::pair<QString, int>> out;
    for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out.append({it.fragment().text(), int(qv::fontPixels(it.fragment().charFormat().font()))});
    return out;
}

TEST(DisclaimerWindow, EachLanguageHasItsDocumentWithTheHeadingEnlarged)
{
    // Types 1 and 7 both expect the traditional Chinese heading. The files are read directly here,
    // without a window.
    const struct {
        qint64 type;
        const char* heading;
    } cases[] = {{0, "免责声明"}, {2, "Disclaimer"}, {1, "免責聲明"}, {7, "免責聲明"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        QFile f(QVDisclaimertWinCtrl::resourcePath(c.type));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.heading)));
    }
    // The English interface: the window picks the English document on its own and finds its
    // heading through the translation of "免责声明".
    QVClientConfig::shareClientConfig().setLocalizedType(2);
    // The result is kept and checked last, so that a failed switch still reaches the lines that
    // put the language and type back.
    const bool english = QVLocalizer::setLanguage(QVLocalizer::English);
    {
        // Both settings come before this line because the constructor already loads the document.
        // The block destroys the window before they are put back.
        QVDisclaimertWinCtrl w;
        EXPECT_TRUE(w.txtView()->toPlainText().startsWith(QStringLiteral("Disclaimer")));
        // Without the English table the heading word is not translated, so the enlarged run can't
        // be expected; the document's own text can.
        if (english) {
            const auto parts = runs(w.txtView());
            ASSERT_FALSE(parts.isEmpty());
            EXPECT_EQ(parts.first().first, QStringLiteral("Disclaimer"));
            EXPECT_EQ(parts.first().second, QVDisclaimertWinCtrl::kHeadingPointSize);
        }
    }
    // Language and type are process-wide, and later tests expect Chinese.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
    QVClientConfig::shareClientConfig().setLocalizedType(0);
    EXPECT_TRUE(english) << "the English table is built with the program";
}

TEST(DisclaimerWindow, OnlyTheFirstHeadingIsEnlargedAndAMissingDocumentLeavesItEmpty)
{
    // Taken through the same translation the window uses, so the written document holds the word
    // it searches for in whatever language is set.
    const QString heading = QVLocalizedString("免责声明");
    const QString dir = qvtest::testHome() + QStringLiteral("/disclaimer");
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/doc.txt");
    {
        // Leaving the block closes the file and flushes the text before loadDocument reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Text before the first heading shows that it is found away from the start; the second
        // must stay in body size.
        f.write((QStringLiteral("前言 ") + heading + QStringLiteral(" 正文 ") + heading + QStringLiteral(" 结尾")).toUtf8());
    }
    QVDisclaimertWinCtrl w;
    w.loadDocument(path);
    const auto parts = runs(w.txtView());
    int enlarged = 0;
    for (const auto& [text, size] : parts) {
        if (size == QVDisclaimertWinCtrl::kHeadingPointSize) {
            ++enlarged;
            // The run must be exactly the heading, so the spaces on either side are not enlarged
            // with it.
            EXPECT_EQ(text, heading);
        } else {
            EXPECT_EQ(size, QVDisclaimertWinCtrl::kBodyPointSize) << text.toStdString();
        }
    }
    EXPECT_EQ(enlarged, 1);
    // Both headings are still in the text, so a count of one enlarged run means the second was
    // left alone, not removed.
    EXPECT_EQ(w.txtView()->toPlainText().count(heading), 2);

    // No heading: all in the body size.
    {
        QFile f(path);
        // The new text is shorter than the old; a leftover tail would still hold a heading.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("plain text only"));
    }
    w.loadDocument(path);
    for (const auto& [text, size] : runs(w.txtView()))
        EXPECT_EQ(size, QVDisclaimertWinCtrl::kBodyPointSize);

    // Loaded into a window that already shows text, so a failed load has to clear the earlier
    // document.
    w.loadDocument(dir + QStringLiteral("/missing.txt"));
    EXPECT_TRUE(w.txtView()->toPlainText().isEmpty());
}

} // namespace disclaimertest
