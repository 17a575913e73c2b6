#pragma once

#include "market/model/QVFlowInOrOutDataModel.h"

#include <QWidget>

class QVLabel;

// One investor group of the capital in/out table (60 points high): the group's name with a
// bracket over its two order-size lines, each with its inflow, outflow and net inflow and a bar
// of its ratio to the table's largest net inflow.
class QVFlowInOrOutDataItemView : public QWidget {
    Q_OBJECT
public:
    explicit QVFlowInOrOutDataItemView(const QVFlowInOrOutTypeModel& typeModel, QWidget* parent = nullptr);

    void reloadViewWithModel(const QVFlowInOrOutTypeModel& typeModel);
    const QVFlowInOrOutTypeModel& typeModel() const { return m_typeModel; }

    // An amount as the table writes it (four significant figures with the interface's unit).
    static QString changeValuePattern(double value);
    // The ratio bars of the last layout, upper then lower line (widget coordinates).
    QRectF ratioBar(int line) const;
    bool ratioBarIsOutflow(int line) const;

    QVLabel* titleLabel() const { return m_titleLabel; }
    QVLabel* orderLabel(int line) const { return line == 0 ? m_orderLabel1 : m_orderLabel2; }
    QVLabel* flowInLabel(int line) const { return line == 0 ? m_flowInLabel1 : m_flowInLabel2; }
    QVLabel* flowOutLabel(int line) const { return line == 0 ? m_flowOutLabel1 : m_flowOutLabel2; }
    QVLabel* netInLabel(int line) const { return line == 0 ? m_netInLabel1 : m_netInLabel2; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVLabel* labelWithString(const QString& text);
    void place();

    QVFlowInOrOutTypeModel m_typeModel;
    QVLabel* m_titleLabel = nullptr;
    QVLabel *m_orderLabel1 = nullptr, *m_orderLabel2 = nullptr;
    QVLabel *m_flowInLabel1 = nullptr, *m_flowInLabel2 = nullptr;
    QVLabel *m_flowOutLabel1 = nullptr, *m_flowOutLabel2 = nullptr;
    QVLabel *m_netInLabel1 = nullptr, *m_netInLabel2 = nullptr;
};
