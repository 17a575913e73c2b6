#pragma once
// A back end whose replay of the day at start runs on a thread of its own and is held at its
// first trade until the test lets it go, and the reading of the answers (pushes passed over)
// that tests of held requests share.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/push/LivePushService.h"
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/envelope.pb.h"
#include "tests/support/BackendServerFixture.h"

#include <QByteArray>
#include <QDateTime>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace qvtest {

// Holds the replay's thread at its first trade until let go.
struct ReplayLatch {
    std::mutex mutex;
    std::condition_variable cv;
    bool open = false;
    std::atomic<bool> entered{false};

    void hold()
    {
        entered = true;
        std::unique_lock lock(mutex);
        cv.wait(lock, [this] { return open; });
    }
    void release()
    {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        cv.notify_all();
    }
};

// Feeds bytes read from a connection to the reader and hands each answer frame, inflated and
// parsed, to `take` in its order; pushes and frames that do not parse are passed over.
template <typename Take>
void takeAnswers(qv::SocketFrameReader& reader, const QByteArray& bytes, Take&& take)
{
    reader.append(bytes, [&](qv::SocketFrameReader::Frame&& f) {
        if (f.header.messageType != 2)
            return;
        QByteArray body = f.body;
        if (!f.header.uncompressed && !body.isEmpty())
            body = qv::socketframe::zlibInflate(body).value_or(QByteArray());
        PBResponse r;
        if (r.ParseFromArray(body.constData(), int(body.size())))
            take(std::move(r));
    });
}

class ReplayHoldFixture : public BackendServerFixture {
protected:
    ReplayLatch latch;
    backend::LivePushService* push = nullptr;

    // Starts the back end at `at` with the replay in the background, to stop at its first trade
    // (not waited for here).
    void startReplayHeldAt(const QDateTime& at)
    {
        ASSERT_NO_FATAL_FAILURE(startServer());
        push = server->findChild<backend::LivePushService*>();
        ASSERT_TRUE(push);
        push->setStartInBackground(true);
        live()->setSpeed(1e-6);
        live()->setTime(at);
        live()->addTradeListenerOnAnyThread([this](const QString&, const backend::LiveTick&) {
            if (!latch.open)
                latch.hold();
        });
    }
    void TearDown() override { latch.release(); }
};

} // namespace qvtest
