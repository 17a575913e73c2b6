#pragma once

// One bar of the drawing edit window: the line bar (move handle, colour, line width, line type,
// delete), the text bar (move handle, colour, font size, edit, delete) or the mark bar (move
// handle, delete). Each area carries a tips button with its tag; a pick writes the choice into
// the drawing at once and reports it to the bar's delegate (the edit window). The width and
// line-type menus are the program's pop-up menus, the font sizes a standard menu; the colour
// comes from the colour well's palette. Main thread only.

#include "chart/model/QVKDrawItem.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"
#include "ui/menu/QVMenuWindowCtr.h"
#include "ui/pickers/QVColorWell.h"

#include <QPointer>

#include <memory>

#include <QMenu>
class QVDrawEditView;
class QVLabel;
class QVLineTypeView;
class QVMobileImgView;
class QVSelTipsButton;

class EditViewDelegate {
public:
    virtual ~EditViewDelegate() = default;
    virtual void editViewClickColor(QVDrawEditView*, const QColor&) {}
    virtual void editViewClickLineWidth(QVDrawEditView*, double) {}
    virtual void editViewClickLineType(QVDrawEditView*, qint64) {}
    virtual void editViewClickFontSize(QVDrawEditView*, double) {}
    virtual void editViewClickEdit(QVDrawEditView*) {}
    // Without a delegate that takes it, delete closes the bar's window.
    virtual bool editViewClickDelete(QVDrawEditView*) { return false; }
};

class QVDrawEditView : public QVBaseView, public QVMenuWindowDelegate, public QVColorWellDelegate {
    Q_OBJECT
public:
    enum class Kind { Line, Text, Mark };
    // The areas' tags (four-character codes).
    static constexpr qint64 kTagColor = 1668246642;     // 'colr'
    static constexpr qint64 kTagLineWidth = 1817670760; // 'lWth'
    static constexpr qint64 kTagLineType = 1817475440;  // 'lTyp'
    static constexpr qint64 kTagDelete = 1684368485;    // 'dele'
    static constexpr qint64 kTagFont = 1718578804;      // 'font'
    static constexpr qint64 kTagEdit = 1701079412;      // 'edit'
    static constexpr int kHeight = 28;

    explicit QVDrawEditView(Kind kind, QWidget* parent = nullptr);
    ~QVDrawEditView() override;

    Kind kind() const { return m_kind; }
    void setDelegate(EditViewDelegate* delegate) { m_delegate = delegate; }
    const std::shared_ptr<QVKDrawItem>& drawItem() const { return m_item; }
    void updateViewWith(const std::shared_ptr<QVKDrawItem>& item);
    void closeAllMenu();

    // The area actions.
    void clickColor();
    void clickLineWith();
    void clickLineType();
    void clickDelete();
    void clickFont();
    void clickEdit();
    // A colour picked (the palette's answer).
    void colorPanelAction(const QColor& color);
    void selectFontSize(int size);

    // Parts (for the window and for checks).
    QVSelTipsButton* buttonForTag(qint64 tag) const;
    QWidget* areaForTag(qint64 tag) const;
    QVColorWell* colorView() const { return m_colorView; }
    QVLineTypeView* lineWidthView() const { return m_lineWidthView; }
    QVLineTypeView* lineTypeView() const { return m_lineTypeView; }
    QVLabel* lblFont() const { return m_lblFont; }
    QVMenuWindowCtr* lineWidthMenu() const { return m_lineWidthMenu; }
    QVMenuWindowCtr* lineTypeMenu() const { return m_lineTypeMenu; }
    QMenu* fontSizeMenu() const { return m_fontSizeMenu; }
    // Where the width and type menus open (global), and the font menu's place for a pointer.
    QPoint lineMenuAnchor(int separator) const;
    QPoint fontMenuLocation(const QPoint& mouseGlobal) const;
    // The size the bar lays itself out at.
    QSize barSize() const { return m_size; }

    // QVMenuWindowDelegate
    void popMenuDidClickItem(QVMenuWindowCtr* menu, const std::shared_ptr<QVMenuItem>& item, bool atDetailIcon) override;
    // QVColorWellDelegate
    void colorWellSelectColorCallBack(QVColorWell* well, const QColor& color, const QString& hexColorStr) override;

private:
    QWidget* addArea(qint64 tag, int width);
    void addSeparator();
    QVMenuWindowCtr* makeLineMenu();
    void showLineMenu(bool widthMenu);

    Kind m_kind;
    qv::WeakDelegate<EditViewDelegate> m_delegate;
    std::shared_ptr<QVKDrawItem> m_item;
    QSize m_size;
    int m_x = 0;
    QList<QWidget*> m_separators;
    QHash<qint64, QWidget*> m_areas;
    QHash<qint64, QVSelTipsButton*> m_buttons;
    QVMobileImgView* m_imgMove = nullptr;
    QVColorWell* m_colorView = nullptr;
    QVLineTypeView* m_lineWidthView = nullptr;
    QVLineTypeView* m_lineTypeView = nullptr;
    QVLabel* m_lblFont = nullptr;
    QPointer<QVMenuWindowCtr> m_lineWidthMenu;
    QPointer<QVMenuWindowCtr> m_lineTypeMenu;
    QPointer<QMenu> m_fontSizeMenu;
};
