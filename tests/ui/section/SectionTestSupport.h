/*
 * Builds a section table over an in-memory source and drives it with synthetic mouse events, so
 * tests can check layout, selection and callbacks without real data. A test fills in the source of
 * a Table, calls show() to load it, then acts on the view and reads back what the source recorded.
 * One Source object serves as both data source and delegate, so answers and recorded calls sit in
 * one place. The fixture applies the white skin before each test, because the skin manager is
 * shared by the whole process.
 */
#pragma once

#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "ui/section/QVSectionTableView.h"
#include "ui/section/QVSectionTableViewSectionHeader.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <vector>

namespace sectiontest {

inline void useSkin(int skinID)
{
    // The account is a fixed one, so preference lookups do not depend on a login.
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    auto& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(skinID);
    skin.updateRedGreenColor(false);
}

inline QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// A section header of a fixed height with a title and a background.
class TitleHeader : public QVSectionTableViewSectionHeader {
public:
    // The widget height drops any fraction while m_height keeps it: 24.5 gives a 24-pixel widget
    // and an m_height of 24.5. The fixed height also stops a later resize from changing it.
    TitleHeader(int section, double height)
    {
        setSectionIdx(section);
        resize(200, int(height));
        setFixedHeight(int(height));
        m_height = height;
    }
    double m_height = 0;
};

// Sections of given row counts; headers of given heights (negative: none); optional per-row
// heights, names and refusals. Counts everything it is asked.
class Source : public QVSectionTableViewDatasource, public QVSectionTableViewDelegate {
public:
    std::vector<int> rows{100};
    // When false, the section count goes unanswered and the table shows a single section: rows
    // {100, 5} then gives one section of 100 rows.
    bool answersSections = true;
    std::vector<double> headers; // per section; missing or negative: no header
    std::optional<double> delegateRowHeight;
    bool nameRows = false;
    std::vector<QStringList> names; // per section, when nameRows
    std::optional<bool> acceptMove; // nothing: no column moves at all
    bool canMove = true;
    // Holds the column set and target of each move asked for, refused ones included, but nothing
    // while acceptMove is empty.
    QList<std::pair<std::set<int>, int>> moves;
    QList<QVSectionIndexPath> selected, clicked, doubleClicked, rightClicked, cleared;
    QList<std::pair<int, QVSectionIndexPath>> cellClicks;
    int didScroll = 0;
    QColor headerColor{0x30, 0x60, 0x90};

    std::optional<int> numberOfSectionsInTableView(QVSectionTableView*) override
    {
        return answersSections ? std::optional<int>(int(rows.size())) : std::nullopt;
    }
    int tableViewNumberOfRowsInSection(QVSectionTableView*, int section) override
    {
        // A section past the end of rows has no rows instead of reading outside the vector.
        return section < int(rows.size()) ? rows[size_t(section)] : 0;
    }
    QVariant tableViewObjectValueForColumn(QVSectionTableView*, int column, const QVSectionIndexPath& path) override
    {
        // Cell text encodes its own position: section 1, row 4, column 2 reads "1.4.2", so a
        // misplaced cell shows in its text.
        return QStringLiteral("%1.%2.%3").arg(path.section).arg(path.row).arg(column);
    }
    QWidget* tableViewHeaderViewForSection(QVSectionTableView*, int section) override
    {
        // A height of 0 still produces a header; only a missing or negative entry gives none.
        if (section >= int(headers.size()) || headers[size_t(section)] < 0)
            return nullptr;
        // Each call creates a new header without a parent, and the table takes it over; a reload
        // replaces the earlier ones.
        auto* header = new TitleHeader(section, headers[size_t(section)]);
        header->setBgColor(headerColor);
        return header;
    }
    std::optional<bool> tableViewMoveColumns(QVSectionTableView*, const std::set<int>& columns, int to) override
    {
        if (!acceptMove)
            return std::nullopt;
        moves.append({columns, to});
        return acceptMove;
    }
    bool tableViewCanMoveColumns(QVSectionTableView*, const std::set<int>&, int) override { return canMove; }
    QString tableViewIdentifierForIndexPath(QVSectionTableView*, const QVSectionIndexPath& path) override
    {
        // The section is checked before names is indexed, so a short list yields an empty
        // identifier.
        if (!nameRows || path.section >= int(names.size()) || path.row >= names[size_t(path.section)].size())
            return {};
        return names[size_t(path.section)][path.row];
    }

    std::optional<double> tableViewHeightForRowAtIndexPath(QVSectionTableView*, const QVSectionIndexPath&) override
    {
        return delegateRowHeight;
    }
    void tableViewDidSelectedRowAtIndexPath(QVSectionTableView*, const QVSectionIndexPath& p) override { selected << p; }
    void tableViewDidClearSelection(QVSectionTableView*, const QVSectionIndexPath& p) override { cleared << p; }
    void tableViewDidClickRowAtIndexPath(QVSectionTableView*, const QVSectionIndexPath& p) override { clicked << p; }
    void tableViewDidDoubleClickRowAtIndexPath(QVSectionTableView*, const QVSectionIndexPath& p) override
    {
        doubleClicked << p;
    }
    void tableViewDidRightMouseClickRowAtIndexPath(QVSectionTableView*, const QVSectionIndexPath& p, QMouseEvent*) override
    {
        rightClicked << p;
    }
    void tableViewDidClickCellWithColumnIdx(QVSectionTableView*, int column, const QVSectionIndexPath& p) override
    {
        cellClicks.append({column, p});
    }
    void tableViewDidScroll(QVSectionTableView*) override { ++didScroll; }
};

// A table of the given size over a source, columns of the given widths, shown.
struct Table {
    // Declared before the view so that it is destroyed after it; the view is given this object's
    // address.
    Source source;
    std::unique_ptr<QVSectionTableView> view;
    explicit Table(QList<double> widths = {80, 100, 60}, int style = 0, QSize size = {400, 325}, double rowHeight = 23)
    {
        view = std::make_unique<QVSectionTableView>(style);
        view->setRowHeight(rowHeight);
        for (int i = 0; i < widths.size(); ++i) {
            auto column = std::make_shared<QVSectionTableColumn>(QStringLiteral("c%1").arg(i));
            column->setTitle(QStringLiteral("Col %1").arg(i));
            column->setCurrentWidth(widths[i]);
            view->addTableColumn(column);
        }
        view->setDataSource(&source);
        view->setDelegate(&source);
        view->resize(size);
    }
    void show()
    {
        view->show();
        QApplication::processEvents();
        // Reloading here picks up whatever the test put in source after construction. Pending show
        // and resize events are handled first, so the load sees the final size.
        view->reloadData();
    }
    // Identifiers stay with their columns, so moving the first of three columns one place right
    // gives c1, c0, c2.
    QStringList order() const
    {
        QStringList ids;
        for (const auto& c : view->tableColumns())
            ids << c->identifier();
        return ids;
    }
};

inline void mouse(QWidget* w, QEvent::Type type, const QPointF& at, Qt::MouseButton button = Qt::LeftButton)
{
    // A release reports no button still held, while a press or move reports the button as down. A
    // move sent through here is therefore a drag; a plain hover needs its own event with no
    // button.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    // Delivery is synchronous, so the event can live on the stack and its effects can be checked
    // on return.
    QApplication::sendEvent(w, &event);
}

class SectionTest : public ::testing::Test {
protected:
    void SetUp() override { useSkin(QVSkinThemeManager::kWhiteSkinID); }
};

} // namespace sectiontest
