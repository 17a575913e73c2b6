#pragma once

// The US depth book's screen rules without widgets: the height the screen asks of its host, the
// scan of the shown levels (largest quantity and price-colour bands), what one level row shows,
// which exchange-menu clicks are taken, and the offer banner's state, texts and next step.

#include "models/quote/FiveLevModel.h"
#include "quote/model/USDepthBookMerge.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>

namespace qv {

// ---- Height ----
inline constexpr double kDepthRowHeight = 20;
inline constexpr double kDepthChartTop = 112;
// Distance from the header to the tables: the chart's room when the chart option is on and a
// side has rows, else -1 (the chart container is hidden).
double depthBookTop(bool chartOption, bool hasRows);
// levels × 20 + 40 + top.
double depthBookHeight(int levels, double top);

// ---- Shown levels ----
// Scans the first min(size, levels) levels of one side: with bands on, each new price (compared
// in single precision, starting from 0) moves to the next band and the level takes bandColors of
// bands 0-2 and no colour after; with bands off every scanned level loses its colour. Levels past
// the first n keep theirs. Returns the largest quantity among the scanned levels.
qint64 screenDepthQuantity(QList<FiveLevModel>& levels, int shown, bool bands, const std::array<QColor, 3>& bandColors);

// What a level row shows.
struct DepthOrderRowText {
    QString participant;    // "--" when empty
    QString price;          // "--" when empty
    int priceFontSize = 12; // 10 from 9 characters on
    bool bestMarker = false;
    QString quantity;       // with unit ("12.5K"); "--" when empty
    double barWidth = 0;    // 0 with the bars off
    int trend = 0;          // 1 above the previous close, -1 below, 0 equal
};
inline constexpr double kDepthBarMaxWidth = 54;
// bestPrice: the host's best bid (bid side) or ask (ask side), 0 when not known.
DepthOrderRowText depthOrderRow(const FiveLevModel& level, bool bidSide, double bestPrice, qint64 maxQuantity,
                                bool bars, double yClose);

// ---- Exchange menu ----
enum class ExchangeClick { Toggle, Refused, OnlySelected };
// A click on row index: out of range or without permission refused; the only selected exchange
// cannot be deselected.
ExchangeClick exchangeClick(const QList<DepthOrderExchangeModel>& list, int index);

// ---- Offer banner ----
struct DepthBookerUser {
    bool hasOpenAccount = false;     // US account status "2"
    bool hasDepthPermission = false; // depth-book right text not empty
    bool signedDeclaration = false;  // US quote declaration signed
    bool activated = false;          // free depth-book offer activated
    static DepthBookerUser current();
};
// True unless the user has an account, the right and the offer activated.
bool shouldShowDepthBookSwitchView(const DepthBookerUser& user);
struct DepthBookerTexts {
    const char* title;
    const char* subtitle;
    const char* button;
};
DepthBookerTexts depthBookerTexts(const DepthBookerUser& user);
enum class DepthBookerStep { OpenAccount, OpenDepthPage, Nothing, ShowDeclaration, Activate };
DepthBookerStep depthBookerNextStep(const DepthBookerUser& user);

} // namespace qv
