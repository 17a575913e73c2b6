#pragma once

#include "core/config/QVTradeBrokers.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class HqBasicDataQueryCurrentSehkEpVo;

// The broker suggestions of the monitor window's four broker fields (by tag: 0 the supervision
// search field, 1 the broker name field, 2 and 3 the seat fields): what typing lists, the
// keyboard selection, and what a pick puts into each field. No widgets.
class BrokerSearch {
public:
    using Record = std::shared_ptr<const HqBasicDataQueryCurrentSehkEpVo>;
    static constexpr qsizetype kMaxSuggestions = 150;

    enum Field { SearchField = 0, BrokerNameField = 1, FirstSeatField = 2, SecondSeatField = 3 };

    // The records of a name table in a stable order (by seat number).
    static QList<Record> recordsOf(const QVTradeBrokers::Table& table);
    // The display name of a record in the language (0 simplified, 1 traditional, 2 English).
    static QString displayName(const HqBasicDataQueryCurrentSehkEpVo& record, qint64 localizedType);

    qint64 localizedType = 0;
    QList<Record> records; // the page's table (grey-market table for grey-market securities)

    // The list's state.
    QList<Record> dataArray;
    bool isNumStr = false;
    int selectRow = -1;
    int identifier = -1; // the source field's tag

    // A text change in a field: returns the field's text as it may stand (seat fields keep
    // digits only, at most four) and fills the suggestions; the pop-up opens with suggestions
    // and closes without (isOpen).
    QString textChanged(int tag, const QString& text);
    // The records that a text finds (numbers, names, spellings), at most maxCount, without
    // touching the list (the dialog router's broker text: 10).
    QList<Record> find(const QString& text, qsizetype maxCount) const;
    bool isOpen() const { return !dataArray.isEmpty(); }
    // Width factor of the pop-up under the field (3 under a seat field, else 1).
    static int widthFactor(int tag) { return tag == FirstSeatField || tag == SecondSeatField ? 3 : 1; }

    // Keyboard: Up and Down stop at the ends; Return picks the selected row (row 0 when none).
    void moveUp();
    void moveDown();
    std::optional<int> returnRow() const;

    // What a pick does to the fields.
    struct Pick {
        int tag = -1;
        QString fieldText;         // the field's new text
        QString brokerCode;        // the code the field carries (tags 1 to 3)
        QList<Record> seatList;    // tag 0: every seat of the picked broker's name
        QString selectedSeat;      // tag 0: the seat to select in the seat list
    };
    // `currentText` is the field's text before the pick (the search field shows the seat number
    // too when it held digits only). Closes the list.
    std::optional<Pick> pick(int row, const QString& currentText);
};
