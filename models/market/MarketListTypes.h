#pragma once

// The list-type table of the market lists: which market and view a list type is, which sorted
// code list (request 10103) it asks for, which market its quote details (request 10104) come
// from, its columns type and its default server sort. Pure functions over the list type and the
// list's second-level item, shared by the list model and the list pages.
#include <QString>
#include <QtGlobal>

class QVStockItem;

namespace qv::marketlist {

// The second-level item as the tests read it: its market type and stock type (5001 lists), its
// code (board, ETF category, contract or stock) and data type.
struct SecondItem {
    bool present = false;
    qint64 marketType = 4;
    qint64 stockType = -1;
    QString code;
    QString dataType;

    static SecondItem of(const QVStockItem* item);
};

bool isHKView(qint64 listType, const SecondItem& second);
bool isUSView(qint64 listType, const SecondItem& second);
bool isHSView(qint64 listType, const SecondItem& second);
bool isETFView(qint64 listType);
bool isOptionalView(qint64 listType);
bool isSystemOptionalView(qint64 listType);
bool isSessionView(qint64 listType);
bool isIndustryOrConceptView(qint64 listType);
bool isIndexView(qint64 listType);
bool isHKFuturesView(qint64 listType);
bool isUSFuturesView(qint64 listType);
bool isSGFuturesView(qint64 listType);
bool isFuturesView(qint64 listType);
bool isHqList(qint64 listType, const SecondItem& second);

// The fields of request 10103 for a list; an empty marketType means the list type sends none.
struct ListQuery {
    QString marketType;
    QString type;
    QString issuerCode;
    QString version;
    // The id carries "__" and the second item's code (second-level lists and 5001).
    bool issuerInRequestId = false;
};
ListQuery listQueryFor(qint64 listType, bool isSecondList, const SecondItem& second);

// The market text of request 10104 ("" for a list without detail requests).
QString detailMarketFor(qint64 listType, const SecondItem& second);

// The columns type of a list (the column sets of the columns manager).
quint64 columnsTypeFor(qint64 listType, bool isSecondList, const SecondItem& second);

// The default server sort of a list: column identifier and "ASC"/"DESC". Watchlist views have
// none (both empty).
struct DefaultSort {
    QString key;
    QString order;
};
DefaultSort defaultSortFor(qint64 listType, bool isSecondList, const SecondItem& second, quint64 columnsType);

} // namespace qv::marketlist
