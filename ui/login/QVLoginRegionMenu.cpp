#include "ui/login/QVLoginRegionMenu.h"

#include "ui/controls/QVPopWindow.h"
#include "ui/login/QVLoginPalette.h"

#include <QListWidget>
#include <QPainter>
#include <QPointer>

namespace {

// The menu as a list in a pop window: white rows, "#D9E9FC" under the pointer, the chosen
// region ticked.
class PopListRegionMenu : public QVLoginRegionMenu {
public:
    explicit PopListRegionMenu(QWidget* owner) : m_owner(owner) {}
    ~PopListRegionMenu() override
    {
        if (m_window)
            m_window->deleteLater();
    }

    void popUp(const QList<QVLoginRegionItem>& items, const QPoint& globalTopLeft, Chosen chosen) override
    {
        m_items = items;
        m_chosen = std::move(chosen);
        const int height = std::min(142, std::max(30, int(items.size()) * 30));
        if (!m_window) {
            m_window = new QVPopWindow(QRect(0, 0, 296, height), m_owner);
            m_window->setNeedBorderLine(true);
            m_list = new QListWidget;
            m_list->setFrameShape(QFrame::NoFrame);
            m_list->setMouseTracking(true);
            m_list->setStyleSheet(QStringLiteral("QListWidget { background: #FFFFFF; color: #181818; }"
                                                 "QListWidget::item { height: 30px; padding-left: 8px; }"
                                                 "QListWidget::item:hover { background: #D9E9FC; }"
                                                 "QListWidget::item:selected { background: #D9E9FC; color: #181818; }"));
            QObject::connect(m_list, &QListWidget::itemActivated, m_list, [this](QListWidgetItem* item) { pick(item); });
            QObject::connect(m_list, &QListWidget::itemClicked, m_list, [this](QListWidgetItem* item) { pick(item); });
            m_window->setContentView(m_list);
        }
        m_list->clear();
        for (const QVLoginRegionItem& it : items) {
            auto* row = new QListWidgetItem(QStringLiteral("%1  %2").arg(it.title, it.subtitle), m_list);
            if (it.selected) {
                row->setText(row->text() + QStringLiteral("  \u2713"));
                m_list->setCurrentItem(row);
            }
        }
        m_window->resize(296, height);
        m_window->setFrameTopLeftPoint(globalTopLeft);
        m_window->popUpKeyWindow();
        m_list->setFocus();
    }

    void popDown() override
    {
        if (m_window)
            m_window->popDownWindow();
    }
    bool isShown() const override { return m_window && m_window->isOpen(); }
    QList<QVLoginRegionItem> items() const override { return m_items; }

private:
    void pick(QListWidgetItem* item)
    {
        const int row = m_list->row(item);
        popDown();
        if (row >= 0 && m_chosen)
            m_chosen(row);
    }

    QPointer<QWidget> m_owner;
    QPointer<QVPopWindow> m_window;
    QListWidget* m_list = nullptr;
    QList<QVLoginRegionItem> m_items;
    Chosen m_chosen;
};

} // namespace

std::unique_ptr<QVLoginRegionMenu> QVLoginRegionMenu::create(QWidget* owner)
{
    return std::make_unique<PopListRegionMenu>(owner);
}
