// The login window in English: its check boxes and links, whose English words run longer than
// the Chinese ones, are as wide as their texts.
#include "core/base/QVLocalized.h"
#include "ui/controls/QVButton.h"
#include "ui/login/QVLoginWC.h"

#include <QAbstractButton>
#include <QCheckBox>

#include <gtest/gtest.h>

TEST(LoginWindowEnglish, CheckBoxesAndLinksShowTheirWholeWords)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    {
        QVLoginWC window;
        window.show();
        QCoreApplication::processEvents();
        QStringList seen;
        for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
            const QString t = b->text();
            if (t != QVLocalizedString("记住密码") && t != QVLocalizedString("忘记密码") && t != QVLocalizedString("自动登录")
                && t != QVLocalizedString("注册账号"))
                continue;
            seen << t;
            EXPECT_GE(b->width(), b->sizeHint().width()) << t.toStdString();
        }
        EXPECT_TRUE(seen.contains(u"Remember password")) << seen.join(u'|').toStdString();
        // The links draw their titles themselves.
        int links = 0;
        for (QVButton* b : window.findChildren<QVButton*>()) {
            if (b->title() != QVLocalizedString("忘记密码") && b->title() != QVLocalizedString("注册账号"))
                continue;
            ++links;
            EXPECT_GE(b->width(), QFontMetrics(b->font()).horizontalAdvance(b->title())) << b->title().toStdString();
            EXPECT_LE(b->geometry().right(), b->parentWidget()->width()) << b->title().toStdString();
        }
        EXPECT_EQ(links, 2);
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}
