// The login window in English: its check boxes and links, whose English words run longer than
// the Chinese ones, are as wide as their texts.
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/login/QVLoginForm.h"
#include "ui/controls/QVButton.h"
#include "ui/login/QVLoginWC.h"

#include <QAbstractButton>
#include <QJsonValue>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>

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

// The account field's hint names the region and the word as each language joins them: English
// puts a blank between ("China mobile number", never "Chinamobile number"); Chinese runs them on.
TEST(LoginWindowEnglish, ThePhoneHintJoinsRegionAndWordAsTheLanguageDoes)
{
    struct Case {
        QVLocalizer::Language language;
        qint64 type;
        const char* word;
        bool blank;
    };
    const Case cases[] = {
        {QVLocalizer::English, 2, "mobile number", true},
        {QVLocalizer::TraditionalChinese, 1, "手機號", false},
        {QVLocalizer::SimplifiedChinese, 0, "手机号", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(QVLocalizer::setLanguage(c.language));
        QVClientConfig::shareClientConfig().setLocalizedType(c.type);
        QVLoginWC window;
        window.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(window.loginAccountType(), qint64(qv::kLoginPhoneMode)) << "the window opens on the phone login";
        ASSERT_TRUE(window.currentRegion().has_value());
        const QString region = window.currentRegion()->subtitle(int(c.type));
        ASSERT_FALSE(region.isEmpty());
        const QString word = QString::fromUtf8(c.word);
        EXPECT_EQ(window.txtAccount()->placeholderText(), c.blank ? region + u' ' + word : region + word);
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
    QVClientConfig::shareClientConfig().setLocalizedType(0);
}

// With no page to open, "注册账号" and "忘记密码" say where to turn: the tip (a sentence and the
// service number) stands whole between the logo and the account field in every language, where a
// one-line strip of the field's width cut it at both ends.
TEST(LoginWindowTips, TheNoPageTipsStandWholeBetweenTheLogoAndTheFields)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    const QString phone = config.customerServicePhone();
    config.setCustomerServicePhone(QStringLiteral("400-000-0000"));
    config.urls().setValueForKey(QJsonValue(QString()), QStringLiteral("registerAccount"));
    config.urls().setValueForKey(QJsonValue(QString()), QStringLiteral("findLoginPwd"));
    const QVLocalizer::Language languages[] = {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese,
                                               QVLocalizer::English};
    for (QVLocalizer::Language language : languages) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        QVLoginWC window;
        window.show();
        QCoreApplication::processEvents();
        for (bool forgot : {false, true}) {
            SCOPED_TRACE(testing::Message() << "language " << int(language) << (forgot ? " 忘记密码" : " 注册账号"));
            forgot ? window.forgetPwdAction() : window.registerAction();
            QLabel* tip = window.txtErrorTips();
            ASSERT_TRUE(window.isErrorTipsShown());
            ASSERT_TRUE(tip->text().endsWith(u"400-000-0000")) << tip->text().toStdString();
            const int flags = Qt::AlignHCenter | (tip->wordWrap() ? int(Qt::TextWordWrap) : 0);
            const QRect needed = QFontMetrics(tip->font()).boundingRect(QRect(0, 0, tip->width(), 10000), flags, tip->text());
            EXPECT_LE(needed.width(), tip->width()) << tip->text().toStdString();
            EXPECT_LE(needed.height(), tip->height()) << tip->text().toStdString();
            EXPECT_GE(QFontInfo(tip->font()).pixelSize(), 9) << "still readable";
            // Clear of the logo above and the account field below, inside the window.
            EXPECT_GE(tip->geometry().top(), 124);
            EXPECT_LE(tip->geometry().bottom(), 159);
            EXPECT_GE(tip->geometry().left(), 0);
            EXPECT_LE(tip->geometry().right(), tip->parentWidget()->width());
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
    config.setCustomerServicePhone(phone);
}
