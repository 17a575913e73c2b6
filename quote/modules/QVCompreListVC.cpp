#include "quote/modules/QVCompreListVC.h"

#include "core/base/QVLocalized.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "net/ranking/QVCompreReqDataModel.h"
#include "ui/controls/QVThemeColor.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace {

constexpr int kCompreCodeRole = Qt::UserRole + 1;
constexpr int kCompreDataTypeRole = Qt::UserRole + 2;

QString compreColorFor(const QString& text)
{
    QString t = text;
    t.remove(u'%').remove(u'+');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || v == 0)
        return QStringLiteral("kTheme_main_stop");
    return v > 0 ? QStringLiteral("kTheme_main_rise") : QStringLiteral("kTheme_main_fall");
}

} // namespace

QStringList QVCompreListVC::captionsFor(qint64 listType)
{
    switch (listType % 3) {
    case 0:
        return {QVLocalizedString("今日涨幅排名"), QVLocalizedString("今日跌幅排名")};
    case 1:
        return {QVLocalizedString("5分钟涨速排名"), QVLocalizedString("5分钟跌速排名")};
    default:
        return {QVLocalizedString("今日振幅排名"), QVLocalizedString("今日量比排名")};
    }
}

QVCompreListVC* QVCompreListVC::createCompreListWithShowType(qint64 showType, qint64 listType, QWidget* parent)
{
    return new QVCompreListVC(showType, listType, parent);
}

QVCompreListVC::QVCompreListVC(qint64 showType, qint64 listType, QWidget* parent)
    : QWidget(parent), m_showType(showType), m_listType(listType)
{
    setObjectName(QStringLiteral("QVCompreListVC"));
    m_descTitle = new QLabel(this);
    m_ascTitle = new QLabel(this);
    for (bool second : {false, true}) {
        auto* t = new QTableWidget(0, 3, this);
        t->setHorizontalHeaderLabels({QVLocalizedString("名称"), QVLocalizedString("最新价"), QString()});
        t->verticalHeader()->hide();
        t->horizontalHeader()->setStretchLastSection(true);
        t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setShowGrid(false);
        t->setFocusPolicy(Qt::NoFocus);
        t->verticalHeader()->setDefaultSectionSize(22);
        t->horizontalHeader()->setMinimumSectionSize(20);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(t, &QTableWidget::itemSelectionChanged, this, [this, t] {
            if (t->selectedItems().isEmpty())
                return;
            QTableWidget* other = t == m_descTable ? m_ascTable : m_descTable;
            other->clearSelection();
            if (m_listBlock)
                m_listBlock();
        });
        connect(t, &QTableWidget::cellDoubleClicked, this, [this, t](int row, int) {
            QTableWidgetItem* item = t->item(row, 0);
            if (!item || !m_doubleClickBlock)
                return;
            m_doubleClickBlock(QVStockItem::itemWithCode(item->data(kCompreCodeRole).toString(), item->text(),
                                                         item->data(kCompreDataTypeRole).toString()));
        });
        (second ? m_ascTable : m_descTable) = t;
    }
    const QStringList captions = captionsFor(m_listType);
    m_descTitle->setText(captions.value(0));
    m_ascTitle->setText(captions.value(1));
    applyTheme();
    qv::followTheme(this, [this] { applyTheme(); });
}

QVCompreListVC::~QVCompreListVC() = default;

QVCompreReqDataModel& QVCompreListVC::reqModel()
{
    if (!m_model) {
        m_model = new QVCompreReqDataModel(this);
        m_model->setDelegate(this);
    }
    return *m_model;
}

void QVCompreListVC::applyTheme()
{
    const QString main = qv::skinColor(QStringLiteral("kTheme_t_main")).name();
    const QString bg = qv::skinColor(QStringLiteral("kTheme_kmain_bg")).name();
    const QString bg2 = qv::skinColor(QStringLiteral("kTheme_kmain_bg2")).name();
    const QString sel = qv::skinColor(QStringLiteral("kTheme_btnc_switchlv2_over")).name();
    const QString sub = qv::skinColor(QStringLiteral("kTheme_t_secondary")).name();
    for (QLabel* l : {m_descTitle, m_ascTitle})
        l->setStyleSheet(QStringLiteral("color:%1;background:%2;font-size:12px;padding-left:6px;").arg(main, bg2));
    for (QTableWidget* t : {m_descTable, m_ascTable})
        t->setStyleSheet(QStringLiteral("QTableWidget{background:%1;color:%2;border:none;font-size:12px;}"
                                        "QTableWidget::item:selected{background:%3;}"
                                        "QHeaderView::section{background:%1;color:%4;border:none;font-size:12px;}")
                             .arg(bg, main, sel, sub));
}

void QVCompreListVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    m_descTitle->setGeometry(0, 0, width(), kCaptionHeight);
    m_descTable->setGeometry(0, kCaptionHeight, width(), std::max(0, half - kCaptionHeight));
    m_ascTitle->setGeometry(0, half, width(), kCaptionHeight);
    m_ascTable->setGeometry(0, half + kCaptionHeight, width(), std::max(0, height() - half - kCaptionHeight));
}

void QVCompreListVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    viewDidLoad();
}

void QVCompreListVC::viewDidLoad()
{
    if (m_loaded)
        return;
    m_loaded = true;
    request();
}

void QVCompreListVC::cancelSelected()
{
    m_descTable->clearSelection();
    m_ascTable->clearSelection();
}

void QVCompreListVC::refreshCompreListDataWithType(qint64 listType)
{
    if (listType != m_listType) {
        m_listType = listType;
        if (m_showType == 1) {
            m_descTable->setRowCount(0);
            m_ascTable->setRowCount(0);
            const QStringList captions = captionsFor(m_listType);
            m_descTitle->setText(captions.value(0));
            m_ascTitle->setText(captions.value(1));
        }
    }
    if (m_showType != 1)
        return;
    // Without real-time Hong Kong quotes, Hong Kong rankings already shown are not asked again.
    if (!UserModel::currentUser().canReadLv2() && m_descTable->rowCount() > 0 && m_ascTable->rowCount() > 0
        && (m_panelType == 0 || m_panelType == 3))
        return;
    request();
}

void QVCompreListVC::request()
{
    if (m_showType != 1)
        return;
    ++m_requests;
    reqModel().reqCompreDate(m_listType, m_showType);
}

QString QVCompreListVC::valueKey(bool second) const
{
    switch (m_listType % 3) {
    case 0:
        return QStringLiteral("highAndLowLimited");
    case 1:
        return QStringLiteral("speed");
    default:
        return second ? QStringLiteral("relativeRatio") : QStringLiteral("swing");
    }
}

void QVCompreListVC::fill(QTableWidget* table, const QVStockModelList& list, bool second)
{
    const QString key = valueKey(second);
    table->setHorizontalHeaderItem(2, new QTableWidgetItem(key == u"relativeRatio" ? QVLocalizedString("量比")
                                                           : key == u"swing"       ? QVLocalizedString("振幅")
                                                           : key == u"speed"       ? QVLocalizedString("涨速")
                                                                                   : QVLocalizedString("涨跌幅")));
    table->setRowCount(int(list.size()));
    for (int r = 0; r < list.size(); ++r) {
        const QVStockModel* m = list.at(r).get();
        if (!m)
            continue;
        auto* name = new QTableWidgetItem(m->name());
        name->setData(kCompreCodeRole, m->securityCode());
        name->setData(kCompreDataTypeRole, m->dataType());
        table->setItem(r, 0, name);
        const QString change = m->textForKey(QStringLiteral("highAndLowLimited"));
        auto* price = new QTableWidgetItem(m->textForKey(QStringLiteral("lastPrice")));
        price->setForeground(qv::skinColor(compreColorFor(change)));
        table->setItem(r, 1, price);
        const QString value = m->textForKey(key);
        auto* v = new QTableWidgetItem(value);
        v->setForeground(qv::skinColor(key == u"relativeRatio" || key == u"swing" ? QStringLiteral("kTheme_t_main")
                                                                                  : compreColorFor(value)));
        table->setItem(r, 2, v);
    }
}

void QVCompreListVC::reqHKDESCCallBack(const QVStockModelList& list)
{
    fill(m_descTable, list, false);
}

void QVCompreListVC::reqHKASCCallBack(const QVStockModelList& list)
{
    fill(m_ascTable, list, true);
}
