#pragma once

#include "trade/model/condorder/DatePickerModel.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The clock control of the condition-order form's time row: hour, minute and second, one of
// them selected, an up and a down button and digits typed into the selected one. Futures offer
// only the hours and minutes of the chosen date's sessions. Every change is reported, as
// "HHmmss", 1.5 s after the last one. Main thread only; the form creates one and keeps it.
class QVDatePicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int kReportDelayMs = 1500;

    static QVDatePicker* initDatePickerWithMarketType(int tradeType, QWidget* parent = nullptr);

    QString timeStr() const { return m_model.timeStr(); }
    void setTimeStr(const QString& text);
    void setSpDealTimeArray(const QList<QVSpDealDateModel>& dates);
    void setSpDateIndex(int index);
    void setTradeType(int tradeType) { m_model.tradeType = tradeType; }
    int tradeType() const { return m_model.tradeType; }
    // The owner's report ("HHmmss").
    std::function<void(const QString& time)> datePickerTimeStr;

    // User actions (the buttons call them).
    void selectComponent(int index);
    void upAndDownAction(bool up);

    const DatePickerModel& model() const { return m_model; }
    QPushButton* componentButton(int index) const { return m_components[index]; }
    QPushButton* upButton() const { return m_up; }
    QPushButton* downButton() const { return m_down; }
    QLineEdit* txtField() const { return m_txtField; }
    bool reportPending() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit QVDatePicker(int tradeType, QWidget* parent);
    void onTyped(const QString& text);
    void showModel();
    void restartTimer();
    void applyColors();

    DatePickerModel m_model;
    QTimer m_timer;
    QPushButton* m_components[3] = {nullptr, nullptr, nullptr};
    QLabel* m_separators[2] = {nullptr, nullptr};
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QLineEdit* m_txtField = nullptr;
    bool m_writing = false;
};
