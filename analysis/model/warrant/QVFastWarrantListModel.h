#pragma once

#include "models/market/QVBaseMarketListModel.h"

#include <functional>
#include <optional>

// The list data of the stock page's related-warrants table (list type 5000, the warrant
// columns). It never asks the server for rows: its panel hands it the rows it merged and calls
// its redraws. It turns header clicks, selection changes, the end of a scroll near the bottom
// and row opening into the panel's callbacks, formats the warrant cells the engine leaves to it
// and applies quote and first-level order-book pushes to the rows on screen. Owned by the
// table's controller; main thread only.
class QVFastWarrantListModel : public QVBaseMarketListModel {
    Q_OBJECT
public:
    static constexpr qint64 kListType = 5000;
    // A scroll that ends this close to the bottom (points) asks for the next page.
    static constexpr double kLoadMoreDistance = 50.0;

    explicit QVFastWarrantListModel(QObject* parent = nullptr);
    ~QVFastWarrantListModel() override;

    // Whether the user reads Hong Kong level-1/level-2 quotes (the session's entitlement unless set).
    void setLv2Provider(std::function<bool()> provider) { m_lv2 = std::move(provider); }
    bool canReadLv2() const;

    // ---- the panel's callbacks (each optional; the panel's blocks hold it weakly)
    std::function<void(const std::shared_ptr<QVStockModel>& warrant)> doubleClickWarrantListBlock;
    std::function<void()> loadMoreBlock;
    std::function<void(qint64 row)> selectRowBlock;
    std::function<void()> sortBlock;

    // ---- the rows (the panel's list, handed over after every change)
    void setDataArrM(const QList<Row>& rows) { dataArrM() = rows; }
    // Makes that single row the selection (rows out of range select nothing).
    void selectTableViewForRow(qint64 row);
    // The row on screen whose warrant has that code, or null.
    Row modelInVisibleForCode(const QString& securityCode) const;

    // ---- events from the grid
    // A header click on a column (ascending: the grid descriptor's flag). The row-number column is
    // not sortable; the bid/ask columns sort under their wire names.
    void sortDescriptorsDidChange(const QString& identifier, bool ascending);
    static QString wireSortKey(const QString& identifier);
    // The grid's selection changed to these rows.
    void selectionDidChange(const QList<qint64>& rows);
    // A scroll ended with the content offset y over a document of height D in a view of height F.
    void scrollDidEnd(double offsetY, double documentHeight, double frameHeight);
    static bool isNearBottom(double offsetY, double documentHeight, double frameHeight);
    // Opens the first selected row: the panel's callback for this list type.
    void openSelectedRow();

    // ---- cells
    // The cell text of a column at a row, or nothing (row or column out of range); *color gets
    // the text colour.
    std::optional<QString> cellText(qint64 column, qint64 row, QColor* color = nullptr);
    // The table's own rule for an identifier (main text colour), or nothing where the engine
    // formats. A delta of exactly "0.000" is cleared in the quote model first.
    std::optional<QString> tableCellText(const QString& identifier, qint64 row);
    static QString issuerText(const QString& code);
    // The warrant terms (premium, gearing, bounds ...) of a row the engine does not format them
    // for (an inline warrant: the engine's warrant rules cover warrants and CBBC only), in the
    // engine's forms ("--" when empty); nothing for other columns and for warrants and CBBC.
    std::optional<QString> warrantTermText(const QString& identifier, qint64 row) const;
    // "--" for the size of a side without a price (no bid, or no ask); none for any other cell.
    std::optional<QString> emptySideSizeText(const QString& identifier, qint64 row) const;
    ColorRole _getTxtColor(const QString& value, const QString& compare) const override;

    // ---- base steps replaced: the panel asks for every row, pushes go to visible rows only
    bool judgeCurrentViewIsHKView() const override { return true; }
    bool judgeCurrentViewIsHqList() const override { return false; }
    void _requestStockFundationInfoList(bool) override {}
    void manualRefreshVisibleListDetailData() override {}
    void refreshVisibleDataSuported() override {}
    void threeSecondEvent() override {}
    void hqPermissionSwitch(int) override {}
    void hqInitSuccess() override {}
    void subscribePush() override;
    void subcribePushCallbackWithNotify(const StatisticsNotify& push) override;
    void subOneLvPushCallBack(const OrderBookNotify& push) override;

private:
    std::function<bool()> m_lv2;
};
