#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;

// The small information bubble an order form shows next to a field (a price outside the allowed
// range, a condition's detail). The form asks it for the content size of its text, gives the
// pop-up that size and shows it. The grid variant shows two "title:value" lines in a two-row
// panel instead of the single text. One instance per form, kept for the form's life.
class QVGridCondPopVC : public QWidget {
    Q_OBJECT
public:
    // Texts wider than this wrap.
    static constexpr qreal kMaxLineWidth = 2000;

    explicit QVGridCondPopVC(bool isGridCondPop = false, QWidget* parent = nullptr);

    bool isGridCondPop() const { return m_isGridCondPop; }
    // Stores the text and answers the content size: one line (width + 8, 21), or wrapped at
    // maxLineWidth points (maxLineWidth + 8, the wrapped height + 4). The plain variant also shows
    // the text.
    QSizeF getCurrentShowInfoWithSize(const QString& text, qreal maxLineWidth = kMaxLineWidth);
    // Two "title:value" lines: each splits after its first colon.
    void setGridCondInfo(const QStringList& lines);
    void setAlignment(Qt::Alignment alignment);
    // The plain variant's text size in points (11 unless set); sizes are measured in it.
    void setTextPointSize(qreal points);
    Qt::Alignment alignment() const { return m_alignment; }
    // A one-point frame in the skin's border colour, for a tip laid straight over a form.
    void setDrawsBorder(bool on);
    bool drawsBorder() const { return m_drawsBorder; }

    // Width of the text on one line (isHeight false) or its height wrapped at 2000 points, in
    // the system font of 11 points; 0 for an empty text.
    static qreal getHeightLineWithString(const QString& text, bool isHeight);

    QString showInfo() const { return m_showInfo; }
    QSizeF tmpSize() const { return m_tmpSize; }
    QLabel* txtField() const { return m_txtFiled; }
    QLabel* priTit() const { return m_priTit; }
    QLabel* priTxt() const { return m_priTxt; }
    QLabel* numTit() const { return m_numTit; }
    QLabel* numTxt() const { return m_numTxt; }
    QWidget* gridPopBgView() const { return m_gridPopBgView; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutText();

    bool m_isGridCondPop = false;
    bool m_drawsBorder = false;
    QString m_showInfo;
    QSizeF m_tmpSize;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    QLabel* m_txtFiled = nullptr;
    QWidget* m_gridPopBgView = nullptr;
    QLabel* m_priTit = nullptr;
    QLabel* m_priTxt = nullptr;
    QLabel* m_numTit = nullptr;
    QLabel* m_numTxt = nullptr;
};
