#pragma once

#include <QString>

class StockIpoVo;
class StockIpoDeliveryVo;
class HqStockIpoDetailVO;
class CmsContentVo;

// Which skin colour a cell text is drawn in; the list maps it to the current skin's colour.
enum class QVIpoTextTone {
    Unchanged,  // the column's own colour
    Plain,      // "kTheme_t_main"
    Watchlist,  // "kTheme_t_self_code": the security is in the user's watchlist
    Effect,     // "kTheme_Notes_Btn": an operation that can be clicked
    Rise,       // "kTheme_main_rise"
    Fall,       // "kTheme_main_fall"
    Same,       // "kTheme_main_stop"
};

struct QVIpoCellText {
    QString text;
    QVIpoTextTone tone = QVIpoTextTone::Unchanged;
    bool valid = true;  // false: no value (a column without a value)
    bool operator==(const QVIpoCellText&) const = default;
};

// The texts and colours of the IPO lists' cells, from their server records. Widget-free.
class QVIpoCellTexts {
public:
    // The text itself when non-empty, else "--".
    static QString unempty(const QString& text);

    // Recent IPOs: the operation of an IPO state ("认购", "撤销", "待认购", "暗盘交易", else "-").
    static QString operationName(const QString& status);
    // The operation can be clicked (its state's integer value is 1, 2, 4 or 10).
    static bool operationIsEffective(const QString& status);
    static QVIpoCellText recentCell(const StockIpoVo& record, const QString& identifier, int row, bool inWatchlist);

    // Filed companies.
    static QString boardName(const QString& boardType);
    static QString deliveryStepName(int step);
    static QVIpoCellText filedCell(const StockIpoDeliveryVo& record, const QString& identifier, int row);

    // IPO performance: a change colour by the sign of a number text (unreadable text counts 0).
    static QVIpoTextTone toneOfSign(const QString& number);
    static QVIpoCellText performanceCell(const HqStockIpoDetailVO& record, const QString& identifier, int row,
                                         bool inWatchlist);

    // IPO news.
    static QString newsTitle(const CmsContentVo& item);
    static QString newsDate(const CmsContentVo& item);
};
