// The hot-key table's server copy (member preference 102) against the local back end.
#include "tests/data/MemberBackendFixture.h"
#include "tests/data/ShortcutTestSupport.h"

#include <QJsonDocument>

namespace {

class ShortcutSync : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(openSession(sid));
        UserModel::currentUser().setSid(sid);
    }
    void TearDown() override
    {
        UserModel::currentUser().setSid(QString());
        membertest::BackendFixture::TearDown();
    }

    bool upload()
    {
        int done = -1;
        login.dc().uploadDataToServer([&](bool ok) { done = ok; });
        EXPECT_TRUE(membertest::waitFor([&] { return done >= 0; }));
        return done == 1;
    }
    bool query()
    {
        int done = -1;
        login.dc().requestPreferenceInfoFromServerWithAction([&](bool ok) { done = ok; });
        EXPECT_TRUE(membertest::waitFor([&] { return done >= 0; }));
        return done == 1;
    }
    // Makes the query answer "data" with the given value (an "ok" answer).
    void answerQueryWith(const QJsonValue& data)
    {
        QJsonObject body{{QStringLiteral("ro"), QJsonObject{{QStringLiteral("respCode"), QStringLiteral("0000")},
                                                             {QStringLiteral("ok"), true}}},
                         {QStringLiteral("data"), data}};
        backend.control(QStringLiteral("/http/fault"),
                        {{QStringLiteral("path"), QStringLiteral("/memberpref/queryPref")},
                         {QStringLiteral("status"), 200},
                         {QStringLiteral("body"), QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact))},
                         {QStringLiteral("once"), true}});
    }
    qint64 keyOf(const char* keyId) { return login.dc().shortcutForKeyId(QString::fromUtf8(keyId))->keyCode(); }

    QString sid = QStringLiteral("sid-shortcuts");
    shortcuttest::LoggedIn login;
};

} // namespace

TEST_F(ShortcutSync, UploadSendsTheNestedTableAndTheQueryBringsItBack)
{
    QVShortcutDataCenter& dc = login.dc();
    dc.shortcutForKeyId(QStringLiteral("KeyId_OpenMini"))->setKeyCode(-1); // cleared, as the recorder does
    dc.shortcutForKeyId(QStringLiteral("KeyId_OpenMini"))->setModifierFlags(0);
    dc.shortcutForKeyId(QStringLiteral("KeyId_Buy"))->setKeyCode(11);
    dc.shortcutForKeyId(QStringLiteral("KeyId_Buy"))->setModifierFlags(QVShortCut::kControl | QVShortCut::kShift);
    dc.setHadUpload(false);
    ASSERT_TRUE(upload());
    EXPECT_TRUE(dc.hadUpload());

    const QJsonObject sent = seen(QStringLiteral("/memberpref/setPref"))[u"buzz"].toObject();
    EXPECT_EQ(sent[u"prefType"].toString(), u"102");
    ASSERT_TRUE(sent[u"prefValue"].isObject()) << "a nested object, not a text";
    const QJsonArray general = sent[u"prefValue"][u"General"].toArray();
    ASSERT_EQ(general.size(), 3);
    const QJsonObject mini = general[1].toObject();
    EXPECT_EQ(QJsonDocument(mini).toJson(QJsonDocument::Compact).toStdString(),
              R"({"KeyCode":-1,"KeyFlags":0,"KeyId":"KeyId_OpenMini","KeyValue":""})");
    EXPECT_EQ(general[0][u"KeyValue"].toString(), u"⌃⇧L");
    EXPECT_EQ(sent[u"prefValue"][u"Trade"].toArray().size(), 22);

    // The next login starts from the local store (nothing was saved here) until it asks the server.
    UserModel::currentUser().quitLogin();
    UserModel::currentUser().setSid(sid);
    EXPECT_EQ(keyOf("KeyId_OpenMini"), 46);
    login.dc().registeHotKeys();
    ASSERT_TRUE(query());
    EXPECT_TRUE(login.dc().hadReqData());
    EXPECT_EQ(keyOf("KeyId_OpenMini"), -1);
    EXPECT_EQ(keyOf("KeyId_Buy"), 11);
    EXPECT_EQ(seen(QStringLiteral("/memberpref/queryPref"))[u"buzz"][u"prefType"].toString(), u"102");
    // The server copy is stored and registered again.
    const QVariantMap stored =
        QVPreferenceManager::getPreferenceValueByKey(QVShortcutDataCenter::kHotKeyPreferenceKey).toMap();
    EXPECT_EQ(stored.value(QStringLiteral("Trade")).toList().size(), 22);
    EXPECT_TRUE(login.backend->holds(11, QVShortCut::kControl | QVShortCut::kShift));
    EXPECT_FALSE(login.backend->holds(46, QVShortCut::kControl));
}

TEST_F(ShortcutSync, DownloadedDataOfTheWrongShapeIsAFailedSync)
{
    struct Case {
        const char* what;
        QJsonValue data;
        bool ok;
    } cases[] = {
        {"nothing stored yet", QJsonValue(QString()), true},
        {"an empty object", QJsonValue(QStringLiteral("{}")), true},
        {"an array", QJsonValue(QStringLiteral("[1,2]")), false},
        {"not JSON", QJsonValue(QStringLiteral("{General:")), false},
        {"no group", QJsonValue(QStringLiteral("{\"Other\":[]}")), false},
        {"a number", QJsonValue(5), false},
        {"one group",
         QJsonValue(QStringLiteral("{\"Market\":[{\"KeyId\":\"KeyId_F10\",\"KeyCode\":\"101\",\"KeyFlags\":0,\"KeyValue\":\"F9\"}]}")),
         true},
    };
    for (const Case& c : cases) {
        answerQueryWith(c.data);
        EXPECT_EQ(query(), c.ok) << c.what;
        EXPECT_EQ(login.dc().hadReqData(), c.ok) << c.what;
        EXPECT_EQ(keyOf("KeyId_OpenMini"), 46) << c.what;
    }
    EXPECT_EQ(keyOf("KeyId_F10"), 101) << "the one good table was applied";

    // A refused query and a transport failure fail as well.
    backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/memberpref/queryPref")},
                                                    {QStringLiteral("respCode"), QStringLiteral("9999")},
                                                    {QStringLiteral("once"), true}});
    EXPECT_FALSE(query());
    backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/memberpref/queryPref")},
                                                    {QStringLiteral("status"), 500},
                                                    {QStringLiteral("once"), true}});
    EXPECT_FALSE(query());
    EXPECT_FALSE(login.dc().hadReqData());
}

TEST_F(ShortcutSync, UnsentLocalEditsGoUpBeforeTheServerCopyIsTaken)
{
    // The server holds an older table of this member.
    QVShortcutDataCenter& dc = login.dc();
    dc.shortcutForKeyId(QStringLiteral("KeyId_F10"))->setKeyCode(101);
    ASSERT_TRUE(upload());
    // A local edit that has not been uploaded yet.
    dc.shortcutForKeyId(QStringLiteral("KeyId_F10"))->setKeyCode(103);
    dc.savePreference();
    dc.setHadUpload(false);

    // While the upload fails the local table stays and the sync counts as failed.
    backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/memberpref/setPref")},
                                                    {QStringLiteral("respCode"), QStringLiteral("9999")},
                                                    {QStringLiteral("once"), true}});
    EXPECT_FALSE(query());
    EXPECT_FALSE(dc.hadUpload());
    EXPECT_EQ(keyOf("KeyId_F10"), 103);

    EXPECT_TRUE(query());
    EXPECT_TRUE(dc.hadUpload());
    EXPECT_EQ(keyOf("KeyId_F10"), 103) << "the server copy now is the local edit";
    // An upload refused by the server leaves hadUpload as it was.
    dc.setHadUpload(false);
    backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/memberpref/setPref")},
                                                    {QStringLiteral("status"), 500},
                                                    {QStringLiteral("once"), true}});
    EXPECT_FALSE(upload());
    EXPECT_FALSE(dc.hadUpload());
}
