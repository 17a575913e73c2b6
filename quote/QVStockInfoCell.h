#pragma once

#include "quote/model/StockInfoCellFit.h"
#include "ui/controls/QVThemeColor.h"

#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <optional>

#include "ui/controls/QVTipsButton.h"

// One field of the base-quote table: its label on the left, its value right-aligned at the
// cell's right edge, and an optional small question mark after the label whose tip explains the
// field. The table sets the texts and colours, then calls updateTextFrame() to fit both texts
// into the width (StockInfoCellFit). Painted; owned by the table's document view.
class QVStockInfoCell : public QWidget {
    Q_OBJECT
public:
    static constexpr double kTipsWidth = 238;

    explicit QVStockInfoCell(QWidget* parent = nullptr);
    ~QVStockInfoCell() override;

    void setTitleLeftMargin(double margin);
    double titleLeftMargin() const { return m_titleX; }
    void setTitle(const QString& text, const qv::ThemeColor& color);
    void setDetail(const QString& text, const qv::ThemeColor& color);
    const QString& title() const { return m_title; }
    const QString& detail() const { return m_detail; }
    const qv::ThemeColor& detailColor() const { return m_detailColor; }

    // Shows or hides the question mark; a cell that never showed it makes none for false.
    void showTipsTag(bool show);
    // The tip text, only while the question mark is shown; sized to 238 points wide.
    void updateTipsString(const QString& text);
    bool isWithTips() const;
    // Made on first use, hidden.
    QVTipsButton* tipsButton();
    bool hasTipsButton() const { return m_tipsButton != nullptr; }

    // Fits label and value; run after the texts are set.
    void updateTextFrame();
    double titleWidth() const { return m_titleWidth; }
    QRectF detailFrame() const { return m_detailFrame; }
    int detailFontSize() const { return m_detailFontSize; }
    int titleFontSize() const { return m_titleFontSize; }

    // The text measure of the cell's fonts (application font at a point size), through the
    // shared measure that keeps each text's width per font. Main thread.
    static double textWidth(const QString& text, int pointSize);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void resetDetailFrame();

    // What the last fit was made for.
    struct FitKey {
        QString title, detail;
        bool withTips = false;
        double titleX = 0;
        QSize size;
        QFont font;
        bool operator==(const FitKey&) const = default;
    };

    QString m_title, m_detail;
    qv::ThemeColor m_titleColor, m_detailColor;
    double m_titleX = 4;
    double m_titleWidth = qv::StockInfoCellFit::kMinTitleWidth;
    int m_titleFontSize = qv::StockInfoCellFit::kTitleFontSize;
    QRectF m_detailFrame;
    int m_detailFontSize = 12;
    QPointer<QVTipsButton> m_tipsButton;
    std::optional<FitKey> m_lastFit;
};
