#pragma once

#include "analysis/model/warrant/QVRoundLotPieModel.h"

#include <QWidget>

#include <functional>

// The ring chart of the warrant market's turnover panel: three slices, a hole with a title and a
// value, and the slice under the pointer reported to the owner.
class QVMarketCircleView : public QWidget {
public:
    explicit QVMarketCircleView(QWidget* parent = nullptr);

    std::function<QStringList()> percentOfTheCircle;
    std::function<void(int)> didSelectCircleViewAtIndex;
    std::function<void(int)> didMouseMoveCircleViewAtIndex;
    std::function<void()> didMouseExitedCircleView;

    void reloadData();
    void setDataNil(bool on) { m_model.setDataNil(on); }
    void setFundFlowTit(const QString& t);
    void setFundFlowTxt(const QString& t);
    QString fundFlowTit() const { return m_title; }
    QString fundFlowTxt() const { return m_value; }
    const QVRoundLotPieModel& model() const { return m_model; }
    QPointF centre() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QPointF toRing(QPointF widgetPoint) const;

    QVRoundLotPieModel m_model;
    QString m_title;
    QString m_value;
    bool m_reformatValue = true;
};
