// Node lists in both wire formats, node and address equality, and the stored fastest node.
#include "net/nodes/NodeListParser.h"
#include "net/nodes/QVServerIPNode.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Feeds JSON literals to the two list readers of NodeListParser and checks the QVServerIPNode
// values they build. Both readers put the quote, push and platform servers at positions 0, 1 and 2
// of ipList, whatever their order in the JSON, so the tests pick servers by index. Later tests
// pass nodes through toFastNodeDictionary and fromFastNodeDictionary, and compare them with
// isEqualToNode. The tests share no state, only the helper that turns a literal into the value a
// reader takes.
QJsonValue json(const char* text)
{
    QJsonParseError e{};
    const auto doc = QJsonDocument::fromJson(QByteArray(text), &e);
    // A literal that does not parse is recorded as a failure with its text, but the test goes on
    // with an empty object.
    EXPECT_EQ(e.error, QJsonParseError::NoError) << text;
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

using qv::NodeListParser;

} // namespace

// A node is kept or skipped by how many servers it lists, not by which kinds they are: SG01 with
// two is skipped, while US01 with three is kept although none of them is a platform server.
TEST(NodeListFile, SlotsExtrasSkipsAndFieldForms)
{
    // The two kept nodes cover both forms of a field: HK01 has a number as id and a text as
    // weight, US01 the reverse. HK01 also lists its servers out of slot order.
    const auto nodes = NodeListParser::parseIPNodesListNode(json(R"([
      {"id": 7, "code": "HK01", "name": "香港一", "tc_name": "香港一", "weight": "2.5",
       "servers": [
         {"ip": "10.0.0.3", "name": "pt", "owner_type": "pc-platform-socket", "port": 9003},
         {"ip": "10.0.0.1", "name": "hq-old", "owner_type": "pc-hq-socket", "port": 9001},
         {"ip": "10.0.0.9", "name": "web", "owner_type": "pc-web-socket", "port": 70000},
         {"ip": "10.0.0.11", "name": "hq", "owner_type": "pc-hq-socket", "port": 9011},
         {"ip": "10.0.0.2", "name": "push", "owner_type": "pc-hq-push-socket", "port": 9002}]},
      {"id": "x", "code": "SG01", "servers": [
         {"ip": "1.1.1.1", "owner_type": "pc-hq-socket", "port": 1},
         {"ip": "1.1.1.2", "owner_type": "pc-hq-push-socket", "port": 2}]},
      {"id": "n3", "code": "US01", "weight": 1, "servers": [
         {"ip": "2.2.2.1", "owner_type": "pc-hq-socket", "port": 1},
         {"ip": "2.2.2.2", "owner_type": "pc-hq-push-socket", "port": 2},
         {"ip": "2.2.2.9", "name": "other", "owner_type": "other-kind", "port": 3}]},
      "not an object"
    ])"));
    ASSERT_EQ(nodes.size(), 2); // SG01 has two servers, the text entry none
    const auto& hk = nodes[0];
    EXPECT_EQ(hk.code, u"HK01");
    EXPECT_EQ(hk.nodeId, u"7");
    EXPECT_DOUBLE_EQ(hk.weight, 2.5);
    // Five servers give four items, because both pc-hq-socket entries go to slot 0. The web server
    // has no slot of its own and follows the three fixed ones.
    ASSERT_EQ(hk.ipList.size(), 4);
    EXPECT_EQ(hk.ipList[0].host, u"10.0.0.11"); // the later quote server wins
    EXPECT_EQ(hk.ipList[0].name, u"hq");
    EXPECT_EQ(hk.ipList[0].strDesc, u"hq");
    EXPECT_EQ(hk.ipList[0].ipNodeCode, u"HK01");
    EXPECT_EQ(hk.ipList[1].host, u"10.0.0.2");
    EXPECT_EQ(hk.ipList[2].host, u"10.0.0.3");
    EXPECT_EQ(hk.ipList[2].ipType, u"pc-platform-socket");
    EXPECT_EQ(hk.ipList[3].ipType, u"pc-web-socket");
    // Only the low 16 bits of the port are kept: 70000 - 65536 = 4464.
    EXPECT_EQ(hk.ipList[3].port, 70000 & 0xFFFF);

    const auto& us = nodes[1];
    // Three servers give four items: the missing platform server still takes up slot 2, so the
    // extra server stays at index 3 and is not mistaken for it.
    ASSERT_EQ(us.ipList.size(), 4);
    EXPECT_TRUE(us.ipList[2].host.isEmpty()); // no platform server: empty slot item
    EXPECT_EQ(us.ipList[2].port, 0);
    EXPECT_EQ(us.ipList[3].host, u"2.2.2.9");

    // An object at the top level is not a node list, even with a "servers" member, and a null
    // value gives an empty list too.
    EXPECT_TRUE(NodeListParser::parseIPNodesListNode(json(R"({"servers": []})")).isEmpty());
    EXPECT_TRUE(NodeListParser::parseIPNodesListNode(QJsonValue()).isEmpty());
}

TEST(ConnectionPointAnswer, EndpointsNeedThreeHostsAndStopAtEmptyUrls)
{
    // Only SZ01 has a host for all three kinds. SZ02 has no push address, SZ03 no servers at all,
    // and SZ04 a quote address with an empty "ip"; each of these drops the whole endpoint, not
    // just the one server.
    const auto nodes = NodeListParser::parseAutoServerIPNodeList(json(R"({"hqConfig": {"clientEndpointList": [
      {"endpointId": 11, "endpointName": "深圳", "endpointCode": "SZ01", "priority": 3, "serverList": [
         {"serverCode": "pc-hq-socket", "urls": [{"ip": "3.3.3.1", "host": "hq.example", "port": 8001}, {"ip": "x"}]},
         {"serverCode": "pc-hq-push-socket", "urls": [{"host": "push.example", "port": 8002}]},
         {"serverCode": "pc-web", "urls": [{"ip": "9.9.9.9", "port": 1}]},
         {"serverCode": "pc-platform-socket", "urls": [{"ip": "3.3.3.3", "port": 8003}]}]},
      {"endpointId": 12, "endpointCode": "SZ02", "serverList": [
         {"serverCode": "pc-hq-socket", "urls": [{"ip": "4.4.4.1", "port": 1}]},
         {"serverCode": "pc-hq-push-socket", "urls": []},
         {"serverCode": "pc-platform-socket", "urls": [{"ip": "4.4.4.3", "port": 3}]}]},
      {"endpointId": 13, "endpointCode": "SZ03", "serverList": []},
      {"endpointId": 14, "endpointCode": "SZ04", "serverList": [
         {"serverCode": "pc-hq-socket", "urls": [{"ip": "", "port": 1}]},
         {"serverCode": "pc-hq-push-socket", "urls": [{"ip": "5.5.5.2", "port": 2}]},
         {"serverCode": "pc-platform-socket", "urls": [{"ip": "5.5.5.3", "port": 3}]}]}
    ]}})"));
    ASSERT_EQ(nodes.size(), 1);
    const auto& n = nodes[0];
    EXPECT_EQ(n.code, u"SZ01");
    EXPECT_EQ(n.nodeId, u"11");
    EXPECT_EQ(n.name, u"深圳");
    // The answer carries a single name, which fills both name fields; its "priority" becomes the
    // weight.
    EXPECT_EQ(n.ftName, u"深圳");
    EXPECT_DOUBLE_EQ(n.weight, 3);
    // Unlike the node list, this format keeps no extras: the pc-web entry is left out. Of the two
    // quote urls only the first is used.
    ASSERT_EQ(n.ipList.size(), 3);
    EXPECT_EQ(n.ipList[0].host, u"3.3.3.1"); // "ip" wins over "host"
    // The push url has no "ip", so its "host" is taken instead.
    EXPECT_EQ(n.ipList[1].host, u"push.example");
    EXPECT_EQ(n.ipList[2].port, 8003);
    EXPECT_EQ(n.ipList[2].ipNodeCode, u"SZ01");

    // Each text breaks off at a different depth: no hqConfig, no endpoint list, an empty list, and
    // an object where the array belongs. All of them give an empty list, not an error.
    for (const char* bad : {R"({})", R"({"hqConfig": {}})", R"({"hqConfig": {"clientEndpointList": []}})",
                            R"({"hqConfig": {"clientEndpointList": {}}})"})
        EXPECT_TRUE(NodeListParser::parseAutoServerIPNodeList(json(bad)).isEmpty()) << bad;
}

TEST(ServerNodeEquality, ComparesCodeIdAndAddressesOnly)
{
    QVServerIPNode a;
    a.code = QStringLiteral("HK02");
    a.nodeId = QStringLiteral("2");
    a.name = QStringLiteral("a");
    a.weight = 1;
    a.ipList = {QVIPItem::itemWithHost(QStringLiteral("h0"), 1), QVIPItem::itemWithHost(QStringLiteral("h1"), 2),
                QVIPItem::itemWithHost(QStringLiteral("h2"), 3)};
    // The copy differs in name, weight and a measured time. None of these takes part in the
    // comparison, so a renamed or newly measured node still counts as the same one.
    QVServerIPNode b = a;
    b.name = QStringLiteral("b");
    b.weight = 9;
    b.ipList[0].avgRespTime = 12;
    EXPECT_TRUE(a.isEqualToNode(b));
    EXPECT_TRUE(a.isEqualToNode(&a));
    EXPECT_FALSE(a.isEqualToNode(nullptr));
    // One differing port in the last slot is enough to make the nodes unequal.
    b.ipList[2].port = 4;
    EXPECT_FALSE(a.isEqualToNode(b));
    // Starts again from an equal copy, so that the shorter server list is the only difference.
    b = a;
    b.ipList.removeLast();
    EXPECT_FALSE(a.isEqualToNode(b));
    QVServerIPNode noCode = a;
    noCode.code = QString();
    // The node is compared with its own copy and is still unequal, so code that looks a node up by
    // equality cannot find one without a code.
    EXPECT_FALSE(noCode.isEqualToNode(QVServerIPNode(noCode))); // an absent text equals nothing

    QVIPItem x = QVIPItem::itemWithHost(QStringLiteral("h"), 1);
    x.ipType = QStringLiteral("pc-hq-socket");
    QVIPItem y = x;
    EXPECT_TRUE(x.isEqualToIP(y));
    // Host and port still match here; the server kind alone separates the two items.
    y.ipType = QStringLiteral("pc-platform-socket");
    EXPECT_FALSE(x.isEqualToIP(y));
}

TEST(FastNodeRecord, RoundTripsAndRejectsOtherShapes)
{
    QVServerIPNode n;
    n.code = QStringLiteral("SG01");
    n.name = QStringLiteral("新加坡");
    n.weight = 4.5;
    n.ipList = {QVIPItem::itemWithHost(QStringLiteral("q"), 1), QVIPItem::itemWithHost(QStringLiteral("p"), 2),
                QVIPItem::itemWithHost(QStringLiteral("t"), 3)};
    const QVariantMap d = n.toFastNodeDictionary();
    // ftName was not set on the node, and reads as an empty text from the record.
    EXPECT_TRUE(d.value(QStringLiteral("ftName")).toString().isEmpty());
    // A slot is stored as a list of two texts, host then port, so the port has to be turned back
    // into a number on reading.
    EXPECT_EQ(d.value(QStringLiteral("ptIp")).toList(), (QVariantList{QStringLiteral("t"), QStringLiteral("3")}));
    const auto back = QVServerIPNode::fromFastNodeDictionary(d);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->code, u"SG01");
    EXPECT_DOUBLE_EQ(back->weight, 4.5);
    EXPECT_EQ(back->ipList[1].host, u"p");
    EXPECT_EQ(back->ipList[2].port, 3);

    QVariantMap broken = d;
    // A slot with a host but no port makes the whole record unreadable; no node with a partly
    // filled list comes back.
    broken.insert(QStringLiteral("hqIp"), QVariantList{QStringLiteral("q")});
    EXPECT_FALSE(QVServerIPNode::fromFastNodeDictionary(broken));
    // The reader takes any variant, so a stored value that is not a map has to be refused as well.
    EXPECT_FALSE(QVServerIPNode::fromFastNodeDictionary(QStringLiteral("text")));
}

TEST(NodeListFile, PortsNoIntegerHoldsGivePortZero)
{
    // A port such as 1e300 was cast to an integer, which is undefined (the sanitizer build stops
    // on it); it now gives port 0 like any unusable port. Whole-number ports keep their low 16 bits.
    const auto nodes = NodeListParser::parseIPNodesListNode(json(R"([
      {"id": 1, "code": "X", "servers": [
         {"ip": "h1", "owner_type": "pc-hq-socket", "port": 1e300},
         {"ip": "h2", "owner_type": "pc-hq-push-socket", "port": -9.3e18},
         {"ip": "h3", "owner_type": "pc-platform-socket", "port": 9003.9},
         {"ip": "h4", "owner_type": "other", "port": 65537}]}
    ])"));
    ASSERT_EQ(nodes.size(), 1);
    ASSERT_EQ(nodes[0].ipList.size(), 4);
    EXPECT_EQ(nodes[0].ipList[0].port, 0);
    // The smallest signed 64-bit value is about -9.22e18, so -9.3e18 lies just outside that range.
    EXPECT_EQ(nodes[0].ipList[1].port, 0);
    // The fraction is cut off, not rounded: 9003.9 gives 9003 and not 9004.
    EXPECT_EQ(nodes[0].ipList[2].port, 9003);
    // 65537 is a whole number, so its low 16 bits are kept: 65537 - 65536 = 1.
    EXPECT_EQ(nodes[0].ipList[3].port, 1);
}

TEST(NodeListFile, EachServerSaysWhetherItSpeaksTls)
{
    // Both formats: a server's own "tls", else its node's (endpoint's), else TLS; only an
    // explicit false marks a server plain. The stored fastest node keeps the mark.
    const auto nodes = NodeListParser::parseIPNodesListNode(json(R"([
      {"id": 1, "code": "TLS", "servers": [
         {"ip": "10.0.0.1", "owner_type": "pc-hq-socket", "port": 1},
         {"ip": "10.0.0.2", "owner_type": "pc-hq-push-socket", "port": 2},
         {"ip": "10.0.0.3", "owner_type": "pc-platform-socket", "port": 3}]},
      {"id": 2, "code": "PLAIN", "tls": false, "servers": [
         {"ip": "10.0.1.1", "owner_type": "pc-hq-socket", "port": 1},
         {"ip": "10.0.1.2", "owner_type": "pc-hq-push-socket", "port": 2, "tls": true},
         {"ip": "10.0.1.3", "owner_type": "pc-platform-socket", "port": 3, "tls": "0"}]}
    ])"));
    ASSERT_EQ(nodes.size(), 2);
    for (const auto& item : nodes[0].ipList)
        EXPECT_TRUE(item.tls) << item.host.toStdString();
    // This server has no "tls" of its own and takes the node's false; the next one says true and
    // overrides it.
    EXPECT_FALSE(nodes[1].ipList[0].tls);
    EXPECT_TRUE(nodes[1].ipList[1].tls);
    // The text "0" does not switch TLS on.
    EXPECT_FALSE(nodes[1].ipList[2].tls);

    const auto points = NodeListParser::parseAutoServerIPNodeList(json(R"({"hqConfig": {"clientEndpointList": [
      {"endpointId": 5, "endpointCode": "EP", "tls": false, "serverList": [
         {"serverCode": "pc-hq-socket", "urls": [{"ip": "10.1.0.1", "port": 1, "tls": true}]},
         {"serverCode": "pc-hq-push-socket", "urls": [{"ip": "10.1.0.2", "port": 2}]},
         {"serverCode": "pc-platform-socket", "urls": [{"ip": "10.1.0.3", "port": 3}]}]}]}})"));
    ASSERT_EQ(points.size(), 1);
    // Here the server's own mark sits in the url entry, and it overrides the endpoint's false in
    // the same way.
    EXPECT_TRUE(points[0].ipList[0].tls);
    EXPECT_FALSE(points[0].ipList[1].tls);
    EXPECT_FALSE(points[0].ipList[2].tls);

    // This node mixes plain and TLS servers, so the round trip shows that the mark is stored for
    // each slot and not once for the node.
    const auto plain = QVServerIPNode::fromFastNodeDictionary(nodes[1].toFastNodeDictionary());
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->ipList[2].host, u"10.0.1.3");
    EXPECT_FALSE(plain->ipList[0].tls);
    EXPECT_TRUE(plain->ipList[1].tls);
    const auto tls = QVServerIPNode::fromFastNodeDictionary(nodes[0].toFastNodeDictionary());
    ASSERT_TRUE(tls);
    // A node with TLS on all three slots writes no plainSlots entry, and a record without that
    // entry reads back as TLS.
    EXPECT_FALSE(nodes[0].toFastNodeDictionary().contains(QStringLiteral("plainSlots")));
    EXPECT_TRUE(tls->ipList[2].tls);
    QVServerIPNode flipped = nodes[0];
    // The TLS mark is part of the address comparison: host, port and kind are unchanged, yet the
    // nodes differ.
    flipped.ipList[2].tls = false;
    EXPECT_FALSE(flipped.isEqualToNode(nodes[0]));
}

TEST(NodeListFile, WeightTextsReadTheirLeadingNumberInSinglePrecision)
{
    struct Row {
        const char* weight; // JSON text of the member
        double expected;
    };
    // Reading stops at the first character that cannot belong to the number, and a text without a
    // leading number gives 0, as does a boolean. 0.1 has no exact binary form, so its float value
    // differs from the double 0.1; the table expects the widened float for the number and the text
    // alike.
    const Row rows[] = {{R"("2.5x")", 2.5}, {R"(" 3 ")", 3}, {R"("-1.25")", -1.25}, {R"("abc")", 0},
                        {R"("")", 0},       {"0.1", double(0.1f)}, {R"("0.1")", double(0.1f)}, {"true", 0}};
    for (const Row& row : rows) {
        // The weight is pasted in as raw JSON, which is why text rows carry their own quotes. The
        // three servers are needed, or the node would be skipped before its weight could be
        // checked.
        const QByteArray text = QByteArray(R"([{"code": "N", "weight": )") + row.weight + R"(, "servers": [
            {"ip": "1.1.1.1", "owner_type": "pc-hq-socket", "port": 1},
            {"ip": "1.1.1.2", "owner_type": "pc-hq-push-socket", "port": 2},
            {"ip": "1.1.1.3", "owner_type": "pc-platform-socket", "port": 3}]}])";
        const auto nodes = NodeListParser::parseIPNodesListNode(json(text.constData()));
        ASSERT_EQ(nodes.size(), 1) << row.weight;
        // An exact comparison works here because the expected values went through the same
        // narrowing to float.
        EXPECT_EQ(nodes[0].weight, row.expected) << row.weight;
    }
}
