#pragma once

#include "analysis/volatility/QVOptAnalyzeInfoModel.h"

#include <QFont>
#include <QWidget>

#include <optional>

class QVBaseView;
class QVLabel;

// One row of the hover box: the series square at the left edge, the label after it and the value
// at the right edge. The square's visibility and the label's margin are applied when a model is
// set, so the box hands over its font and square flag first. Owned by its box.
class QVOptAnalyzeTipInfoCellView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMarginWithPiece = 16;
    static constexpr int kMarginWithoutPiece = 6;
    static constexpr int kPieceLeft = 5;
    static constexpr int kPieceSize = 7;
    static constexpr int kRightMargin = 6;
    static constexpr int kTextGap = 6;

    explicit QVOptAnalyzeTipInfoCellView(QWidget* parent = nullptr);

    // Both texts take the font; none leaves them in the application font.
    void setCellFont(const std::optional<QFont>& font);
    const std::optional<QFont>& cellFont() const { return m_cellFont; }
    void setNeedColorPiece(bool need) { m_needColorPiece = need; }
    bool needColorPiece() const { return m_needColorPiece; }
    void setModel(const QVOptAnalyzeInfoModelPtr& model);
    const QVOptAnalyzeInfoModelPtr& model() const { return m_model; }

    // The distance of the label from the row's left edge.
    int leftLabMargin() const { return m_leftLabMargin; }
    // The row width that shows both texts whole, with a gap between them.
    int fittingWidth() const;
    QVBaseView* colorPieceBg() const { return m_colorPieceBg; }
    QVLabel* leftTitleLabel() const { return m_leftTitleLabel; }
    QVLabel* rightTitleLabel() const { return m_rightTitleLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutRow();

    bool m_needColorPiece = false;
    QVOptAnalyzeInfoModelPtr m_model;
    std::optional<QFont> m_cellFont;
    int m_leftLabMargin = kMarginWithoutPiece;
    QVBaseView* m_colorPieceBg = nullptr;
    QVLabel* m_leftTitleLabel = nullptr;
    QVLabel* m_rightTitleLabel = nullptr;
};
