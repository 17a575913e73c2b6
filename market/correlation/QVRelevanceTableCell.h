#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

// One cell of the correlation matrix (a header cell when its row is -1): its text, colours and
// place, painted by itself. Row-header cells (column 0) report the pointer entering, moving and
// leaving through the hover block. The matrix owns its cells and re-uses them on every reload.
class QVRelevanceTableCell : public QWidget {
    Q_OBJECT
public:
    using HoverBlock = std::function<void(QVRelevanceTableCell* cell, int row, int col, bool exit)>;

    explicit QVRelevanceTableCell(QWidget* parent = nullptr);

    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }
    int row() const { return m_row; }
    int col() const { return m_col; }
    void setRow(int row) { m_row = row; }
    void setCol(int col) { m_col = col; }
    bool isHeader() const { return m_row < 0; }

    QString text() const { return m_text; }
    void setText(const QString& text);
    QColor backgroundColor() const { return m_bg; }
    QColor textColor() const { return m_fg; }
    QColor borderColor() const { return m_border; }
    void setColors(const QColor& background, const QColor& text, const QColor& border);

    void setCellHoverBlock(HoverBlock block) { m_hover = std::move(block); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Presses and releases stay with the cell (the matrix watches them for clicks and drags).
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void hover(bool exit);

    qint64 m_tag = 0;
    int m_row = 0;
    int m_col = 0;
    QString m_text;
    QColor m_bg, m_fg, m_border;
    HoverBlock m_hover;
};
