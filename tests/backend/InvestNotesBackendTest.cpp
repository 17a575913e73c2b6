// Investment notes on the back end: attribute type 2 of the member customized attributes, kept
// per account in storing order; paging by offset and limit; a value that is not a JSON object is
// refused; other attribute types still reach the panel templates.
#include "backend/BackendServer.h"
#include "backend/member/InvestNotes.h"
#include "backend/socket/SocketService.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace backend;

namespace investnotestest {

class InvestNotesBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = std::make_unique<BackendServer>();
        server->sessions().bind(QStringLiteral("sid-a1"), QStringLiteral("80000001"));
        server->sessions().bind(QStringLiteral("sid-a2"), QStringLiteral("80000001"));
        server->sessions().bind(QStringLiteral("sid-b"), QStringLiteral("80000002"));
    }

    SocketService::Answer ask(const std::string& sid, int type, const google::protobuf::Message& m)
    {
        PBRequest envelope;
        envelope.set_sid(sid);
        qv::QVAnyPacking::pack(m, envelope.mutable_payload());
        return server->sockets().handler(type)({SocketService::Platform, &envelope, nullptr});
    }
    bool set(const std::string& sid, const std::string& key, const std::string& value, int attributeType = 2)
    {
        MemberCustomizedAttributeSetRequest req;
        req.set_attributetype(attributeType);
        req.set_attributekey(key);
        req.set_attributevalue(value);
        const SocketService::Answer a = ask(sid, 137, req);
        return a.code == 0 && a.payload && static_cast<CommonBoolResponse&>(*a.payload).success();
    }
    bool del(const std::string& sid, const std::string& key)
    {
        MemberCustomizedAttributeDelRequest req;
        req.set_attributetype(2);
        req.set_attributekey(key);
        const SocketService::Answer a = ask(sid, 122, req);
        return a.code == 0 && a.payload && static_cast<CommonBoolResponse&>(*a.payload).success();
    }
    QStringList list(const std::string& sid, const std::string& offset = "0", const std::string& limit = "100",
                     int attributeType = 2)
    {
        MemberCustomizedAttributeBatchGetRequest req;
        req.set_attributetype(attributeType);
        req.set_offset(offset);
        req.set_limit(limit);
        const SocketService::Answer a = ask(sid, 121, req);
        QStringList out;
        if (a.code == 0 && a.payload)
            for (const std::string& s : static_cast<MemberCustomizedAttributeListResponse&>(*a.payload).data())
                out << QString::fromStdString(s);
        return out;
    }
    static std::string note(int n) { return "{\"Guid\":\"G" + std::to_string(n) + "\",\"Status\":0,\"Cont\":\"41\"}"; }

    std::unique_ptr<BackendServer> server;
};

TEST_F(InvestNotesBackend, StoresReplacesAndDeletesPerAccount)
{
    ASSERT_TRUE(set("sid-a1", "G1", note(1)));
    ASSERT_TRUE(set("sid-a1", "G2", note(2)));
    const std::string changed = "{\"Guid\":\"G1\",\"Status\":0,\"Title\":\"\\\"q\\\\\"}";
    ASSERT_TRUE(set("sid-a1", "G1", changed));
    // The account's other session sees both, the changed one still first; another account none.
    EXPECT_EQ(list("sid-a2"), (QStringList{QString::fromStdString(changed), QString::fromStdString(note(2))}));
    EXPECT_TRUE(list("sid-b").isEmpty());
    // Another account cannot delete them; their owner can, once.
    EXPECT_FALSE(del("sid-b", "G1"));
    EXPECT_TRUE(del("sid-a2", "G1"));
    EXPECT_FALSE(del("sid-a1", "G1"));
    EXPECT_EQ(list("sid-a1"), QStringList{QString::fromStdString(note(2))});
}

TEST_F(InvestNotesBackend, PagesByOffsetAndLimit)
{
    for (int i = 0; i < 137; ++i)
        ASSERT_TRUE(set("sid-a1", "G" + std::to_string(i), note(i)));
    EXPECT_EQ(list("sid-a1", "0", "100").size(), 100);
    const QStringList second = list("sid-a1", "100", "100");
    ASSERT_EQ(second.size(), 37);
    EXPECT_EQ(second.first(), QString::fromStdString(note(100)));
    EXPECT_TRUE(list("sid-a1", "137", "100").isEmpty());
    // An unreadable offset reads as the start.
    EXPECT_EQ(list("sid-a1", "x", "1"), QStringList{QString::fromStdString(note(0))});
}

TEST_F(InvestNotesBackend, RefusesBadNotesAndPassesOtherTypesOn)
{
    struct Case {
        const char* what;
        std::string key, value;
    };
    const Case cases[] = {{"not JSON", "G1", "{\"Guid\":"},
                          {"a JSON array", "G1", "[1,2]"},
                          {"an empty key", "", note(1)},
                          {"a blank key", "   ", note(1)},
                          {"a key too long", std::string(InvestNotes::kMaxKeyChars + 1, 'K'), note(1)},
                          {"a value too long",
                           "G1", "{\"Cont\":\"" + std::string(InvestNotes::kMaxValueChars, '4') + "\"}"}};
    for (const Case& c : cases)
        EXPECT_FALSE(set("sid-a1", c.key, c.value)) << c.what;
    EXPECT_TRUE(list("sid-a1").isEmpty());

    // A panel template (type 1) saved through 120 is listed for type 1 only, and a note is not.
    ASSERT_TRUE(set("sid-a1", "G1", note(1)));
    MemberCustomizedPanelSetRequest panel;
    panel.set_panelid("P1");
    panel.set_paneldata("{\"customPanelType\":1}");
    ASSERT_EQ(ask("sid-a1", 120, panel).code, 0);
    const QStringList panels = list("sid-a1", "0", "100", 1);
    ASSERT_EQ(panels.size(), 1);
    EXPECT_TRUE(panels.first().contains(QStringLiteral("customPanelType")));
    EXPECT_EQ(list("sid-a1"), QStringList{QString::fromStdString(note(1))});
}

// With a state folder, as ./run starts the back end, the notes outlive it: each account's own, in
// storing order, changes and deletions included; a file that cannot be read is kept aside.
TEST_F(InvestNotesBackend, NotesOfTheStateFolderOutliveTheBackEnd)
{
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    const auto restart = [&] {
        server = std::make_unique<BackendServer>();
        server->setStateDir(state.path());
        server->sessions().bind(QStringLiteral("sid-a1"), QStringLiteral("80000001"));
        server->sessions().bind(QStringLiteral("sid-b"), QStringLiteral("80000002"));
    };
    restart();
    ASSERT_TRUE(set("sid-a1", "G1", note(1)));
    ASSERT_TRUE(set("sid-a1", "G2", note(2)));
    ASSERT_TRUE(set("sid-a1", "G3", note(3)));
    ASSERT_TRUE(set("sid-b", "G9", note(9)));
    const std::string changed = "{\"Guid\":\"G2\",\"Status\":0,\"Title\":\"\u6e2f\u80a1\"}";
    ASSERT_TRUE(set("sid-a1", "G2", changed));
    ASSERT_TRUE(del("sid-a1", "G1"));
    restart();
    EXPECT_EQ(list("sid-a1"), (QStringList{QString::fromStdString(changed), QString::fromStdString(note(3))}));
    EXPECT_EQ(list("sid-b"), QStringList{QString::fromStdString(note(9))});

    // A damaged file: the store starts empty, the file is kept aside and not overwritten.
    server.reset();
    {
        QFile f(InvestNotes::notesPath(state.path()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{\"members\":");
    }
    restart();
    EXPECT_TRUE(list("sid-a1").isEmpty());
    EXPECT_TRUE(QFile::exists(InvestNotes::notesPath(state.path()) + QStringLiteral(".unreadable")));
}

} // namespace investnotestest
