#pragma once

#include "analysis/ccass/QVSearchResultController.h"
#include "analysis/model/ccass/QVParticipantModel.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/TextFiledCursorSet.h"

#include <QPointer>
#include <QRect>

#include <memory>
#include <optional>

class QVButton;
class QVSearchViewController;

// Where the participant search box hangs its result window: a rectangle in screen coordinates
// whose origin takes the window's top-left corner and whose size is the list's (340 by 225 when
// the size is empty). Without an answer nothing pops up.
class QVSearchViewControllerDatasource {
public:
    virtual ~QVSearchViewControllerDatasource() = default;
    virtual std::optional<QRect> frameForSearchView(QVSearchViewController* box)
    {
        Q_UNUSED(box);
        return std::nullopt;
    }
};

// What the box tells its owner. Both optional.
class QVSearchViewControllerDelegate {
public:
    virtual ~QVSearchViewControllerDelegate() = default;
    // Return or a press on a hit: the chosen participant, none when nothing was found.
    virtual void searchViewSelectParticipant(QVSearchViewController* box,
                                             const std::optional<QVParticipantModel>& participant)
    {
        Q_UNUSED(box);
        Q_UNUSED(participant);
    }
    // The field's editing ended (the user moved elsewhere).
    virtual void searchViewResignFirstResponse(QVSearchViewController* box) { Q_UNUSED(box); }
};

// The one-line search field for CCASS participants with a clear button and a pop-up list of the
// directory's matches under it. Typing searches the directory by code and names; Return, the
// arrow keys or a press on a hit choose; gaining the focus empties the field for typing and
// losing it tells the delegate, which puts the current participant's label back. The holdings
// page embeds the box and answers as data source and delegate; the box owns its field, the list
// and the pop window. Main thread only.
class QVSearchViewController : public QVBaseView,
                               public TextFiledCursorSetResponderDelegate,
                               public QVPopWindowDelegate {
    Q_OBJECT
public:
    static constexpr int kMaxResults = 100;
    static constexpr int kCleanBtnWidth = 20;
    static constexpr int kDefaultListWidth = 340;
    static constexpr int kDefaultListHeight = 225;

    explicit QVSearchViewController(QWidget* parent = nullptr);
    ~QVSearchViewController() override;
    static std::unique_ptr<QVSearchViewController> searchViewController(QWidget* parent = nullptr);

    void setCurrentText(const QString& text);
    QString currentText() const { return m_currentText; }
    void setTextFieldCursorColor(const qv::ThemeColor& color);
    qv::ThemeColor textFieldCursorColor() const { return m_cursorColor; }
    // A null text is ignored.
    void setTextFieldPlaceholder(const QString& text);
    QString textFieldPlaceholder() const { return m_placeholder; }
    void setTextFieldPlaceholderColor(const qv::ThemeColor& color);
    qv::ThemeColor textFieldPlaceholderColor() const { return m_placeholderColor; }
    void setSearchResultViewBackgroudColor(const qv::ThemeColor& color) { m_resultBgColor = color; }
    qv::ThemeColor searchResultViewBackgroudColor() const { return m_resultBgColor; }
    void setDatasource(QVSearchViewControllerDatasource* datasource) { m_datasource.set(datasource); }
    QVSearchViewControllerDatasource* datasource() const { return m_datasource.get(); }
    void setDelegate(QVSearchViewControllerDelegate* delegate) { m_delegate.set(delegate); }
    QVSearchViewControllerDelegate* delegate() const { return m_delegate.get(); }

    TextFiledCursorSet* searchTextField() const { return m_field; }
    QVButton* cleanBtn() const { return m_cleanBtn; }
    QVSearchResultController* resultVc() const { return m_resultVc; }
    QVPopWindow* resultPopWindow() const { return m_popWindow; }
    bool isPopWindowShow() const { return m_isPopWindowShow; }

    // The steps of a search.
    void showResultViewWithSearchKey(const QString& key);
    void popResultViewWithResultArray(const std::optional<QList<QVParticipantModel>>& results);
    // Closes the result window on the next turn of the event loop.
    void dismissResultView();
    void cleanBtnClickAction();

    // TextFiledCursorSetResponderDelegate
    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) override;
    void txtFieldDidResignFirstResponder(TextFiledCursorSet* field) override;
    // QVPopWindowDelegate
    void qvPopWindowWillClosed(QVPopWindow* window) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void controlTextDidChange(const QString& text);
    // A command of the field's keys; true when it was consumed.
    bool doCommand(QKeyEvent* event);
    void chooseSelected();
    void endEditingAfterChoice();
    void applyPlaceholder();
    void releaseResultWindow();

    QString m_currentText;
    QString m_placeholder;
    qv::ThemeColor m_placeholderColor;
    qv::ThemeColor m_cursorColor;
    qv::ThemeColor m_resultBgColor;
    qv::WeakDelegate<QVSearchViewControllerDatasource> m_datasource;
    qv::WeakDelegate<QVSearchViewControllerDelegate> m_delegate;
    TextFiledCursorSet* m_field = nullptr;
    QVButton* m_cleanBtn = nullptr;
    QPointer<QVPopWindow> m_popWindow;
    QPointer<QVSearchResultController> m_resultVc;
    bool m_isPopWindowShow = false;
};
