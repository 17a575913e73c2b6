#include "analysis/ipo/QVNewStockInfoVC.h"

#include "analysis/ipo/QVHeaderListBaseVC.h"
#include "core/base/QVLocalized.h"
#include "data/security/SecurityDisplayName.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVScrollView.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace {

QColor infoSkin(const char* name) { return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name)); }

constexpr int kMargin = 18;
constexpr int kTextWidth = 324;
constexpr int kFieldRow = 20;

} // namespace

QVNewStockInfoVC::QVNewStockInfoVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVNewStockInfoVC"));
    // The kit's scroll view: its scroller follows the skin.
    m_scroll = new QVScrollView(this);
    m_scroll->setObjectName(QStringLiteral("infoScrollView"));
    m_scroll->setHorizontalScrollerHidden(true);
    m_document = new QWidget;
    m_scroll->setDocumentView(m_document);

    m_stockCode = makeLabel(QStringLiteral("--"), false);
    m_stockName = makeLabel(QStringLiteral("--"), false);
    m_prospectusBtn = new QPushButton(m_document);
    m_prospectusBtn->setObjectName(QStringLiteral("prospectusBtn"));
    m_prospectusBtn->setFlat(true);
    m_prospectusBtn->setIcon(QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVNewStockIpo_pdf")));
    m_prospectusBtn->setIconSize(QSize(18, 18));
    m_prospectusBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    connect(m_prospectusBtn, &QPushButton::clicked, this, &QVNewStockInfoVC::showProspectusEvent);
    for (const auto& [title, label] : QVIpoDetailService::fieldTitles()) {
        QLabel* value = makeLabel(QString(), false);
        m_fields.append(std::pair{makeLabel(title, true), value});
        m_values.insert(label, value);
    }
    m_linkBtn = new QPushButton(QVLocalizedString(QStringLiteral("想知道同类新股过往表现如何？前往新股分析")), m_document);
    m_linkBtn->setFlat(true);
    m_linkBtn->setCursor(Qt::PointingHandCursor);
    connect(m_linkBtn, &QPushButton::clicked, this, &QVNewStockInfoVC::jumpToNewStockEvent);
    for (const auto& [title, label] : {std::pair{"公司介绍", "introduceTxt"}, {"主要股东", "stockholderTxt"},
                                       {"主要高管", "executivesTxt"}}) {
        QLabel* value = makeLabel(QString(), false);
        value->setWordWrap(true);
        m_blocks.append(std::pair{makeLabel(QVLocalizedString(QString::fromUtf8(title)), true), value});
        m_values.insert(QString::fromLatin1(label), value);
    }
    m_investorTitle = makeLabel(QVLocalizedString(QStringLiteral("基石投资者相关信息")), false);
    m_investorTitle->setObjectName(QStringLiteral("baseInfoTit"));
    // The investor table's header: name on the left, holding and ratio on the right.
    for (const char* title : {"投资者名称", "持股数", "持股比例"}) {
        QLabel* header = makeLabel(QVLocalizedString(QString::fromUtf8(title)), true);
        header->setAlignment((m_investorHeaders.isEmpty() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        m_investorHeaders.append(header);
    }
    m_service.setChangedBlock([this] { reloadTexts(); });
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this, [this] { applySkin(); });
    applySkin();
    reloadTexts();
}

QVNewStockInfoVC::~QVNewStockInfoVC() = default;

QLabel* QVNewStockInfoVC::makeLabel(const QString& text, bool title)
{
    auto* l = new QLabel(text, m_document);
    QFont f = font();
    qv::setFontPixels(f, 12);
    l->setFont(f);
    l->setProperty("ipoTitle", title);
    return l;
}

void QVNewStockInfoVC::applySkin()
{
    const QString title = infoSkin("kTheme_calender_WeekTxt").name();
    const QString main = infoSkin("kTheme_t_main").name();
    for (QLabel* l : m_document->findChildren<QLabel*>())
        l->setStyleSheet(QStringLiteral("color:%1;").arg(l->property("ipoTitle").toBool() ? title : main));
    // The investor title bar: its own background between two lines, the title inset in it.
    m_investorTitle->setStyleSheet(QStringLiteral("QLabel{color:%1;background-color:%2;border-top:1px solid %3;"
                                                  "border-bottom:1px solid %3;padding-left:%4px;}")
                                       .arg(main, infoSkin("kTheme_kmain_bg2").name(), infoSkin("kTheme_f_main").name())
                                       .arg(kMargin));
    m_linkBtn->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;text-decoration:underline;text-align:left;}")
                                 .arg(infoSkin("kTheme_Notes_Btn").name()));
    QPalette p = m_document->palette();
    p.setColor(QPalette::Window, infoSkin("kTheme_kmain_bg"));
    m_document->setAutoFillBackground(true);
    m_document->setPalette(p);
    m_scroll->setBackgroundColor(infoSkin("kTheme_kmain_bg"));
    update();
}

QVNewStockAnalyzerShareInfo& QVNewStockInfoVC::infoHandle()
{
    if (!m_infoHandle) {
        m_infoHandle = std::make_unique<QVNewStockAnalyzerShareInfo>();
        m_infoHandle->setDelegate(this);
    }
    return *m_infoHandle;
}

QString QVNewStockInfoVC::labelText(const QString& label) const
{
    if (label == u"stockCode")
        return m_stockCode->text();
    if (label == u"stockName")
        return m_stockName->text();
    const QLabel* l = m_values.value(label);
    return l ? l->text() : QString();
}

void QVNewStockInfoVC::reloadTexts()
{
    if (const auto& item = m_service.stockItem()) {
        m_stockCode->setText(item->codeShowed());
        m_stockName->setText(qv::securityDisplayName(item->securityCode(), item->name()));
    }
    for (auto it = m_values.begin(); it != m_values.end(); ++it)
        it.value()->setText(m_service.text(it.key()));
    for (const QList<QLabel*>& row : m_investorRows)
        qDeleteAll(row);
    m_investorRows.clear();
    for (const QVIpoInvestorRow& r : m_service.investors()) {
        QList<QLabel*> row{makeLabel(r.name, false), makeLabel(r.amount, false), makeLabel(r.percent, false)};
        row[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (QLabel* l : row)
            l->show();
        m_investorRows.append(row);
    }
    applySkin();
    _layoutUI();
}

void QVNewStockInfoVC::_layoutUI()
{
    QFont f = font();
    qv::setFontPixels(f, 12);
    const QFontMetricsF fm(f);
    const QString intro = m_service.text(QStringLiteral("introduceTxt"));
    const double introHeight = fm.boundingRect(QRectF(0, 0, kTextWidth, 1e6), Qt::TextWordWrap, intro).height();
    m_topHeight = QVIpoDetailService::topHeight(m_service.sponsorCount());
    int height = m_service.documentHeight(introHeight, this->height());
    m_document->resize(QVIpoDetailService::kDocumentWidth, height);

    // Top block: the code/name bar, the field table, the analyzer link.
    m_stockCode->setGeometry(kMargin, 8, 100, 20);
    m_stockName->setGeometry(kMargin + 100, 8, 180, 20);
    m_prospectusBtn->setGeometry(QVIpoDetailService::kDocumentWidth - kMargin - 30, 6, 30, 24);
    // A value of several lines (the sponsors) is as tall as its lines in the pane's font, so the
    // next row starts below its last line.
    const int lineHeight = int(std::ceil(fm.lineSpacing()));
    int y = 40;
    int resultBottom = y;
    for (const auto& [title, value] : m_fields) {
        const int lines = std::max(1, int(value->text().count(u'\n')) + 1);
        const int top = lines > 1 ? std::max(0, (kFieldRow - lineHeight) / 2) : 0;
        const int rowHeight =
            lines > 1 ? std::max(kFieldRow + 16 * (lines - 1), top + value->sizeHint().height() + 2) : kFieldRow;
        title->setGeometry(kMargin, y, 110, kFieldRow);
        value->setAlignment(Qt::AlignLeft | (lines > 1 ? Qt::AlignTop : Qt::AlignVCenter));
        value->setGeometry(kMargin + 110, y + top, kTextWidth - 110, rowHeight - top);
        y += rowHeight;
        resultBottom = title->geometry().bottom() + 1;
    }
    const int linkHeight = std::max(18, int(std::ceil(fm.height())) + 4);
    m_linkBtn->setGeometry(kMargin, resultBottom + 8, kTextWidth, linkHeight);
    // The top block ends below the link, however tall its fields came out.
    m_topHeight = std::max(m_topHeight, m_linkBtn->geometry().bottom() + 1 + 10);

    // Bottom block: introduction, shareholders, executives, investors.
    y = m_topHeight + 10;
    for (const auto& [title, value] : m_blocks) {
        title->setGeometry(kMargin, y, kTextWidth, 20);
        y += 24;
        const int h = int(std::ceil(fm.boundingRect(QRectF(0, 0, kTextWidth, 1e6), Qt::TextWordWrap, value->text()).height()));
        value->setGeometry(kMargin, y, kTextWidth, std::max(16, h));
        y += std::max(16, h) + 12;
    }
    m_investorsShown = !m_investorRows.isEmpty();
    m_investorTitle->setVisible(m_investorsShown);
    for (QLabel* header : m_investorHeaders)
        header->setVisible(m_investorsShown);
    if (m_investorsShown) {
        m_investorTitle->setGeometry(0, y, QVIpoDetailService::kDocumentWidth, 24);
        y += 24;
        m_investorHeaders[0]->setGeometry(kMargin, y, 164, kInvestorRowHeight);
        m_investorHeaders[1]->setGeometry(kMargin + 164, y, 80, kInvestorRowHeight);
        m_investorHeaders[2]->setGeometry(kMargin + 244, y, 80, kInvestorRowHeight);
        y += kInvestorRowHeight;
        for (const QList<QLabel*>& row : m_investorRows) {
            row[0]->setGeometry(kMargin, y, 164, kInvestorRowHeight);
            row[1]->setGeometry(kMargin + 164, y, 80, kInvestorRowHeight);
            row[2]->setGeometry(kMargin + 244, y, 80, kInvestorRowHeight);
            y += kInvestorRowHeight;
        }
    }
    // The document holds every block as laid out.
    height = std::max(height, y + 10);
    if (height != m_document->height())
        m_document->resize(QVIpoDetailService::kDocumentWidth, height);
    m_scroll->scrollToTop();
}

void QVNewStockInfoVC::showProspectusEvent()
{
    if (!m_service.pathStr().isEmpty())
        QVHeaderListBaseVC::openWebInCommonWebWin(m_service.pathStr(), QVLocalizedString(QStringLiteral("招股书")));
}

void QVNewStockInfoVC::jumpToNewStockEvent()
{
    if (const auto& item = m_service.stockItem())
        infoHandle().requestNewStockParamsWithCode(item->securityCode());
}

void QVNewStockInfoVC::newStockAnalyzerParamsCallbackWithResponse(const HqQueryIpoAnalyseIndexResponse* response)
{
    if (!response || !m_delegate)
        return;
    m_delegate->jumpToNewStockWithStock(m_service.stockItem(), QVNewStockAnalyzerShareInfo::convertParamsWithResp(*response));
}

void QVNewStockInfoVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect().adjusted(1, 1, -1, -1));
    _layoutUI();
}

void QVNewStockInfoVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), infoSkin("kTheme_kmain_bg"));
    p.setPen(infoSkin("kTheme_f_main"));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
