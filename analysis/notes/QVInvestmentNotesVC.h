#pragma once

// The investment notes screen of the stock page's bottom bar: on the left the member's notes
// (title filter, list, count, add button, empty state), on the right the editor of the current
// note (title edited after a click, day with a calendar, text in which "$", "￥" or "¥" opens a
// stock pop-up that inserts stock tags, delete button, empty state). The lists and their
// synchronisation with the server are the store's (QVInvestmentNotesStore); this class is its
// editor. Made once by the bottom bar, which owns it.

#include "analysis/model/notes/QVInvestmentNotesStore.h"
#include "data/security/QVStockItem.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVTextViewCursor.h"
#include "ui/pickers/QVCalenderCell.h"
#include "ui/pickers/QVCalenderView.h"
#include "ui/search/QVStockSearchResultVc.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVStockModel;

class QVInvestmentNotesVC : public QWidget,
                            public QVInvestmentNotesEditor,
                            public QVTextViewDelegate,
                            public QVPopWindowDelegate,
                            public QVStockSearchResultVcDelegate,
                            public QVCalendarViewDelegate {
    Q_OBJECT
public:
    static constexpr int kStockPopWidth = 230;
    static constexpr int kStockPopHeight = 165;
    static constexpr int kCalendarWidth = 250;
    static constexpr int kCalendarHeight = 240;
    // The code whose search result a trigger character shows before anything is typed.
    static inline const QString kDefaultSearch = QStringLiteral("00700.HK");

    explicit QVInvestmentNotesVC(const QVStockItem& stock, QWidget* parent = nullptr);
    ~QVInvestmentNotesVC() override;
    static std::unique_ptr<QVInvestmentNotesVC> initWithStockItem(const QVStockItem& stock);

    // Told the security of a clicked stock tag.
    std::function<void(const std::shared_ptr<QVStockModel>&)> clickNotesBlock;
    // The confirmation and the failure report (message boxes unless replaced).
    std::function<bool(const QString& message, const QString& informative)> confirmHandler;
    std::function<void(const QString& message, const QString& title)> reportHandler;

    QVInvestmentNotesStore& store() { return *m_store; }
    // The bottom bar's refresh of the notes tab, and its new-note command.
    void refreshData();
    void creatNotesAction() { m_store->creatNotesAction(); }
    void removeNotesAction() { m_store->removeNotesAction(); }
    void popCalendarAction();

    // Outlets (tests probe them).
    QLineEdit* searchText() const { return m_searchText; }
    QListWidget* notesTabView() const { return m_list; }
    QLabel* notesNumLbl() const { return m_countLbl; }
    QPushButton* addNotesBtn() const { return m_addBtn; }
    QPushButton* creatNoteBtn() const { return m_creatBtn; }
    QLabel* tipsTxt() const { return m_tipsTxt; }
    QLineEdit* rightTitle() const { return m_title; }
    QLabel* rightDate() const { return m_date; }
    QPushButton* rightAddDateBtn() const { return m_dateBtn; }
    QVTextViewCursor* rightTxtView() const { return m_text; }
    QLabel* rightTxtTips() const { return m_textTips; }
    QPushButton* remNotesBtn() const { return m_removeBtn; }
    QWidget* rightInitBgUI() const { return m_rightEmpty; }
    QWidget* leftBgView() const { return m_left; }
    QWidget* rightBgView() const { return m_right; }
    QVPopWindow* stockPopWindow() const { return m_stockPop.get(); }
    QVStockSearchResultVc* resultVc() const { return m_resultVc.get(); }
    QVPopWindow* calendarPopWindow() const { return m_calendarPop.get(); }
    bool isSearching() const { return m_searching; }

    // Styles the text: all in the main colour, each occurrence of a tag of keys in the link
    // colour with the tag's code as its link.
    void renderContentColor(const QString& keys);
    // A click on a tag's code: the security from the data centre goes to clickNotesBlock.
    void clickedOnLink(const QString& code);
    void clickStockName();
    void resignTitle();

    // QVInvestmentNotesEditor
    QString editorText() const override;
    QString titleFieldText() const override;
    QString dateFieldText() const override;
    QString searchFieldText() const override;
    int insertionPoint() const override;
    void reloadTable() override;
    void initWithUI() override;
    void selectTableRow(int row) override;
    int tableSelectedRow() const override;
    void updateContentForModel(const QVNotesModel& note) override;
    void setPlaceholderHidden(bool hidden) override;
    void showNewNote(const QString& date) override;
    void clearSearchField() override;
    bool warningPopWindow(const QString& message, const QString& informative) override;
    void popWindow(const QString& message, const QString& title) override;

    // QVTextViewDelegate, QVPopWindowDelegate, QVStockSearchResultVcDelegate, QVCalendarViewDelegate
    void mouseDownClick(QVTextViewCursor* textView, QMouseEvent* event) override;
    void qvPopWindowWillClosed(QVPopWindow* window) override;
    void stockItemChangedWithStockItem(const std::shared_ptr<QVStockModel>& entry) override;
    void didSelectDate(const QDate& date, const QString& identifier) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpUI();
    void applySkin();
    void layoutUI();
    void textContentsChange(int position, int removed, int added);
    void textDidChange();
    void openStockPop(const std::optional<QVStockModel::ModelList>& results, bool reversed);
    void closeStockPop();
    void typedSearch(int cursor);
    void insertStock(const QVStockModel& stock);
    void updateRowColours();

    QVStockItem m_stockItem;
    std::unique_ptr<QVInvestmentNotesStore> m_store;

    QWidget* m_left = nullptr;
    QWidget* m_right = nullptr;
    QWidget* m_rightEmpty = nullptr;
    QLabel* m_noNotesTxt = nullptr;
    QWidget* m_searchBg = nullptr;
    QLineEdit* m_searchText = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_addBtn = nullptr;
    QPushButton* m_creatBtn = nullptr;
    QLabel* m_tipsTxt = nullptr;
    QLabel* m_countLbl = nullptr;
    QLineEdit* m_title = nullptr;
    QLabel* m_date = nullptr;
    QPushButton* m_dateBtn = nullptr;
    QVTextViewCursor* m_text = nullptr;
    QLabel* m_textTips = nullptr;
    QPushButton* m_removeBtn = nullptr;
    QWidget* m_middleLine = nullptr;

    // The stock pop-up and its state: the trigger's position while searching.
    std::unique_ptr<QVPopWindow> m_stockPop;
    std::unique_ptr<QVStockSearchResultVc> m_resultVc;
    bool m_searching = false;
    int m_startLocation = 0;
    bool m_styling = false;
    bool m_filling = false;
    QString m_lastText;

    std::unique_ptr<QVPopWindow> m_calendarPop;
    std::unique_ptr<QVCalenderView> m_calendar;
};
