// The program's tool tips take the skin's colours: in the dark skin a tip is a dark box with text
// that reads on it, not the platform's light one; a tip showing while the skin switches turns.
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVSkinnedToolTips.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QColor tipSkin(const char* name) { return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name)); }

// The tip window on screen, if any.
QWidget* shownTip()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::ToolTip)
            return w;
    return nullptr;
}

} // namespace

TEST(SkinnedToolTips, ATipIsDrawnInTheSkinShownAndTurnsWithIt)
{
    auto& themes = QVSkinThemeManager::shareSkinManager();
    QObject owner;
    qv::followSkinInEveryToolTip(&owner);
    QWidget anchor;
    anchor.resize(200, 60);
    anchor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&anchor));
    // The ground is read in the tip's middle band, left of any text.
    const auto ground = [](QWidget* tip) { return tip->grab().toImage().pixelColor(2, tip->height() / 2); };
    for (const int id : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        SCOPED_TRACE(id);
        themes.switchThemeStyleByID(id);
        QToolTip::showText(anchor.mapToGlobal(QPoint(20, 20)), QStringLiteral("正股:恒生指数,状态:正常"), &anchor);
        QWidget* tip = nullptr;
        QTRY_VERIFY((tip = shownTip()) != nullptr);
        const QColor pop = tipSkin("kTheme_pop_bg");
        EXPECT_EQ(ground(tip), pop);
        EXPECT_GE(qv::contrastRatio(tip->palette().color(QPalette::ToolTipText), pop), 4.5);
        // Switched while it shows, it takes the other skin's ground at once.
        const int other = id == QVSkinThemeManager::kDarkSkinID ? QVSkinThemeManager::kWhiteSkinID : QVSkinThemeManager::kDarkSkinID;
        themes.switchThemeStyleByID(other);
        EXPECT_EQ(ground(tip), tipSkin("kTheme_pop_bg"));
        QToolTip::hideText();
        QTRY_VERIFY(shownTip() == nullptr);
    }
    themes.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}
