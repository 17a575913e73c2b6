// The open-account guidance: texts and the button by market and account state, the futures code
// without a button (whose action then does nothing), and the fallback account-opening address.
#include "app/QVDialogServices.h"
#include "trade/workspace/QVOpenNewAccountVC.h"
#include "data/session/UserModel.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace openaccounttest {

QString u8(const char* s) { return QString::fromUtf8(s); }

TEST(OpenAccountGuidance, StatesByMarket)
{
    QStringList targets;
    QVOpenNewAccountVC::hooks().openWebTarget = [&](const QString& t, const QString& f) { targets << t + u'|' + f; };
    QVOpenNewAccountVC::hooks().accountOpeningUrl = [] { return QStringLiteral("https://broker.example.com/account"); };
    std::unique_ptr<QVOpenNewAccountVC> vc(QVOpenNewAccountVC::createNewAccount());
    vc->resize(600, 400);
    vc->show();
    UserModel& u = UserModel::currentUser();

    // US under review: the review text, no button.
    u.setUsStockStatus(QStringLiteral("1"));
    vc->setTradeType(2);
    EXPECT_EQ(vc->txtInfo()->text(), u8("美股开户审批中，需要1-2个工作日，请耐心等待。"));
    EXPECT_FALSE(vc->jumpBtn()->isVisible());

    // A-share not opened, then opened ("2"): the text stays as it was, the button shows.
    u.setAgtStockStatus(QStringLiteral("0"));
    vc->setTradeType(1);
    EXPECT_EQ(vc->txtInfo()->text(), u8("您需要先开通A股通账户"));
    u.setAgtStockStatus(QStringLiteral("2"));
    vc->setTradeType(1);
    EXPECT_EQ(vc->txtInfo()->text(), u8("您需要先开通A股通账户"));
    EXPECT_TRUE(vc->jumpBtn()->isVisible());
    EXPECT_EQ(vc->jumpBtn()->text(), u8("去开户"));
    vc->clickActionJumpWeb();
    EXPECT_EQ(targets, QStringList{QStringLiteral("12013|https://broker.example.com/account")});

    // Futures: the code, the centred prompt, no button; the action does nothing.
    targets.clear();
    vc->setTradeType(3);
    EXPECT_EQ(vc->iconName(), QStringLiteral("QVTrade_futures_code"));
    EXPECT_EQ(vc->txtInfo()->text(), u8("请扫码开通期货账户"));
    EXPECT_FALSE(vc->jumpBtn()->isVisible());
    vc->clickActionJumpWeb();
    EXPECT_TRUE(targets.isEmpty());

    QVOpenNewAccountVC::hooks() = {};
    UserModel::resetForTesting();
}

TEST(OpenAccountGuidance, FallbackAccountOpeningAddress)
{
    const struct {
        const char* site;
        const char* page;
    } cases[] = {
        {"https://broker.example.com", "https://broker.example.com/account"},
        {"https://broker.example.com/help/feedback?from=pc#top", "https://broker.example.com/account"},
        {"https://user:pw@broker.example.com:8443/x", "https://broker.example.com:8443/account"},
        {"", ""},
        {"not an address", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::accountOpeningPageUrl(QString::fromLatin1(c.site)), QString::fromLatin1(c.page)) << c.site;
}

} // namespace openaccounttest
