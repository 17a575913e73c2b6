#pragma once

#include "proto/futures_trade.pb.h"
#include "proto/stock_order.pb.h"

#include <QString>

#include <array>
#include <optional>

// What the maximum buy/sell panel shows, without widgets: up to four rows of a title, a value
// and their colours and tips, from the maxima the owner hands it (the long/short answer of
// request 182, the cash and sell maxima, the margin record, or the futures answer). The panel
// QVMaxCanBuySellView (trade/quantity) paints it. Main thread only.
class QVMaxCanBuySellModel {
public:
    enum class Tone { Main, Buy, Sell };
    struct Row {
        bool visible = false;
        QString title;
        QString titleTip;
        QString value; // the raw quantity text; "" shows "--"
        Tone tone = Tone::Main;
    };
    static constexpr int kRows = 4;

    // ---- Inputs ----
    int tradeType = 0;   // 0 Hong Kong, 1 A-share, 2 US, 3 futures
    bool isMargin = false;
    bool isBuy = true;
    bool isShortTrade = false; // the long/short display (a Hong Kong or US margin account)
    int showType = 0;          // 0 one side; 1 and 2 both sides; 2 is the single-row futures layout
    int stockShortType = 2;    // 0 long, 1 short, 2 no position
    bool accountUnlocked = true;

    // ---- Data ----
    void setMaxAvailableAssetVo(const MaxAvailableAssetVo* vo);
    void setQueryCanBuy(const QString& q);
    void setQueryCanSell(const QString& q);
    void setFoundInfo(const MarginBuyAmountVo* record);
    void setSpBuySellAmountModel(const SpTradeQueryBuySellAmountResponse* answer);
    // Clears the data kept for the market (the long/short answer or the margin record).
    void clearData();
    // Redraws for the current side from the stored data.
    void changeBuySellDire();
    void initScreenData();

    const std::optional<MaxAvailableAssetVo>& maxAvailableAssetVo() const { return m_vo; }
    QString queryCanBuy() const { return m_queryCanBuy; }
    QString queryCanSell() const { return m_queryCanSell; }
    QString maginCanBuy() const { return m_maginCanBuy; }
    const std::array<Row, kRows>& rows() const { return m_rows; }

    // ---- Value texts ----
    // The compact value ("12.35M"); "--" for an empty text.
    static QString compactText(const QString& raw);
    // The full quantity grouped by thousands ("12,345,678"); below 100 as it is.
    static QString fullText(const QString& raw);
    // What a click on a row's value fills in: the full text without "-"; empty for "--".
    QString clickValue(int row) const;

private:
    void resetRows();
    void setViewTitIsHidden();
    void accordingToStateDisplayData();
    void show(int row, const char* title, const char* tip, const QString& value, Tone tone);

    std::array<Row, kRows> m_rows;
    std::optional<MaxAvailableAssetVo> m_vo;
    std::optional<SpTradeQueryBuySellAmountResponse> m_sp;
    QString m_queryCanBuy;
    QString m_queryCanSell;
    QString m_maginCanBuy;
};
