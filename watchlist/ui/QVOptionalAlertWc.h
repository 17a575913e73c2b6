#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The watchlist's own alert window (the sort and cross-market questions): an icon, an optional
// title, the informative text and one or two buttons. It is shown without a modal loop; the
// buttons run the blocks the opener gives and close the window.
class QVOptionalAlertWc : public QWidget {
    Q_OBJECT
public:
    explicit QVOptionalAlertWc(QWidget* parent = nullptr);
    ~QVOptionalAlertWc() override;

    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* informativeLabel() const { return m_infoLabel; }
    QPushButton* confirmBtn() const { return m_confirmBtn; }
    QPushButton* cancelBtn() const { return m_cancelBtn; }

    // Shows the question centred: a cancel title makes the cancel button visible.
    void showAlert(const QString& informative, const QString& confirmTitle, const QString& cancelTitle,
                   std::function<void()> onConfirm, std::function<void()> onCancel = {});

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_iconView = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_infoLabel = nullptr;
    QPushButton* m_confirmBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
    std::function<void()> m_onConfirm;
    std::function<void()> m_onCancel;
};
