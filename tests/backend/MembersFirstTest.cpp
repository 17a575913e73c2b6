// Members first at the event loop: a member's request that comes while the strangers' work runs
// its turn is read before the rest of the strangers' backlog, and bytes the loop leaves unread
// hold the strangers up for one turn of the loop at most.
#include "backend/https/LoopShare.h"
#include "backend/https/MemberReads.h"
#include "backend/https/StrangerTurns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <poll.h>

using backend::LoopShare;
using backend::MemberReads;
using backend::StrangerTurns;

namespace {

// A connection over loopback: the client's end and the server's (the member's, as the back end
// holds it).
struct MemberLine {
    QTcpServer server;
    std::unique_ptr<QTcpSocket> client;
    QTcpSocket* member = nullptr;

    bool open()
    {
        if (!server.listen(QHostAddress::LocalHost, 0))
            return false;
        client = std::make_unique<QTcpSocket>();
        client->connectToHost(QHostAddress::LocalHost, server.serverPort());
        if (!client->waitForConnected(30000) || !server.waitForNewConnection(30000))
            return false;
        member = server.nextPendingConnection();
        return member != nullptr;
    }
    // Sends bytes and waits until the member's end has them to read.
    bool send(const QByteArray& bytes)
    {
        client->write(bytes);
        if (!client->waitForBytesWritten(30000))
            return false;
        pollfd p{int(member->socketDescriptor()), POLLIN, 0};
        return ::poll(&p, 1, 30000) == 1 && (p.revents & POLLIN);
    }
    bool unread() const
    {
        pollfd p{int(member->socketDescriptor()), POLLIN, 0};
        return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
    }
};

// Runs the loop until `done` holds (false if it never does).
bool turnUntil(const std::function<bool()>& done)
{
    QElapsedTimer bound;
    bound.start();
    while (!done()) {
        if (bound.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

} // namespace

// Strangers' requests of two addresses wait their turn; the member's comes while the first of
// them is being answered: the member's is read next, and the strangers' go on after it.
TEST(MembersFirst, AMembersRequestIsReadBeforeTheStrangersBacklogIsDone)
{
    MemberLine line;
    ASSERT_TRUE(line.open());
    MemberReads& members = LoopShare::instance().members();
    members.add(line.member);
    QStringList order;
    QObject::connect(line.member, &QTcpSocket::readyRead, line.member, [&] {
        line.member->readAll();
        order << QStringLiteral("member");
    });
    const quint64 foundBefore = members.found();
    StrangerTurns turns;
    bool sent = false;
    turns.add(QStringLiteral("127.0.0.101"), 10, [&] {
        order << QStringLiteral("s1");
        sent = line.send("heartbeat");
    });
    turns.add(QStringLiteral("127.0.0.102"), 10, [&] { order << QStringLiteral("s2"); });
    turns.add(QStringLiteral("127.0.0.101"), 10, [&] { order << QStringLiteral("s3"); });
    ASSERT_TRUE(turnUntil([&] { return order.size() == 4; })) << order.join(u' ').toStdString();
    EXPECT_TRUE(sent);
    EXPECT_EQ(order, (QStringList{QStringLiteral("s1"), QStringLiteral("member"), QStringLiteral("s2"), QStringLiteral("s3")}));
    EXPECT_EQ(members.found(), foundBefore + 1);
    members.remove(line.member);
}

// What the watch says of one member's connection, step by step: nothing to read, bytes not yet
// read (the same however often it is asked within the turn), read by the loop, bytes the loop
// leaves unread (a connection that reads no more now: waiting for one turn of the loop, then no
// longer), read again once the connection reads on, and nothing once it speaks for no member.
TEST(MembersFirst, TheWatchTellsBytesNotYetReadForOneTurnOfTheLoop)
{
    MemberLine line;
    ASSERT_TRUE(line.open());
    MemberReads& members = LoopShare::instance().members();
    members.add(line.member);
    int reads = 0;
    QObject::connect(line.member, &QTcpSocket::readyRead, line.member, [&] { ++reads; });

    EXPECT_FALSE(members.waiting()) << "nothing sent";
    ASSERT_TRUE(line.send("ping"));
    EXPECT_TRUE(members.waiting()) << "sent, not read";
    EXPECT_TRUE(members.waiting()) << "asked again in the same turn";
    ASSERT_TRUE(turnUntil([&] { return reads > 0; }));
    line.member->readAll();
    EXPECT_FALSE(members.waiting()) << "read by the loop";

    // At most 4 bytes held for the reader: the socket reads no more until they are taken.
    line.member->setReadBufferSize(4);
    ASSERT_TRUE(line.send(QByteArray(4096, 'x')));
    EXPECT_TRUE(members.waiting()) << "a large request not read yet";
    const int readsBefore = reads;
    ASSERT_TRUE(turnUntil([&] { return reads > readsBefore; })) << "the socket took its 4 bytes";
    EXPECT_TRUE(members.waiting()) << "the rest, not read yet";
    QCoreApplication::processEvents(); // the loop turns and leaves it unread
    ASSERT_TRUE(line.unread()) << "the socket left the rest in the kernel";
    EXPECT_FALSE(members.waiting()) << "bytes the loop leaves unread hold the strangers no longer";
    EXPECT_FALSE(members.waiting()) << "nor later";

    const int readsThen = reads;
    line.member->read(4);
    ASSERT_TRUE(turnUntil([&] { return reads > readsThen; })) << "the socket reads on once its buffer has room";
    EXPECT_TRUE(members.waiting()) << "read on: what is left counts anew";

    members.remove(line.member);
    EXPECT_FALSE(members.waiting()) << "no member's connection";
    members.add(line.member);
    ASSERT_TRUE(line.send("pong"));
    EXPECT_TRUE(members.waiting()) << "a member again";
    QTcpSocket* gone = line.member;
    delete line.member; // gone without a word to the watch
    line.member = nullptr;
    EXPECT_FALSE(members.waiting());
    members.remove(gone);
}

// A member whose bytes stay unread (its connection reads no more now) holds no stranger up: the
// strangers' backlog is done all the same, the member's bytes still unread.
TEST(MembersFirst, BytesLeftUnreadDoNotHoldTheStrangersUp)
{
    MemberLine line;
    ASSERT_TRUE(line.open());
    MemberReads& members = LoopShare::instance().members();
    line.member->setReadBufferSize(4);
    members.add(line.member);
    ASSERT_TRUE(line.send(QByteArray(4096, 'y')));
    StrangerTurns turns;
    int done = 0;
    for (int i = 0; i < 50; ++i)
        turns.add(QStringLiteral("127.0.0.%1").arg(101 + i % 3), 10, [&] { ++done; });
    ASSERT_TRUE(turnUntil([&] { return done == 50; }));
    EXPECT_TRUE(line.unread());
    EXPECT_EQ(turns.waiting(), 0);
    members.remove(line.member);
}
