/*
 * Wraps one calculator in a title bar and passes signals between it and the workspace page. The
 * constructor builds and places the parts but asks the server for nothing; viewDidLoad starts the
 * first request with the default underlying. Afterwards the card only relays: a change of the
 * contract list goes to the delegate, and closing goes out as a notification, so the card neither
 * resizes nor removes itself.
 */
#include "analysis/options/calculator/QVUSOptionCaculatorPanelVc.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QPainter>
#include <QVariantList>

QVUSOptionCaculatorPanelVc::QVUSOptionCaculatorPanelVc(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVUSOptionCaculatorPanelVc"));
    m_topView = new DrawViewBgColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg2")), this);
    m_topView->setNeedRightMouseMenu(true);
    m_titleLabel = new QLabel(QVLocalizedString("期权计算器"), m_topView);
    QFont f = m_titleLabel->font();
    qv::setFontPixels(f, 12);
    m_titleLabel->setFont(f);
    m_closeBtn = new QVButton(QString(), qv::skinImage(QStringLiteral("QVPanel_closed")), true, m_topView);
    m_closeBtn->setObjectName(QStringLiteral("OptionCaculatorCardClose"));
    m_closeBtn->addTarget(this, [this](QVButton*) { closeBtnClick(); });
    m_lineView = new QVBaseView(this);
    m_lineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    // skinColor and skinImage are read at the moment of the call, so title bar, title and close
    // icon have to be set again on each theme change. The dividing line is given a named theme
    // colour instead and is not part of this.
    auto applyTheme = [this] {
        m_topView->setBgColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
        QPalette p = m_titleLabel->palette();
        p.setColor(QPalette::WindowText, qv::skinColor(QStringLiteral("kTheme_t_main")));
        m_titleLabel->setPalette(p);
        m_closeBtn->setImage(qv::skinImage(QStringLiteral("QVPanel_closed")));
    };
    applyTheme();
    qv::followTheme(this, applyTheme);

    m_defaultStock = defaultUnderlying();
    m_topView->setPanelCreateNeedDataBlock([this] { return panelCreateNeedData(); });
    m_caculatorVc = new QVUSOptionCaculatorVc(this);
    m_caculatorVc->setDelegate(this);
    // The starting size is 475 - 4 = 471 by 603 - 4 = 599, which leaves the calculator 599 - 28 -
    // 1 = 570 in height. All the parts must exist by now, since layoutParts uses them unchecked.
    resize(kWidth - 4, kHeight - 4);
    layoutParts();
}

QVUSOptionCaculatorPanelVc::~QVUSOptionCaculatorPanelVc() = default;

QVStockItem QVUSOptionCaculatorPanelVc::defaultUnderlying()
{
    if (const auto known = QVDataCenter::shareInstance().getStockWithStockCode(kDefaultCode))
        return QVStockItem::itemWithItem(*known);
    return QVStockItem(kDefaultCode, QStringLiteral("特斯拉"), QStringLiteral("20000"));
}

QVariantMap QVUSOptionCaculatorPanelVc::panelCreateNeedData() const
{
    const QVariantMap security{{QStringLiteral("code"), m_defaultStock.securityCode()},
                               {QStringLiteral("name"), m_defaultStock.name()},
                               {QStringLiteral("dataType"), m_defaultStock.dataType()}};
    const QVariantList control{QStringLiteral("QVUSOptionCaculatorPanelVc"), security, 0, 0, 0};
    return {{QStringLiteral("control"), control}};
}

void QVUSOptionCaculatorPanelVc::viewDidLoad()
{
    // No contract is passed, so the calculator adopts the one named in the server's answer.
    m_caculatorVc->configOptionCaculatorWithStock(m_defaultStock, std::nullopt, QVUSOptionCaculatorVc::currentEasternTime());
}

void QVUSOptionCaculatorPanelVc::closeBtnClick()
{
    // The page finds the card by the notice's sender; the index travels along for other readers.
    QVNotificationCenter::defaultCenter().postNotification(kRemoveSubViewNotification, this,
                                                           {{QStringLiteral("identifier"), m_identifier}});
}

void QVUSOptionCaculatorPanelVc::optionCacalatorOptionBtnClick(bool expand)
{
    // Without a delegate the card keeps its width, and the open list then takes its space from the
    // form.
    if (auto* d = m_delegate.get())
        d->optionCaculatorPanelVcShouldExpand(this, expand);
}

void QVUSOptionCaculatorPanelVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVUSOptionCaculatorPanelVc::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

void QVUSOptionCaculatorPanelVc::layoutParts()
{
    m_topView->setGeometry(0, 0, width(), kTitleHeight);
    m_titleLabel->adjustSize();
    m_titleLabel->move(10, (kTitleHeight - m_titleLabel->height()) / 2);
    // The 20 by 20 button sits at y = (28 - 20) / 2 = 4, with 10 pixels free to its right.
    m_closeBtn->setGeometry(width() - 30, (kTitleHeight - 20) / 2, 20, 20);
    m_lineView->setGeometry(0, kTitleHeight, width(), 1);
    // A card lower than the title bar and line would give a negative height, hence the limit at 0.
    m_caculatorVc->setGeometry(0, kTitleHeight + 1, width(), std::max(0, height() - kTitleHeight - 1));
}
