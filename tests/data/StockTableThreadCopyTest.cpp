// A worker thread that read the code table once keeps its copy until it looks again: after it
// lets go of it, a table the master replaced meanwhile is freed, while the thread still runs.
#include "data/security/QVStockList.h"
#include "tests/data/SecurityTestSupport.h"

#include <future>
#include <memory>
#include <thread>

class StockTableThreadCopy : public qvtest::SecurityTest {};

TEST_F(StockTableThreadCopy, AReleasedCopyNoLongerKeepsAReplacedTable)
{
    auto first = std::make_shared<QVStockList::StockMap>();
    first->insert(QStringLiteral("00700.HK"), std::make_shared<QVSearchStockData>());
    const std::weak_ptr<const QVStockList::StockMap> old = first;
    QVStockList::setAllStockDict(std::move(first));

    std::promise<void> read, release, released, end;
    std::thread worker([&] {
        EXPECT_TRUE(QVStockList::allStockDict());
        read.set_value();
        release.get_future().wait();
        QVStockList::releaseThreadCopy();
        released.set_value();
        end.get_future().wait();
    });
    read.get_future().wait();
    QVStockList::setAllStockDict(std::make_shared<QVStockList::StockMap>());
    EXPECT_FALSE(old.expired()) << "the worker's copy keeps the table it read";
    release.set_value();
    released.get_future().wait();
    EXPECT_TRUE(old.expired()) << "the released copy still holds the replaced table";
    // The current table is whole for the next reader.
    EXPECT_TRUE(QVStockList::allStockDict());
    end.set_value();
    worker.join();
}
