// The back end's static pages for the quote-permission banner: the US option quote declaration
// (accept and decline post their bridge messages) and the account-opening guide's QR picture.
#include "tests/support/BackendProcess.h"

#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

// Checks the declaration for the two bridge messages in its source, and the picture for its type,
// its shape and the shade of two pixels. The content of the QR code is not decoded.
TEST(StaticPages, OptionDeclarationAndAccountOpeningQrCode)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();

    const qvtest::HttpsAnswer page = qvtest::BackendProcess::httpsGet(backend.httpsBaseUrl() + QStringLiteral("/pages/npuStatementOfOptionsQuote"));
    EXPECT_EQ(page.status, 200);
    // Only the start is compared, as a charset may follow the media type; the picture's type below
    // is compared whole.
    EXPECT_TRUE(page.contentType.startsWith("text/html"));
    EXPECT_TRUE(page.body.contains("QV:JSBRIDGE:CLOSE")) << "accepting closes the page";
    EXPECT_TRUE(page.body.contains("QV:JSBRIDGE:TERMINATE")) << "declining ends it";

    const qvtest::HttpsAnswer qr = qvtest::BackendProcess::httpsGet(backend.httpsBaseUrl() + QStringLiteral("/static/account/open-qrcode.png"));
    EXPECT_EQ(qr.status, 200);
    EXPECT_EQ(qr.contentType, "image/png");
    const QImage image = QImage::fromData(qr.body, "PNG");
    // Data that cannot be decoded gives a null image, and the pixel reads below must not run on
    // one.
    ASSERT_FALSE(image.isNull());
    // QR codes are square, so unequal sides would mean a cropped or stretched picture.
    EXPECT_EQ(image.width(), image.height());
    // A finder square in the top-left corner (dark), a quiet zone around it (light).
    EXPECT_LT(qGray(image.pixel(15, 15)), 60);
    // qGray() runs from 0 for black to 255 for white, so the limits of 60 and 200 leave room for
    // shades that are not pure.
    EXPECT_GT(qGray(image.pixel(2, 2)), 200);
}

// The option trading risk agreement is a real agreement in the terminal's interface language (its
// user agent's LANG/...), simplified Chinese without one; its sign button posts the signature.
TEST(StaticPages, OptionRiskAgreementInTheInterfaceLanguage)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    // The first two rows expect the same simplified page but look for different sentences, one on
    // buying options and one on selling them, so together they cover more of its text.
    const struct {
        const char* agent;
        const char* title;
        // Includes the tag's brackets, so the word has to be the end of a button's label and
        // cannot merely occur in the text.
        const char* sign;
        const char* text;
    } cases[] = {
        {"", "期权交易风险协议", ">签署</button>", "买入期权的最大损失为所付的全部权利金"},
        {"Mozilla/5.0 [QUVANET/1.0 LANG/zh_CN THEME/light]", "期权交易风险协议", ">签署</button>", "卖出期权的风险可能无限"},
        {"Mozilla/5.0 [QUVANET/1.0 LANG/zh_HK THEME/dark]", "期權交易風險協議", ">簽署</button>", "沽出期權的風險可能無限"},
        {"Mozilla/5.0 [QUVANET/1.0 LANG/en_US THEME/light]", "Option Trading Risk Agreement", ">Sign</button>",
         "The risk of selling options may be unlimited"},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since all rows run through the same lines.
        SCOPED_TRACE(c.agent);
        const qvtest::HttpsAnswer page = qvtest::BackendProcess::httpsGet(
            backend.httpsBaseUrl() + QStringLiteral("/pages/OptionTradingRiskAgreement"), QByteArray(c.agent));
        // Ends the whole test, so rows after a page that is not served are not tried.
        ASSERT_EQ(page.status, 200);
        // Page and table literals are both decoded as UTF-8, so the comparison does not depend on
        // the local encoding.
        const QString html = QString::fromUtf8(page.body);
        EXPECT_TRUE(html.contains(QStringLiteral("<title>%1</title>").arg(QString::fromUtf8(c.title))));
        EXPECT_TRUE(html.contains(QString::fromUtf8(c.sign)));
        EXPECT_TRUE(html.contains(QString::fromUtf8(c.text)));
        // Pages such as about carry this sentence; finding it here would mean the agreement was
        // answered with that general text.
        EXPECT_FALSE(html.contains(QStringLiteral("A page of the local back end")));
        EXPECT_TRUE(html.contains(QStringLiteral("id=\"sign\"")));
        // The text stops after the path, so any further arguments of the call are left open.
        EXPECT_TRUE(html.contains(QStringLiteral("qvSign('/pages/OptionTradingRiskAgreement/sign'")));
    }
}

// The risk disclosures shown before an order (condition orders, a first over-the-counter order,
// market orders) read in the terminal's interface language, their title too.
TEST(StaticPages, RiskDisclosuresInTheInterfaceLanguage)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    const struct {
        const char* agent;
        // Chooses the disclosure: 47 for condition orders, 107 for over-the-counter orders and 122
        // for market orders.
        const char* position;
        // The same for all three disclosures in one language, so it is the text below that tells
        // them apart.
        const char* title;
        const char* text;
    } cases[] = {
        {"", "47", "风险披露声明", "条件单风险披露"},
        {"Mozilla/5.0 [QUVANET/1.0 LANG/zh_HK THEME/dark]", "47", "風險披露聲明", "條件單風險披露：條件單在觸發條件滿足時"},
        {"Mozilla/5.0 [QUVANET/1.0 LANG/en_US THEME/light]", "47", "Risk Disclosure Statement",
         "Condition order risk disclosure"},
        {"Mozilla/5.0 [QUVANET/1.0 LANG/zh_HK THEME/light]", "107", "風險披露聲明", "場外交易風險披露"},
        {"Mozilla/5.0 [QUVANET/1.0 LANG/en_US THEME/dark]", "122", "Risk Disclosure Statement", "Market order risk disclosure"},
        {"Mozilla/5.0 [QUVANET/1.0 LANG/zh_CN THEME/light]", "122", "风险披露声明", "市价单风险披露"},
    };
    for (const auto& c : cases) {
        // One operand has to be a std::string, as two char pointers cannot be joined with +.
        SCOPED_TRACE(std::string(c.agent) + " " + c.position);
        const qvtest::HttpsAnswer page = qvtest::BackendProcess::httpsGet(
            backend.httpsBaseUrl() + QStringLiteral("/pages/riskDisclosure?position=") + QString::fromLatin1(c.position),
            QByteArray(c.agent));
        ASSERT_EQ(page.status, 200);
        const QString html = QString::fromUtf8(page.body);
        EXPECT_TRUE(html.contains(QStringLiteral("<title>%1</title>").arg(QString::fromUtf8(c.title))));
        EXPECT_TRUE(html.contains(QString::fromUtf8(c.text)));
    }
    // 9 is none of the positions used above. An unknown position must be refused, not answered
    // with a general page.
    EXPECT_EQ(qvtest::BackendProcess::httpsGet(backend.httpsBaseUrl() + QStringLiteral("/pages/riskDisclosure?position=9")).status,
              404);
}

// The pages the login window (注册账号, 忘记密码), the menus, the settings and the trade page's funds
// menu open (unified buying power with it) read in the terminal's interface language, their title and close button too: an
// English page holds no Chinese character at all.
TEST(StaticPages, LoginMenuAndFundsPagesInTheInterfaceLanguage)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    // Named because the loop also compares the agent, to decide which rows must be free of Chinese
    // characters.
    const QByteArray simplified = "Mozilla/5.0 [QUVANET/1.0 LANG/zh_CN THEME/light]";
    const QByteArray traditional = "Mozilla/5.0 [QUVANET/1.0 LANG/zh_HK THEME/dark]";
    const QByteArray english = "Mozilla/5.0 [QUVANET/1.0 LANG/en_US THEME/light]";
    // A sample, not every page in every language: help is asked for in simplified Chinese only,
    // about in English only.
    const struct {
        QByteArray agent;
        const char* page;
        const char* title;
        const char* text; // a line of the page's own content
        // The label of a button on the page: the closing one, or the sign-up button in the
        // UnifiedPurchasingPowerSettings rows.
        const char* close;
    } cases[] = {
        {simplified, "registerAccount", "注册账号", "开立证券账户须本人办理", "关闭"},
        {traditional, "registerAccount", "註冊賬號", "開立證券賬戶須本人辦理", "關閉"},
        {english, "registerAccount", "Sign up", "A securities account is opened in person", "Close"},
        {english, "findLoginPwd", "Reset login password", "Call customer service", "Close"},
        {traditional, "findLoginPwd", "找回登錄密碼", "服務時間", "關閉"},
        {simplified, "findLoginPwd", "找回登录密码", "服务时间", "关闭"},
        {english, "about", "About Us", "A page of the local back end.", "Close"},
        {simplified, "help", "使用帮助", "本地后端的页面。", "关闭"},
        {traditional, "modifyLoginPwd", "修改登錄密碼", "本地後端的頁面。", "關閉"},
        {english, "onlineCustomerService", "Online service", "A page of the local back end.", "Close"},
        {english, "feedback", "Feedback", "A page of the local back end.", "Close"},
        {simplified, "DEPOSIT_H5", "存入资金", "388-512-0-036871-0", "关闭"},
        {english, "DEPOSIT_H5", "Deposit funds", "HUITONG BANK (HONG KONG) LIMITED", "Close"},
        {traditional, "WITHDRAW_H5", "提取資金", "提取申請提交後不可撤回", "關閉"},
        {english, "WITHDRAW_H5", "Withdraw funds", "<td>HK$100.00 / US$20.00</td>", "Close"},
        {english, "MUTUAL_TRANSFER_H5", "Securities-futures transfer", "Securities → futures<br>Futures → securities", "Close"},
        {traditional, "MUTUAL_TRANSFER_H5", "證期互轉", "期貨賬戶", "關閉"},
        {english, "UnifiedPurchasingPowerSettings", "Unified Buying Power", "'Unified buying power is on'", "Sign up"},
        {traditional, "UnifiedPurchasingPowerSettings", "統一購買力", "'開通失敗'", "開通"},
    };
    // Matches characters of the Han script, simplified and traditional alike; full-width commas
    // and similar punctuation do not belong to it.
    const QRegularExpression chinese(QStringLiteral("\\p{Han}"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.agent.toStdString() + " " + c.page);
        const qvtest::HttpsAnswer page = qvtest::BackendProcess::httpsGet(
            backend.httpsBaseUrl() + QStringLiteral("/pages/") + QString::fromLatin1(c.page), c.agent);
        ASSERT_EQ(page.status, 200);
        const QString html = QString::fromUtf8(page.body);
        EXPECT_TRUE(html.contains(QStringLiteral("<title>%1</title>").arg(QString::fromUtf8(c.title)))) << html.toStdString();
        // Some of these lines take in tags or the quote marks of a script string, so the page
        // source is searched, not the text a reader sees. Writing an arrow as an entity, for
        // example, would break the match.
        EXPECT_TRUE(html.contains(QString::fromUtf8(c.text)));
        // The match begins with the end of the opening tag, so the label must be the button's
        // entire content.
        EXPECT_TRUE(html.contains(QStringLiteral("\">%1</button>").arg(QString::fromUtf8(c.close))));
        // Applies to the whole source, so a Chinese comment or script message in an English page
        // fails as well.
        if (c.agent == english)
            EXPECT_FALSE(html.contains(chinese)) << html.toStdString();
    }
}
