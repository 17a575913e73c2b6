// The trade password panel's answer matrix by trade type, the password check and the sending
// rule, without widgets.
#include "data/login/QVTradeUnlockRules.h"

#include <gtest/gtest.h>

using qv::TradeUnlockOutcome;
using qv::TradeUnlockRules;

// Every row is one answer to an unlock request and the complete outcome expected of it. The stock
// and futures codes are judged apart, and the trade type decides which side matters for closing
// the panel: stock "0" with futures "1" closes it for type 0, but for types 3 and 4 it stays open
// and shows the futures message.
TEST(TradeUnlockRules, UnlockAnswerMatrix)
{
    using A = TradeUnlockOutcome::Alert;
    // Rows are filled by position and five flags stand side by side, so inserting or swapping a
    // field shifts the meaning of every row and can still compile. Add new fields together with a
    // value in each row.
    struct Case {
        const char* name;
        // The code of the answer as a whole. When it is 20001 the per-market codes are empty, the
        // red text is the overall message, and the host is not called.
        int code;
        // The stock side's own code, "0" meaning success. Its message is the fixed S-msg and the
        // futures side's is F-msg, so the expected text shows which side the rule took it from.
        const char* stock;
        const char* futures;
        int tradeType;
        // Matters for stock code 30018: with the pairs panel up the message goes to that panel,
        // without it to the red line.
        bool pairsShown;
        // expected
        bool setStock, setFutures, close, closeUnlessNewDevice;
        const char* red;
        const char* pairs;
        const char* secondFactor;
        A alert;
        bool callHost;
    } cases[] = {
        {"full unlock", 0, "0", "0", 4, false, true, true, false, true, "", "", "", A::None, true},
        {"HK: stock ok, futures failing", 0, "0", "1", 0, false, true, false, true, false, "", "", "", A::None, true},
        {"all: stock ok, futures failing", 0, "0", "1", 4, false, true, false, false, false, "F-msg", "", "", A::None, true},
        {"futures: locked futures", 0, "0", "2", 3, false, true, false, true, false, "", "", "", A::FuturesLocked, true},
        {"futures: futures failing", 0, "0", "1", 3, false, true, false, false, false, "F-msg", "", "", A::None, true},
        {"HK: futures ok, stock failing", 0, "9", "0", 0, false, false, true, false, false, "S-msg", "", "", A::None, true},
        {"HK: both failing", 0, "9", "9", 0, false, false, false, false, false, "S-msg", "", "", A::None, true},
        {"all: futures ok, stock failing", 0, "9", "0", 4, false, false, true, false, false, "S-msg", "", "", A::None, true},
        {"device binding needed", 0, "30017", "1", 4, false, false, false, false, false, "", "", "0", A::None, true},
        {"code refused, panel up", 0, "30018", "1", 4, true, false, false, false, false, "", "S-msg", "", A::None, true},
        {"code refused, no panel", 0, "30018", "1", 4, false, false, false, false, false, "S-msg", "", "", A::None, true},
        {"HK: long unused", 0, "20037", "1", 0, false, false, false, true, false, "", "", "", A::ResetPassword, true},
        {"HK: upgrading", 0, "20029", "1", 0, false, false, false, false, false, "正在升级融资账户,请稍后重试！", "", "", A::None, true},
        {"all: upgrading is not single-market", 0, "20029", "0", 4, false, false, true, false, false, "S-msg", "", "", A::None, true},
        {"wrong password", 20001, "", "", 0, false, false, false, false, false, "wrong", "", "", A::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TradeUnlockOutcome o = TradeUnlockRules::unlockAnswer(
            c.code, QStringLiteral("wrong"),
            {QString::fromLatin1(c.stock), QStringLiteral("S-msg"), QString::fromLatin1(c.futures), QStringLiteral("F-msg")},
            c.tradeType, c.pairsShown, QStringLiteral("85212345678"));
        EXPECT_EQ(o.setStock, c.setStock);
        EXPECT_EQ(o.setFutures, c.setFutures);
        EXPECT_EQ(o.close, c.close);
        EXPECT_EQ(o.closeUnlessNewDevice, c.closeUnlessNewDevice);
        // The upgrading row expects Chinese text, so this column is read as UTF-8; fromLatin1,
        // enough for the plain codes, would garble it.
        EXPECT_EQ(o.redMessage, QString::fromUtf8(c.red));
        EXPECT_EQ(o.pairsMessage, QString::fromUtf8(c.pairs));
        EXPECT_EQ(o.secondFactor, QString::fromLatin1(c.secondFactor));
        EXPECT_EQ(o.alert, c.alert);
        EXPECT_EQ(o.callHost, c.callHost);
        // Holds for each row, the refused password included. The 20026 answer further down is the
        // case that leaves the clock alone.
        EXPECT_TRUE(o.restartClock);
        EXPECT_FALSE(o.initialPassword);
    }
    // The last argument is the service phone number, which ends the text of the locked-futures
    // alert. Only the ending is compared, so the wording before it may change.
    const TradeUnlockOutcome locked = TradeUnlockRules::unlockAnswer(0, {}, {"0", "", "2", ""}, 3, false, QStringLiteral("85212345678"));
    EXPECT_TRUE(locked.alertText.endsWith(u"客服电话：85212345678"));
    // Code 20026 takes a path of its own: it flags the initial password and neither calls the host
    // nor restarts the clock.
    const TradeUnlockOutcome initial = TradeUnlockRules::unlockAnswer(20026, QStringLiteral("x"), {}, 0, true);
    EXPECT_TRUE(initial.initialPassword);
    EXPECT_FALSE(initial.callHost);
    EXPECT_FALSE(initial.restartClock);
    // Asking for permission follows the stock side: stock "0" asks although futures failed, while
    // stock "9" does not ask although futures succeeded. That second answer still clears the
    // time-out, so one unlocked side is enough for it.
    EXPECT_TRUE(TradeUnlockRules::unlockAnswer(0, {}, {"0", "", "1", ""}, 0, false).askPermission);
    EXPECT_FALSE(TradeUnlockRules::unlockAnswer(0, {}, {"9", "", "0", ""}, 0, false).askPermission);
    EXPECT_TRUE(TradeUnlockRules::unlockAnswer(0, {}, {"9", "", "0", ""}, 0, false).clearTimeOut);
}

TEST(TradeUnlockRules, PasswordCheckAndWhatTheSixthDigitSends)
{
    const auto checked = TradeUnlockRules::checkAnswer(0, {}, true, true);
    EXPECT_TRUE(checked.reportToHost);
    EXPECT_FALSE(checked.resetEntry);
    const auto refused = TradeUnlockRules::checkAnswer(20001, QStringLiteral("密码错误"), false, true);
    EXPECT_TRUE(refused.reportToHost);
    EXPECT_TRUE(refused.resetEntry);
    EXPECT_EQ(refused.redMessage, u"密码错误");
    EXPECT_TRUE(TradeUnlockRules::checkAnswer(0, {}, true, false).secondFactor);
    // The last flag decides whether code 20037 closes the panel: false closes it along with the
    // reset alert, true keeps it open.
    const auto longUnused = TradeUnlockRules::checkAnswer(20037, {}, false, false);
    EXPECT_TRUE(longUnused.resetAlert);
    EXPECT_TRUE(longUnused.close);
    EXPECT_FALSE(TradeUnlockRules::checkAnswer(20037, {}, false, true).close);

    // With the first argument true, a check is sent even for verify type "0". With it false the
    // type decides: "0" logs in with the device, "1" checks, and an empty or other type is
    // reported as bad instead of falling back to one of them.
    EXPECT_EQ(TradeUnlockRules::sendFor(true, QStringLiteral("0")), TradeUnlockRules::Send::Check);
    EXPECT_EQ(TradeUnlockRules::sendFor(false, QStringLiteral("0")), TradeUnlockRules::Send::LoginWithDevice);
    EXPECT_EQ(TradeUnlockRules::sendFor(false, QStringLiteral("1")), TradeUnlockRules::Send::Check);
    EXPECT_EQ(TradeUnlockRules::sendFor(false, QString()), TradeUnlockRules::Send::BadVerifyType);
    EXPECT_EQ(TradeUnlockRules::sendFor(false, QStringLiteral("2")), TradeUnlockRules::Send::BadVerifyType);

    // The text is cut to six digits but the count is taken before the cut. "12345678" gives
    // "123456" and a count of 8, so a caller can tell an overlong entry from an exact one;
    // letters, spaces and dashes are not counted.
    int typed = 0;
    EXPECT_EQ(TradeUnlockRules::digitsOf(QStringLiteral("12a3 4-5"), &typed), u"12345");
    EXPECT_EQ(typed, 5);
    EXPECT_EQ(TradeUnlockRules::digitsOf(QStringLiteral("12345678"), &typed), u"123456");
    EXPECT_EQ(typed, 8);
}

TEST(TradeUnlockRules, FuturesPasswordReset)
{
    // The reset mode sends the new password whatever the mode and verify type.
    EXPECT_EQ(TradeUnlockRules::sendFor(false, QStringLiteral("0"), true), TradeUnlockRules::Send::SpPwdReset);
    // Verify type "x" is not one of the known ones, yet the reset flag wins before the type is
    // looked at.
    EXPECT_EQ(TradeUnlockRules::sendFor(true, QStringLiteral("x"), true), TradeUnlockRules::Send::SpPwdReset);
    const auto done = TradeUnlockRules::spResetAnswer(0, {});
    EXPECT_TRUE(done.success);
    EXPECT_FALSE(done.resetEntry);
    const auto refused = TradeUnlockRules::spResetAnswer(30001, QStringLiteral("新密码不符合规则"));
    EXPECT_FALSE(refused.success);
    EXPECT_TRUE(refused.resetEntry);
    EXPECT_EQ(refused.redMessage, u"新密码不符合规则");
}
