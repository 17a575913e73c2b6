#pragma once

#include "market/model/QVFlowInOrOutDataModel.h"

#include <QHash>
#include <QList>
#include <QWidget>

class HqFundDistributionDataVO;
class QVFlowInOrOutDataItemView;
class QVLabel;

// The capital in/out table of the capital-flow tab: the column headers "流入", "流出", "净流入",
// one block per investor group under them and a separator along the bottom. Filled from the
// day's distribution record: the four order sizes' amounts, their net inflows and the ratios
// against the largest absolute net inflow.
class QVFlowInOrOutDataView : public QWidget {
    Q_OBJECT
public:
    explicit QVFlowInOrOutDataView(const QList<QVFlowInOrOutTypeModel>& dataArray, QWidget* parent = nullptr);

    // Nothing blanks the table.
    void reloadWithData(const HqFundDistributionDataVO* data);

    const QList<QVFlowInOrOutTypeModel>& dataArray() const { return m_dataArray; }
    const QHash<QString, int>& dataMap() const { return m_dataMap; }
    const QList<QVFlowInOrOutDataItemView*>& itemViews() const { return m_itemViews; }
    QVLabel* headerLabel(int column) const { return m_headers.value(column); }
    QWidget* separator() const { return m_separator; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVLabel* labelWithString(const QString& text);
    void place();

    QList<QVFlowInOrOutTypeModel> m_dataArray;
    QHash<QString, int> m_dataMap; // localKey -> index into m_dataArray
    QList<QVFlowInOrOutDataItemView*> m_itemViews;
    QList<QVLabel*> m_headers;
    QWidget* m_separator = nullptr;
};
