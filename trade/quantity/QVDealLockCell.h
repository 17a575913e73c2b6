#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
class QVDealLockCell;

// Told when a cell's remove button was pressed.
class QVDealLockCellDelegate {
public:
    virtual ~QVDealLockCellDelegate() = default;
    virtual void deletRow(QVDealLockCell* cell) = 0;
};

// One cell of the quantity presets: a title over a value (the pop-up's variant, with a remove
// button on hover for own presets), or a row of the lock list with a check mark on the locked
// row (initIsSelectRow). Background and text follow the pointer.
class QVDealLockCell : public QWidget {
    Q_OBJECT
public:
    explicit QVDealLockCell(QWidget* parent = nullptr);
    // The lock list's row: a 15-point check image when it is the locked row, then the title.
    static QVDealLockCell* initIsSelectRow(bool isSelectRow, const QString& title, QWidget* parent = nullptr);

    void setDelegate(QVDealLockCellDelegate* delegate) { m_delegate = delegate; }
    void setContent(const QString& title, const QString& value, const QColor& titleColor, bool supportHover);
    void setHighlighted(bool on);
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    bool isLockListRow() const { return m_lockRow; }
    bool isSelectRow() const { return m_selectRow; }
    bool isHovered() const { return m_hover; }
    QToolButton* removeBtn() const { return m_removeBtn; }
    QString title() const { return m_title; }
    QString value() const { return m_value; }
    // Where a preset cell draws its title and its value (the upper and the lower half) and the
    // font of both.
    QRect titleRect() const;
    QRect valueRect() const;
    static QFont textFont();

signals:
    void clicked(QVDealLockCell* cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QVDealLockCellDelegate* m_delegate = nullptr;
    QToolButton* m_removeBtn = nullptr;
    QString m_title;
    QString m_value;
    QColor m_titleColor;
    bool m_supportHover = false;
    bool m_hover = false;
    bool m_highlighted = false;
    bool m_lockRow = false;
    bool m_selectRow = false;
    int m_tag = -1;
};
