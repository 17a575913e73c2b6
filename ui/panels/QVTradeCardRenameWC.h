#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

// The small modal window in which the user types a tab's new title: the field keeps only letters,
// ideographs and digits, at most 10, whether typed or pasted (one disallowed character is dropped
// per change); Enter or "确定" confirms and closes, "取消" closes without a word.
class QVTradeCardRenameWC : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize kSize{320, 120};

    explicit QVTradeCardRenameWC(const QString& title, QWidget* parent = nullptr);

    // Shows this text in the field (unfiltered until the user changes it).
    void setTitle(const QString& title);
    QString title() const { return m_title; }
    // Receives the confirmed text (empty included; the tab ignores an empty one).
    std::function<void(const QString& text)> renameCardCallBack;

    QLineEdit* renameTxt() const { return m_field; }
    QPushButton* cancelBtn() const { return m_cancel; }
    QPushButton* affirmBtn() const { return m_affirm; }

    void ensureRenameAction();
    void cancelAction();
    // The field's change rule, as the window applies it to each change.
    void controlTextDidChange();

private:
    void applySkin();
    QString m_title;
    QLineEdit* m_field = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_affirm = nullptr;
};
