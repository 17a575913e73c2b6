#pragma once

#include "ui/common/WeakDelegate.h"

#include <QWidget>

class QCheckBox;
class QVOptAnaPricePickerCellView;

class QVOptAnaPricePickerCellViewDelegate {
public:
    virtual ~QVOptAnaPricePickerCellViewDelegate() = default;
    virtual void optAnaPriPickCellViewClickWithRow(QVOptAnaPricePickerCellView* cell, qsizetype row) = 0;
};

// One check-box row of the expiry and strike pickers. A row that is not enabled is drawn grey and
// refuses clicks (its box keeps the state its model gives); an enabled row takes the box's new
// state and tells its picker. Owned by its picker.
class QVOptAnaPricePickerCellView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 24;

    explicit QVOptAnaPricePickerCellView(QWidget* parent = nullptr);

    void setDelegate(QVOptAnaPricePickerCellViewDelegate* delegate) { m_delegate = delegate; }
    // Main text colour when enabled, grey when not.
    void setEnable(bool enable);
    bool enable() const { return m_enable; }
    void setSelected(bool selected);
    bool selected() const { return m_selected; }
    void setRow(qsizetype row) { m_row = row; }
    qsizetype row() const { return m_row; }
    void setTitle(const QString& title);
    const QString& title() const { return m_title; }

    QCheckBox* titleBtn() const { return m_titleBtn; }
    // The check box's click.
    void titleBtnClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyTextColor();

    bool m_enable = true;
    bool m_selected = false;
    qsizetype m_row = 0;
    QString m_title;
    QCheckBox* m_titleBtn = nullptr;
    qv::WeakDelegate<QVOptAnaPricePickerCellViewDelegate> m_delegate;
};
