#pragma once

#include <QList>

#include <memory>

class QVStockModel;
using QVStockModelList = QList<std::shared_ptr<QVStockModel>>;

// What the composite ranking facade hands to its card. Every operation is optional: the
// defaults do nothing.
class QVCompreReqDataDelegate {
public:
    virtual ~QVCompreReqDataDelegate() = default;
    // The bare code list of a Hong Kong ranking, before its quotes arrive; isASC for the "ASC" channel.
    virtual void reqDESCASCCallBack(const QVStockModelList& list, bool isASC)
    {
        (void)list;
        (void)isASC;
    }
    // A ranked list with quotes on the "ASC" and the "DESC" channel.
    virtual void reqHKASCCallBack(const QVStockModelList& list) { (void)list; }
    virtual void reqHKDESCCallBack(const QVStockModelList& list) { (void)list; }
};
