#pragma once

#include "data/security/QVStockModel.h"
#include "ui/controls/QVBaseView.h"

#include <optional>

class QLabel;

// One split bar of the warrant screener's header: the left share (calls or bulls) in the buy
// colour and the right share (puts or bears) in the sell colour, each with its percentage in
// white. Its values are the model's upCount and downCount, fractions of 1 as text; without
// values it shows two half bars reading "0%". The screener page owns two and feeds them.
class QVWarrantUpDownView : public QVBaseView {
    Q_OBJECT
public:
    explicit QVWarrantUpDownView(QWidget* parent = nullptr);
    ~QVWarrantUpDownView() override;

    // New values (none: the bars go back to halves); the view is laid out again.
    void setModel(const std::optional<QVStockModel>& model);
    const std::optional<QVStockModel>& model() const { return m_model; }
    void layoutSubUI();

    // The shares of the bar as (left, right) fractions of the width; both 0 when the values
    // add up to 0; unset when the model lacks either value (the bars are then halves).
    static std::optional<std::pair<double, double>> sharesOf(const std::optional<QVStockModel>& model);
    // A label's text of a stored fraction: per cent, rounded to whole ("0.634" -> "63%"); "0%"
    // for a missing or empty value.
    static QString percentText(const QString& fraction);
    // The percentage texts' colour on a bar of that colour: white on a dark bar, the skin's text
    // colour on a light one.
    static QColor labelColourOn(const QColor& bar);

    QVBaseView* upCountView() const { return m_upCountView; }
    QVBaseView* downCountView() const { return m_downCountView; }
    QLabel* upLabel() const { return m_upLabel; }
    QLabel* downLabel() const { return m_downLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* setupTextFieldWithStringName(const QString& text, const QRect& frame, int fontSize,
                                         Qt::Alignment alignment);
    void applyLabelColours();

    std::optional<QVStockModel> m_model;
    QVBaseView* m_upCountView = nullptr;
    QVBaseView* m_downCountView = nullptr;
    QLabel* m_upLabel = nullptr;
    QLabel* m_downLabel = nullptr;
    QSize m_currentSize;
};
