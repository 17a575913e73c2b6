#pragma once

#include <QString>

#include <optional>

// What the new-stock analyzer page keeps and shows besides its parts: the count label's text
// with the part drawn in the focus colour, and the account's left-column state and list mode.
class QVNewStockAnalyzerPageState {
public:
    static inline const QString kExpandBtnStatusKey = QStringLiteral("QVNewStockAnalyzerExpandBtnStatus");
    static inline const QString kListTypeKey = QStringLiteral("QVAnalyzerListTypeKey");

    struct CountText {
        QString text;
        qsizetype focusStart = -1; // -1: nothing in focus
        qsizetype focusLength = 0;
    };
    // With a stock: its similar IPOs, the name in focus; without: the general count, the number
    // in focus.
    static CountText countText(qint64 count, const std::optional<QString>& stockName);

    // The left column: expanded unless the account stored otherwise.
    static bool leftExpanded();
    static void storeLeftExpanded(bool expanded);
    // The stored list mode text ("0", "1"); empty when none.
    static QString storedMode();
    static void storeMode(qint64 mode);
};
