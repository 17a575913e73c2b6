#pragma once

#include "analysis/model/buyback/QVOpenShortModel.h"

#include <QWidget>

class QLabel;

// The floating box of the compact short-selling chart: the hovered record's day, ratio and
// quantity and, for daily records, its open, close and change (the outstanding kind shows the
// close only). 150 wide, 118 or 86 high. Owned by its chart view.
class QVDayHollowDetailInfoView : public QWidget {
    Q_OBJECT
public:
    explicit QVDayHollowDetailInfoView(QWidget* parent = nullptr);
    ~QVDayHollowDetailInfoView() override;

    void setModel(const QVOpenShortModel& model);
    const QVOpenShortModel& model() const { return m_model; }
    void setIsNotClosePositionType(bool outstanding);
    bool isNotClosePositionType() const { return m_outstanding; }
    double boxHeight() const { return m_outstanding ? 86 : 118; }

    QLabel* dateLabel() const { return m_date; }
    QLabel* ratioKeyLabel() const { return m_ratioKey; }
    QLabel* ratioValueLabel() const { return m_ratioValue; }
    QLabel* countKeyLabel() const { return m_countKey; }
    QLabel* countValueLabel() const { return m_countValue; }
    QLabel* startKeyLabel() const { return m_startKey; }
    QLabel* startValueLabel() const { return m_startValue; }
    QLabel* closeKeyLabel() const { return m_closeKey; }
    QLabel* closeValueLabel() const { return m_closeValue; }
    QLabel* riseAndFallKeyLabel() const { return m_changeKey; }
    QLabel* riseAndFallValueLabel() const { return m_changeValue; }
    // The skin names the value labels are drawn in (for the close, open and change rows).
    QString closeToneName() const { return m_closeTone; }
    QString openToneName() const { return m_openTone; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _layout();
    void applyColors();

    QVOpenShortModel m_model;
    bool m_outstanding = false;
    QString m_closeTone = QStringLiteral("kTheme_t_main");
    QString m_openTone = QStringLiteral("kTheme_t_main");
    QLabel *m_date, *m_ratioKey, *m_ratioValue, *m_countKey, *m_countValue, *m_startKey, *m_startValue, *m_closeKey,
        *m_closeValue, *m_changeKey, *m_changeValue;
};
