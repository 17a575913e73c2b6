#pragma once

#include "strategy/model/similar/QVKSimilarFormatHandler.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class PBResponse;
class HqDetailBySecurityCodesVO;
namespace google::protobuf {
class Message;
}

// The rows of the pattern pick results, without widgets: the pattern-source row on top, then the
// results; the texts and colours of their cells in the two display modes (the current day, or
// since a selected day in the past), the order by a column, the ticks, and the quote details
// (total market cap and today's change) asked for in batches of 60 on the quote connection.
class QVKSimilarResultsList : public QObject {
    Q_OBJECT
public:
    enum Column { kSelState, kName, kMatchingDegree, kHighAndLowLimited, kTotalMarketCap, kColumnCount };
    static constexpr int kDetailRequest = 66;
    static constexpr int kDetailBatch = 60;
    // Without Hong Kong real-time rights, only the first results may ask for real-time values.
    static constexpr int kRealTimeResults = 19;

    // The quote request: type, message and request id (default: the quote socket).
    using Sender = std::function<void(int requestType, const google::protobuf::Message& message, const QString& id)>;

    explicit QVKSimilarResultsList(QObject* parent = nullptr);
    ~QVKSimilarResultsList() override;

    static QString columnId(int column);
    static int columnOf(const QString& id);

    // Rows: 0 is the pattern-source row when there is one.
    void setOrigin(const QVStockItem& stock);
    const std::shared_ptr<SimilarFormatModel>& origin() const { return m_origin; }
    void setResults(const SimilarFormatRows& rows);
    const SimilarFormatRows& results() const { return m_results; }
    int rowCount() const;
    SimilarFormatModel* rowAt(int row) const;
    bool isOriginRow(int row) const { return m_origin && row == 0; }

    // The selected day ("0", "1", "5", "20" or a custom day count): below 2 the current-day mode.
    void setSelTime(const QString& selTime) { m_selTime = selTime; }
    const QString& selTime() const { return m_selTime; }
    bool showMarketCap() const;

    QString headerTitle(int column) const;
    QString cellText(int row, int column) const;
    // The skin colour name of a cell's text.
    QString cellColorName(int row, int column) const;

    // Order: sortKey is a column identifier; the display mode maps the value columns to the
    // fields they show. Numeric, stable.
    QString sortKey = QStringLiteral("matchingDegree");
    bool sortAsc = false;
    void sortResults();
    // A click on a column header: the name column changes nothing; another column's first click
    // orders from the largest value down, a second click on it from the smallest up. Returns
    // whether the order changed.
    bool clickHeader(int column);
    // The column showing the sort arrow and whether it points up.
    int arrowColumn() const { return m_arrowColumn; }
    bool arrowAscending() const { return m_arrowAscending; }

    // Ticks.
    void setTicked(int row, bool ticked);
    bool isAllSelected(bool boxState) const;
    void setAllTicked(bool ticked);
    bool anyTicked() const;
    QList<QVStockItem> tickedStocks() const;

    // Quote details: the pattern-source row and the results in order, cut into batches of 60.
    QList<SimilarFormatRows> detailBatches() const;
    // How many securities of a batch may ask for Hong Kong real-time values.
    int realTimeCount(const SimilarFormatRows& batch, bool canReadLv2) const;
    static QString securityCodesText(const SimilarFormatRows& batch);
    void setSender(Sender sender) { m_sender = std::move(sender); }
    void setCanReadLv2(std::function<bool()> probe) { m_canReadLv2 = std::move(probe); }
    void refreshDetails();
    // An answer of the quote connection; others' answers and failures change nothing.
    void queryDetailCallback(const PBResponse& response);
    void mergeDetails(const QList<HqDetailBySecurityCodesVO>& entries);

signals:
    // Values or order changed: the table shows the rows again.
    void rowsChanged();

private:
    QString sortField() const;
    void requestBatch(const SimilarFormatRows& batch);

    std::shared_ptr<SimilarFormatModel> m_origin;
    SimilarFormatRows m_results;
    QString m_selTime = QStringLiteral("0");
    int m_arrowColumn = kMatchingDegree;
    bool m_arrowAscending = true;
    QString m_descriptorKey;  // the column of the last header click
    bool m_descriptorAscending = true;
    Sender m_sender;
    std::function<bool()> m_canReadLv2;
};
