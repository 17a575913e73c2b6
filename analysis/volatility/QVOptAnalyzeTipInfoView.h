#pragma once

#include "analysis/volatility/QVOptAnalyzeInfoModel.h"
#include "ui/controls/QVBaseView.h"

#include <QFont>
#include <QList>

#include <optional>

class QVLabel;
class QVOptAnalyzeTipInfoCellView;

// The hover box of the option analysis charts: a bordered panel with a title line and rows of a
// label and a value, each optionally behind a series square. It shows only what its host chart
// hands it; the host creates it once, sizes and places it beside the pointer and hides it. The
// rows never scroll: those beyond the box's height are cut off. Square flag and font reach the
// rows at the next reload.
class QVOptAnalyzeTipInfoView : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 20;
    static constexpr double kDefaultCellHeight = 20;

    explicit QVOptAnalyzeTipInfoView(QWidget* parent = nullptr);
    ~QVOptAnalyzeTipInfoView() override;
    static QVOptAnalyzeTipInfoView* optAnalyzeTipInfoView(QWidget* parent = nullptr);

    // An empty title keeps the previous one.
    void setTitle(const QString& title);
    const QString& title() const { return m_title; }
    void reloadWithDataSource(const QList<QVOptAnalyzeInfoModelPtr>& rows);
    const QList<QVOptAnalyzeInfoModelPtr>& datasourceArr() const { return m_datasourceArr; }
    void setNeedColorPiece(bool need) { m_needColorPiece = need; }
    bool needColorPiece() const { return m_needColorPiece; }
    void setCellFont(const std::optional<QFont>& font) { m_cellFont = font; }
    const std::optional<QFont>& cellFont() const { return m_cellFont; }
    // Applies at once to the rows on show.
    void setCellHeight(double height);
    double cellHeight() const { return m_cellHeight; }

    // The width at least `minimum` that shows the title and every row of the last reload whole:
    // a host widens its box to it rather than cut a date or a value short.
    int fittingWidth(int minimum) const;

    QVLabel* titleLabel() const { return m_titleLabel; }
    // The row views of the last reload, top to bottom.
    QList<QVOptAnalyzeTipInfoCellView*> cellViews() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintContent(QPainter& painter) override;

private:
    void layoutRows();

    QString m_title;
    std::optional<QFont> m_cellFont;
    double m_cellHeight = kDefaultCellHeight;
    bool m_needColorPiece = false;
    QList<QVOptAnalyzeInfoModelPtr> m_datasourceArr;
    QVLabel* m_titleLabel = nullptr;
    QWidget* m_tableView = nullptr;
    QList<QVOptAnalyzeTipInfoCellView*> m_cells;
};
