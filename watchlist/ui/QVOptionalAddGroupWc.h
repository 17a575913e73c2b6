#pragma once

#include "core/base/QVNotificationCenter.h"
#include "ui/common/WeakDelegate.h"

#include <QSize>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QVOptionalAddGroupWc;
class QVOptionalGroupOperateModel;

// Told when the server created the group a name window asked for.
class QVOptionalAddGroupWcDelegate {
public:
    virtual ~QVOptionalAddGroupWcDelegate() = default;
    virtual void optionalAddGroupWindow(QVOptionalAddGroupWc* window,
                                        const std::shared_ptr<QVOptionalGroupOperateModel>& group)
    {
        (void)window, (void)group;
    }
};

// The small window that names a new watchlist group (type 0) or renames one (type 1). The name
// is checked while the user types (at most 10 length units: 5 Chinese characters or 10 letters
// and digits; no blanks, symbols or emoji); a new name goes to the server and the window waits for
// its answer, a rename is handed to the watchlist manager at once. Every open new-group window
// closes when any group was created. Each host keeps its own window and shows it again.
class QVOptionalAddGroupWc : public QWidget {
    Q_OBJECT
public:
    enum WindowType { kNewGroup = 0, kRenameGroup = 1 };
    static constexpr int kMaxNameUnits = 10;
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 174;
    // The duplicate-name alert's frame.
    static constexpr QSize kDuplicateAlertSize{330, 145};

    explicit QVOptionalAddGroupWc(int windowType, QWidget* parent = nullptr);
    ~QVOptionalAddGroupWc() override;

    int windowType() const { return m_windowType; }
    void setDelegate(QVOptionalAddGroupWcDelegate* delegate) { m_delegate.set(delegate); }
    void setGroup(const std::shared_ptr<QVOptionalGroupOperateModel>& group) { m_group = group; }
    std::shared_ptr<QVOptionalGroupOperateModel> group() const { return m_group; }

    QLineEdit* textField() const { return m_textField; }
    QLabel* errorTextField() const { return m_errorTextField; }
    QLabel* descLabel() const { return m_descLabel; }
    QPushButton* okBtn() const { return m_okBtn; }
    QPushButton* cancelBtn() const { return m_cancelBtn; }

    // Centres the window on the screen (or over its parent window) and shows it in front.
    void showCentered();
    void okBtnClick();
    void cancelBtnClick();
    // The name rules after an edit of the field.
    void controlTextDidChange();

    // The characters a name may hold at all (emoji and other symbols are taken out).
    static QString disableEmoji(const QString& text);
    // Letters, digits and the common Chinese characters only.
    static bool isInputRuleNotBlank(const QString& text);

signals:
    // The window was closed by its buttons or by a created group.
    void windowClosed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ensureName();
    void renameGroup();
    void optionalStockStateUpdated(const QVNotification& n);
    void closeWindow();

    int m_windowType;
    qv::WeakDelegate<QVOptionalAddGroupWcDelegate> m_delegate;
    std::shared_ptr<QVOptionalGroupOperateModel> m_group;
    QLineEdit* m_textField = nullptr;
    QLabel* m_errorTextField = nullptr;
    QLabel* m_descLabel = nullptr;
    QLabel* m_iconImgView = nullptr;
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
};
