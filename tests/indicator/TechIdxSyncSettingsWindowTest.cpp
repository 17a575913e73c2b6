// The settings window against the local back end: an edited indicator is uploaded at once, one
// indicator at a time.
#include "tests/data/MemberBackendFixture.h"

#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "indicator/settings/QVTechConfigUnitView.h"
#include "indicator/settings/QVTechConfigView.h"
#include "indicator/settings/QVTechnicalIndexVC.h"
#include "indicator/settings/QVTechnicalIndicatorWindow.h"
#include "net/http/QVNetworking.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>

namespace {

// Each test runs as one logged-in member. SetUp registers a session at the local back end and then
// puts the same sid into UserModel; TearDown empties it before the base fixture goes down, because
// currentUser() is shared and would carry the sid into the next test.
class TechIdxSyncSettingsWindow : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("local-window"); });
        backend.control(QStringLiteral("/login/bind"),
                        {{QStringLiteral("sid"), QStringLiteral("sid-tech-window")}, {QStringLiteral("memberId"), QStringLiteral("80000001")}});
        UserModel::currentUser().setSid(QStringLiteral("sid-tech-window"));
    }
    void TearDown() override
    {
        UserModel::currentUser().setSid(QString());
        membertest::BackendFixture::TearDown();
    }
    // The back end itself counts the requests it got for a path, so this sees what arrived, not
    // what the client meant to send. A reply without "count" reads as 0.
    int count(const QString& path)
    {
        return backend.control(QStringLiteral("/https/count"), {{QStringLiteral("path"), path}}).value(u"count").toInt();
    }
};

const QString kSet = QStringLiteral("/memberpref/setGraphIndex");

// Text that doesn't parse, or a value of another kind, gives an empty object, so a field read from
// it is 0 and a comparison with 7 fails.
QJsonObject record(const QJsonValue& value)
{
    // The record travels as a JSON object or as its JSON text.
    if (value.isString())
        return QJsonDocument::fromJson(value.toString().toUtf8()).object();
    return value.toObject();
}

} // namespace

TEST_F(TechIdxSyncSettingsWindow, MacdPeriodsEditedInTheWindowReachTheService)
{
    QVTechnicalIndicatorWindow window(QRect(0, 0, 600, 480), 1000);
    window.show();
    window.selectTechType(1);
    QVTechConfigView* page = window.techVc()->currentConfigView();
    ASSERT_TRUE(page && page->techType() == 1);
    QLineEdit* shortPeriod = page->unitViewForIdx(0)->txtPeriod();
    shortPeriod->setFocus();
    // The old period goes first, so the typed 7 is the whole text and not a digit added to it.
    shortPeriod->clear();
    QTest::keyClicks(shortPeriod, QStringLiteral("7"));
    // No Return is pressed: typing alone has to start the upload. The count must be exactly 1 with
    // no request still running, so clearing and typing together may send only one record.
    ASSERT_TRUE(membertest::waitFor([&] { return count(kSet) == 1 && QVNetworking::sharedRequest().runningTaskCount() == 0; }));
    const QJsonObject buzz = seen(kSet)[u"buzz"].toObject();
    EXPECT_EQ(buzz.value(u"prefType").toInt(), 97) << "MACD is a sub-chart indicator";
    EXPECT_EQ(buzz.value(u"indexType").toString(), u"MACD");
    EXPECT_EQ(record(buzz.value(u"prefValue")).value(u"shortCycle").toInt(), 7);
}
