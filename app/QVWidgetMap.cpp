#ifndef QV_PRODUCTION
#include "app/QVWidgetMap.h"

#include "app/QVScreenProbe.h"

#include "ui/grid/QVGridText.h"
#include "ui/grid/QVNumberFit.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridDataSource.h"
#include "ui/web/WebPageTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSaveFile>
#include <QTabBar>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

namespace {

QString textOf(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        // Never a secret: entries that hide their text, keep it from input methods or call it
        // sensitive (password and code entries do) are listed without it.
        return e->echoMode() == QLineEdit::Normal && e->testAttribute(Qt::WA_InputMethodEnabled)
                       && !(e->inputMethodHints() & Qt::ImhSensitiveData)
                   ? e->text()
                   : QString();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (w->isWindow())
        return w->windowTitle();
    return {};
}

using Faults = QHash<const QWidget*, QStringList>;

void collect(const QWidget* w, int depth, const Faults& faults, QJsonArray* out)
{
    if (!w->isVisible() || depth > 64)
        return;
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    QJsonObject o{{QStringLiteral("cls"), QString::fromLatin1(w->metaObject()->className())},
                  {QStringLiteral("x"), at.x()},
                  {QStringLiteral("y"), at.y()},
                  {QStringLiteral("w"), w->width()},
                  {QStringLiteral("h"), w->height()},
                  {QStringLiteral("d"), depth}};
    if (!w->objectName().isEmpty())
        o.insert(QStringLiteral("name"), w->objectName());
    if (!w->accessibleName().isEmpty())
        o.insert(QStringLiteral("acc"), w->accessibleName());
    if (const QString t = textOf(w); !t.isEmpty())
        o.insert(QStringLiteral("text"), t);
    if (const auto* e = qobject_cast<const QLineEdit*>(w); e && !e->placeholderText().isEmpty())
        o.insert(QStringLiteral("placeholder"), e->placeholderText());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable())
        o.insert(QStringLiteral("checked"), b->isChecked());
    if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
        QJsonArray items;
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect r = tabs->tabRect(i).translated(at);
            items.append(QJsonObject{{QStringLiteral("text"), tabs->tabText(i)},
                                     {QStringLiteral("x"), r.x()}, {QStringLiteral("y"), r.y()},
                                     {QStringLiteral("w"), r.width()}, {QStringLiteral("h"), r.height()}});
        }
        o.insert(QStringLiteral("tabs"), items);
        o.insert(QStringLiteral("current"), tabs->currentIndex());
    }
    if (const auto* bar = qobject_cast<const QMenuBar*>(w)) {
        // The menu bar's titles, so that a driver opens a menu where a user would.
        QJsonArray items;
        for (QAction* action : bar->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            const QRect r = bar->actionGeometry(action).translated(at);
            items.append(QJsonObject{{QStringLiteral("text"), action->text()},
                                     {QStringLiteral("x"), r.x()}, {QStringLiteral("y"), r.y()},
                                     {QStringLiteral("w"), r.width()}, {QStringLiteral("h"), r.height()}});
        }
        o.insert(QStringLiteral("items"), items);
    }
    if (const auto* menu = qobject_cast<const QMenu*>(w)) {
        QJsonArray items;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            const QRect r = menu->actionGeometry(action).translated(at);
            items.append(QJsonObject{{QStringLiteral("text"), action->text()},
                                     {QStringLiteral("x"), r.x()}, {QStringLiteral("y"), r.y()},
                                     {QStringLiteral("w"), r.width()}, {QStringLiteral("h"), r.height()},
                                     {QStringLiteral("enabled"), action->isEnabled()},
                                     {QStringLiteral("checked"), action->isChecked()}});
        }
        o.insert(QStringLiteral("items"), items);
    }
    if (auto* grid = qobject_cast<QVTableGrid*>(const_cast<QWidget*>(w)); grid && grid->dataSource()) {
        // The first rows of a grid as their cells' texts.
        QVTableGridDataSource* source = grid->dataSource();
        const qint64 rows = std::min<qint64>(grid->numberOfRows(), 40);
        const qint64 columns = std::min<qint64>(source->numberOfColumnsInTableGrid(grid), 24);
        QJsonArray table;
        for (qint64 r = 0; r < rows; ++r) {
            QJsonArray cells;
            for (qint64 c = 0; c < columns; ++c)
                cells.append(qv::gridValueText(source->tableGridObjectValueForColumn(grid, c, r)));
            table.append(cells);
        }
        o.insert(QStringLiteral("rows"), table);
        // Where the columns and the listed rows are on screen, so that a driver reaches a cell.
        QJsonArray cols, rowSpans;
        for (qint64 c = 0; c < columns && rows > 0; ++c) {
            const QRectF f = grid->frameOfCellAtColumn(c, 0);
            cols.append(QJsonArray{qRound(f.x()) + at.x(), qRound(f.width())});
        }
        for (qint64 r = 0; r < rows; ++r) {
            const QRectF f = grid->rectOfRow(r);
            rowSpans.append(QJsonArray{qRound(f.y()) + at.y(), qRound(f.height())});
        }
        o.insert(QStringLiteral("cols"), cols);
        o.insert(QStringLiteral("rowSpans"), rowSpans);
    }
    if (const auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model() && !o.contains(QStringLiteral("rows"))) {
        // The first rows of an item view as their display texts.
        const QAbstractItemModel* model = view->model();
        const int rows = std::min(model->rowCount(view->rootIndex()), 40);
        const int columns = std::min(model->columnCount(view->rootIndex()), 24);
        QJsonArray table;
        for (int r = 0; r < rows; ++r) {
            QJsonArray cells;
            for (int c = 0; c < columns; ++c)
                cells.append(model->data(model->index(r, c, view->rootIndex()), Qt::DisplayRole).toString());
            table.append(cells);
        }
        o.insert(QStringLiteral("rows"), table);
    }
    // Views that draw numbers say how many they had to cut in their last paint.
    if (const QVariant elided = w->property(qv::kElidedNumbersProperty); elided.isValid())
        o.insert(QStringLiteral("elided"), elided.toInt());
    if (const QVariant shrunk = w->property(qv::kShrunkTextsProperty); shrunk.isValid())
        o.insert(QStringLiteral("shrunk"), shrunk.toInt());
    if (const QVariant points = w->property(qv::kDrawnPointsProperty); points.isValid())
        o.insert(QStringLiteral("points"), points.toLongLong());
    // A browser view says whether its page has loaded (a security handed to a page still
    // loading loads it anew).
    if (const auto* view = qobject_cast<const QWebEngineView*>(w))
        o.insert(QStringLiteral("loaded"), !view->url().isEmpty() && view->page() && !view->page()->isLoading());
    if (!w->isEnabled())
        o.insert(QStringLiteral("disabled"), true);
    if (w->hasFocus())
        o.insert(QStringLiteral("focus"), true);
    if (const auto found = faults.constFind(w); found != faults.cend())
        o.insert(QStringLiteral("faults"), QJsonArray::fromStringList(*found));
    out->append(o);
    for (const QObject* child : w->children())
        if (const auto* cw = qobject_cast<const QWidget*>(child); cw && !cw->isWindow())
            collect(cw, depth + 1, faults, out);
}

} // namespace

QVWidgetMap::QVWidgetMap(const QString& path, int intervalMs, QObject* parent) : QObject(parent), m_path(path)
{
    // QV_SCREEN_PROBE=1 adds what the screen probe finds to the map, read again for every map
    // written (some 15 ms of a 1920 x 1080 screen's widgets), so that a reader that waits for the
    // next maps after a click waits for the probe's reading of what the click brought, not for a
    // slower probe; the web pages are asked for their texts once a second.
    m_probe = qEnvironmentVariableIntValue("QV_SCREEN_PROBE") == 1;
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &QVWidgetMap::writeNow);
    m_timer.start();
}

QByteArray QVWidgetMap::snapshot()
{
    return snapshot({});
}

QByteArray QVWidgetMap::snapshot(const QHash<const QWidget*, QStringList>& faults, qint64 seq, qint64 probes)
{
    QJsonArray windows;
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        QJsonArray widgets;
        collect(top, 0, faults, &widgets);
        windows.append(QJsonObject{{QStringLiteral("title"), top->windowTitle()},
                                   {QStringLiteral("cls"), QString::fromLatin1(top->metaObject()->className())},
                                   {QStringLiteral("active"), top->isActiveWindow()},
                                   {QStringLiteral("widgets"), widgets}});
    }
    QJsonObject map{{QStringLiteral("windows"), windows}};
    if (seq >= 0)
        map.insert(QStringLiteral("seq"), seq);
    if (probes >= 0)
        map.insert(QStringLiteral("probes"), probes);
    return QJsonDocument(map).toJson(QJsonDocument::Compact);
}

void QVWidgetMap::probeWebPages(bool ask)
{
    // A browser view paints in the engine's own process, so its texts are read from the page
    // itself, in the background: what the last reading of a page found joins the faults of its
    // view, and a probe that asks asks every shown page that has loaded again.
    QList<const QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (QWebEngineView* view : window->findChildren<QWebEngineView*>()) {
            if (!view->isVisible() || view->url().isEmpty() || !view->page() || view->page()->isLoading())
                continue;
            shown << view;
            if (const auto found = m_webFaults.constFind(view); found != m_webFaults.cend() && !found->isEmpty())
                m_faults[view] += *found;
            if (!ask)
                continue;
            const QPointer<QVWidgetMap> self(this);
            const QPointer<QWebEngineView> guarded(view);
            const QWidget* key = view;
            qv::webpagetexts::readPage(view->page(), [self, guarded, key](const qv::webpagetexts::PageReading& reading) {
                if (self && guarded && !guarded->page()->isLoading())
                    self->m_webFaults.insert(key, qv::webpagetexts::faults(reading));
            });
        }
    }
    for (auto it = m_webFaults.begin(); it != m_webFaults.end();)
        it = shown.contains(it.key()) ? std::next(it) : m_webFaults.erase(it);
}

bool QVWidgetMap::writeNow()
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (m_probe) {
        m_faults = qv::screenprobe::faults();
        const bool askPages = !m_pagesAsked.isValid() || m_pagesAsked.elapsed() >= 1000;
        probeWebPages(askPages);
        if (askPages)
            m_pagesAsked.start();
        ++m_probes;
    }
    file.write(snapshot(m_faults, m_written + 1, m_probe ? m_probes : -1));
    if (!file.commit())
        return false;
    ++m_written;
    return true;
}

#endif // QV_PRODUCTION
