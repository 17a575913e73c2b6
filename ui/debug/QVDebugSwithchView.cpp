#ifndef QV_PRODUCTION

#include "ui/debug/QVDebugSwithchView.h"

#include "ui/common/CommonToolsUI.h"
#include "ui/debug/QVDebugPanelServices.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/base/QVUserDefaults.h"
#include "ui/debug/TestWebWinCtr.h"
#include "ui/common/ThemeLookup.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace {

// The panel is laid out in fixed logical pixels; its font sizes are logical pixels as well so
// that every text fits its control on any screen density.
const QColor kLightBackground(242, 245, 248);
const QColor kDarkGrey(0x33, 0x33, 0x33);

QString supportFolder()
{
    const auto& f = QVDebugPanelServices::current().applicationSupportFolder;
    return f ? f() : QString();
}

QString canonicalOrEmpty(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

} // namespace

QVDebugSwithchView::QVDebugSwithchView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVDebugSwithchView"));
    configUI();
}

QVDebugSwithchView::~QVDebugSwithchView() = default;

void QVDebugSwithchView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

void QVDebugSwithchView::configUI()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_btnClose = new QPushButton(this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setFlat(true);
    m_btnClose->setIcon(qv::themeImage(QStringLiteral("QVPanel_closed")));
    m_btnClose->setIconSize(QSize(16, 16));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { closeAction(); });

    // Environment selector.
    const QVDebugPanelServices& services = QVDebugPanelServices::current();
    const QList<QVariantMap> entries = services.getEnvirTypes ? services.getEnvirTypes() : QList<QVariantMap>();
    QStringList titles;
    for (const QVariantMap& entry : entries) {
        const int type = entry.value(QStringLiteral("kEnvirType")).toInt();
        const QString name = entry.value(QStringLiteral("kEnvirName")).toString();
        m_envirInfo.insert(type, name);
        m_envirTypes << type;
        titles << name;
    }
    m_tabMenu = new QWidget(this);
    m_tabMenu->setObjectName(QStringLiteral("tabMenu"));
    auto* row = new QHBoxLayout(m_tabMenu);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    m_tabGroup = new QButtonGroup(m_tabMenu);
    m_tabGroup->setExclusive(true);
    const QColor border = qv::themeColor(QStringLiteral("kTheme_trade_bg"));
    const QColor selectedBg = qv::themeColor(QStringLiteral("kTheme_btnc_down2"));
    m_tabMenu->setStyleSheet(
        QStringLiteral("QWidget#tabMenu { background: %1; border: 1px solid %2; }"
                       "QPushButton { background: %1; color: %3; border: none; font-weight: bold; font-size: 16px; }"
                       "QPushButton:checked { background: %4; color: red; }")
            .arg(kLightBackground.name(), border.name(), kDarkGrey.name(), selectedBg.name()));
    m_tabMenu->setAttribute(Qt::WA_StyledBackground, true);
    for (int i = 0; i < titles.size(); ++i) {
        auto* b = new QPushButton(titles[i], m_tabMenu);
        b->setCheckable(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        row->addWidget(b);
        m_tabGroup->addButton(b, i);
    }
    int current = services.environType ? services.environType() : 3;
    if (current < 1 || current > 4)
        current = 3;
    const qsizetype index = m_envirTypes.indexOf(current);
    if (index >= 0 && index < titles.size())
        m_tabGroup->button(int(index))->setChecked(true);  // no notification
    m_tabGroup->setProperty("selectedIndex", int(index));
    connect(m_tabGroup, &QButtonGroup::idClicked, this, [this](int id) {
        // Only a change of selection counts; clicking the current environment does nothing.
        if (id == m_tabGroup->property("selectedIndex").toInt())
            return;
        m_tabGroup->setProperty("selectedIndex", id);
        segmentViewDidSelectIndex(id);
    });

    // Clearing buttons.
    for (const QString& title : {kCleanStockTitle, kCleanAllTitle, kCleanPrefsTitle}) {
        auto* b = new QPushButton(QVLocalizedString(title), this);
        b->setProperty("cleanTitle", title);
        b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; }"
                                        "QPushButton:hover { color: red; }")
                             .arg(kDarkGrey.name(), kLightBackground.name()));
        connect(b, &QPushButton::clicked, this, [this, b] { cleanAction(b); });
        m_cleanBtnsArr << b;
    }
}

int QVDebugSwithchView::selectedEnvironIndex() const
{
    return m_tabGroup->property("selectedIndex").toInt();
}

void QVDebugSwithchView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutUI();
}

void QVDebugSwithchView::place(QWidget* w, int x, int y, int width, int height)
{
    w->setGeometry(x, this->height() - y - height, width, height);
}

void QVDebugSwithchView::layoutUI()
{
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    const int W = width();
    const int H = height();

    // y is measured up from the bottom edge; every position is a control's bottom-left corner.
    const int closeY = H - 60;
    place(m_btnClose, 16, closeY, 20, 20);
    const int tabY = closeY - 52;
    place(m_tabMenu, (W - 302) / 2, tabY, 302, 42);

    const int cleanWidth = (W - 40) / 3;
    int rowY = tabY;
    int x = 10;
    int lastY = tabY;
    for (int i = 0; i < m_cleanBtnsArr.size(); ++i) {
        if (i % 3 == 0) {
            rowY -= (i == 0) ? 42 : 32;
            x = 10;
        }
        place(m_cleanBtnsArr[i], x, rowY, cleanWidth, 26);
        x += cleanWidth + 10;
        lastY = rowY;
    }

    const int checkY = lastY - 30;
    // 130 and 150 wide, or as wide as their titles need, so that both titles show whole.
    const int checkWidth = std::max(130, btnDisableCrashLog()->sizeHint().width());
    place(btnDisableCrashLog(), 12, checkY, checkWidth, 22);
    place(btnShowTestWebWin(), 12 + checkWidth + 8, checkY, std::max(150, btnShowTestWebWin()->sizeHint().width()), 22);
    const int grayY = checkY - 30;
    place(txtGrayVersionSet(), 12, grayY, 170, 22);
    place(btnGrayVersion(), 12 + 170 + 2, grayY, 120, 24);
    const int siteY = grayY - 30;
    place(txtSiteCode(), 12, siteY, 170, 22);
    place(btnnSiteCode(), 12 + 170 + 2, siteY, 120, 24);
    place(openIPFileBtn(), 12, siteY - 30, 150, 24);
}

QPushButton* QVDebugSwithchView::buttonWithTitle(const QString& title)
{
    auto* b = new QPushButton(title, this);
    b->resize(200, 24);
    QFont f = QApplication::font();
    qv::setFontPixels(f, 13);
    b->setFont(f);
    b->show();
    return b;
}

QLineEdit* QVDebugSwithchView::inputTextField(const QString& text, const QString& placeholderString)
{
    auto* field = new QLineEdit(this);
    field->resize(200, 22);
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    field->setPlaceholderText(placeholderString);
    field->setText(text);
    field->show();
    return field;
}

QPushButton* QVDebugSwithchView::openIPFileBtn()
{
    if (!m_openIPFileBtn) {
        m_openIPFileBtn = buttonWithTitle(QVLocalizedString("打开锁定IP文件夹"));
        m_openIPFileBtn->setObjectName(QStringLiteral("openIPFileBtn"));
        connect(m_openIPFileBtn, &QPushButton::clicked, this, [this] { openIPFileAction(); });
    }
    return m_openIPFileBtn;
}

QCheckBox* QVDebugSwithchView::btnDisableCrashLog()
{
    if (!m_btnDisableCrashLog) {
        m_btnDisableCrashLog = new QCheckBox(QStringLiteral("DisableCrashLog"), this);
        m_btnDisableCrashLog->setObjectName(QStringLiteral("btnDisableCrashLog"));
        QFont f = QApplication::font();
        qv::setFontPixels(f, 14);
        m_btnDisableCrashLog->setFont(f);
        m_btnDisableCrashLog->setChecked(QVUserDefaults::standardUserDefaults().integerForKey(kDisableCrashLogKey) == 1);
        connect(m_btnDisableCrashLog, &QCheckBox::clicked, this, [this] { btnDisableCrashLogAction(); });
        m_btnDisableCrashLog->show();
    }
    return m_btnDisableCrashLog;
}

QLineEdit* QVDebugSwithchView::txtGrayVersionSet()
{
    if (!m_txtGrayVersionSet) {
        m_txtGrayVersionSet = inputTextField(QVUserDefaults::standardUserDefaults().stringForKey(kGrayVersionKey),
                                             QVLocalizedString("设置灰度版本grayVersion"));
        m_txtGrayVersionSet->setObjectName(QStringLiteral("txtGrayVersionSet"));
    }
    return m_txtGrayVersionSet;
}

QPushButton* QVDebugSwithchView::btnGrayVersion()
{
    if (!m_btnGrayVersion) {
        m_btnGrayVersion = buttonWithTitle(QVLocalizedString("保存灰度版本"));
        m_btnGrayVersion->setObjectName(QStringLiteral("btnGrayVersion"));
        connect(m_btnGrayVersion, &QPushButton::clicked, this, [this] { saveGrayVersion(); });
    }
    return m_btnGrayVersion;
}

QLineEdit* QVDebugSwithchView::txtSiteCode()
{
    if (!m_txtSiteCode) {
        m_txtSiteCode = inputTextField(QVUserDefaults::standardUserDefaults().stringForKey(kLockedHqSiteCodeKey),
                                       QVLocalizedString("指定行情接入点: hk/sg(重启)"));
        m_txtSiteCode->setObjectName(QStringLiteral("txtSiteCode"));
    }
    return m_txtSiteCode;
}

QPushButton* QVDebugSwithchView::btnnSiteCode()
{
    if (!m_btnnSiteCode) {
        m_btnnSiteCode = buttonWithTitle(QVLocalizedString("保存行情接入点"));
        m_btnnSiteCode->setObjectName(QStringLiteral("btnnSiteCode"));
        connect(m_btnnSiteCode, &QPushButton::clicked, this, [this] { saveHqSiteCode(); });
    }
    return m_btnnSiteCode;
}

QPushButton* QVDebugSwithchView::btnShowTestWebWin()
{
    if (!m_btnShowTestWebWin) {
        m_btnShowTestWebWin = new QPushButton(QStringLiteral("showTestWebWindow"), this);
        m_btnShowTestWebWin->setObjectName(QStringLiteral("btnShowTestWebWin"));
        QFont f = QApplication::font();
        qv::setFontPixels(f, 14);
        m_btnShowTestWebWin->setFont(f);
        connect(m_btnShowTestWebWin, &QPushButton::clicked, this, [this] { showTestWebWin(); });
        m_btnShowTestWebWin->show();
    }
    return m_btnShowTestWebWin;
}

TestWebWinCtr* QVDebugSwithchView::testWebWc()
{
    if (!m_testWebWc)
        m_testWebWc = std::make_unique<TestWebWinCtr>(QStringLiteral("TestWebWinCtr"), true);
    return m_testWebWc.get();
}

int QVDebugSwithchView::runAlertWithTitle(const QString& title, const QString& informTxt)
{
    std::unique_ptr<QMessageBox> alert = CommonToolsUI::alertWithMessage(title, informTxt);
    alert->setParent(window(), alert->windowFlags() | Qt::Dialog);
    QAbstractButton* ok = alert->addButton(QVLocalizedString("确定"), QMessageBox::AcceptRole);
    QAbstractButton* cancel = alert->addButton(QVLocalizedString("取消"), QMessageBox::RejectRole);
    alert->setDefaultButton(qobject_cast<QPushButton*>(ok));
    alert->setEscapeButton(cancel);
    alert->exec();
    return alert->clickedButton() == ok ? 1000 : 1001;
}

void QVDebugSwithchView::closeAction()
{
    hide();
}

void QVDebugSwithchView::cleanAction(QAbstractButton* sender)
{
    if (!sender)
        return;
    const QString title = sender->property("cleanTitle").toString();
    if (title == kCleanStockTitle) {
        if (runAlertWithTitle(QVLocalizedString("即将清除本地股票文件?"), QString()) == 1000)
            cleanStockJsonFileCache();
    } else if (title == kCleanAllTitle) {
        if (runAlertWithTitle(QVLocalizedString("您确定要清除所有瑞曦汇本地缓存数据吗？"), QString()) == 1000)
            cleanAllLocalCache();
    } else if (title == kCleanPrefsTitle) {
        if (runAlertWithTitle(QVLocalizedString("您确定要清空本地偏好数据吗？"), QString()) == 1000)
            cleanAllCache();
    }
}

void QVDebugSwithchView::cleanStockJsonFileCache()
{
    const QString folder = supportFolder();
    if (folder.isEmpty())
        return;
    for (const char* name : {"keyboardGeniusWeight.json", "CDefaultNetworkingFile.json", "StckInfo.db"})
        QFile::remove(folder + u'/' + QLatin1String(name));  // a missing file is no failure
}

bool QVDebugSwithchView::removeInsideApplicationData(const QString& folder)
{
    const QString root = canonicalOrEmpty(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    const QString target = canonicalOrEmpty(folder);
    if (target.isEmpty())
        return true;  // nothing there
    const bool inside = !root.isEmpty() && root != QDir::rootPath() && root != QDir::home().canonicalPath()
                        && (target == root || target.startsWith(root + u'/'));
    if (!inside) {
        qCWarning(lcUi) << "refusing to delete" << target << ": it is not inside the application's data folder" << root;
        return false;
    }
    return QDir(target).removeRecursively();
}

void QVDebugSwithchView::cleanAllLocalCache()
{
    removeInsideApplicationData(supportFolder());
    cleanAllCache();
}

void QVDebugSwithchView::cleanAllCache()
{
    QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    // Settings objects on one file share their data inside the process, so clearing through a
    // second one empties the user defaults.
    QSettings all(defaults.storageFile(), QSettings::IniFormat);
    all.clear();
    all.sync();
    defaults.synchronize();
}

void QVDebugSwithchView::btnDisableCrashLogAction()
{
    QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    defaults.setInteger(m_btnDisableCrashLog->isChecked() ? 1 : 0, kDisableCrashLogKey);
    defaults.synchronize();
}

bool QVDebugSwithchView::saveTextSetting(const QString& key, const QString& text)
{
    QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    const QVariant stored = defaults.objectForKey(key);
    const QString value = text.isNull() ? QStringLiteral("") : text;
    defaults.setString(value, key);
    defaults.synchronize();
    const bool changed = !stored.isValid() || stored.toString() != value;
    if (changed) {
        const auto& terminate = QVDebugPanelServices::current().terminate;
        if (terminate)
            terminate();
    }
    return changed;
}

void QVDebugSwithchView::saveGrayVersion()
{
    saveTextSetting(kGrayVersionKey, txtGrayVersionSet()->text());
}

void QVDebugSwithchView::saveHqSiteCode()
{
    saveTextSetting(kLockedHqSiteCodeKey, txtSiteCode()->text());
}

QByteArray QVDebugSwithchView::sampleServerProfile()
{
    auto node = [](int id, const QString& code, const QString& name, int weight, const QString& ip) {
        QJsonArray servers;
        const std::pair<const char*, int> kinds[] = {
            {"pc-platform-socket", 8888}, {"pc-hq-socket", 8889}, {"pc-hq-push-socket", 8892}};
        for (const auto& [kind, port] : kinds) {
            const QString k = QString::fromLatin1(kind);
            servers.append(QJsonObject{{QStringLiteral("name"), k},
                                       {QStringLiteral("owner_type"), k},
                                       {QStringLiteral("ip"), ip},
                                       {QStringLiteral("port"), port}});
        }
        return QJsonObject{{QStringLiteral("id"), id},         {QStringLiteral("code"), code},
                           {QStringLiteral("name"), name},     {QStringLiteral("tc_name"), name},
                           {QStringLiteral("weight"), weight}, {QStringLiteral("servers"), servers}};
    };
    const QJsonObject root{
        {QStringLiteral("enable"), 0},
        {QStringLiteral("nodeList"),
         QJsonArray{node(1, QStringLiteral("SG-CON-POINT-1"), QStringLiteral("SG01"), 1, QStringLiteral("127.0.0.1")),
                    node(2, QStringLiteral("SG-CON-POINT-2"), QStringLiteral("SG02"), 250, QStringLiteral("127.0.0.2"))}}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

void QVDebugSwithchView::openIPFileAction()
{
    const QString folder = supportFolder();
    if (folder.isEmpty())
        return;
    const QString path = folder + u'/' + kServerProfileFile;
    const QFileInfo info(path);
    if (!info.exists() || info.size() == 0) {
        QDir().mkpath(folder);
        QSaveFile file(path);
        const QByteArray json = sampleServerProfile();
        if (file.open(QIODevice::WriteOnly) && file.write(json) == json.size() && file.commit())
            qCInfo(lcUi).noquote() << QStringLiteral("文件已成功写入到 %1").arg(path);
        else
            qCWarning(lcUi).noquote() << QStringLiteral("写入文件失败");
    }
    const auto& open = QVDebugPanelServices::current().openFile;
    if (open)
        open(path);
}

void QVDebugSwithchView::showTestWebWin()
{
    TestWebWinCtr* wc = testWebWc();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect g = wc->frameGeometry();
        g.moveCenter(screen->availableGeometry().center());
        wc->move(g.topLeft());
    }
    wc->show();
    wc->raise();
    wc->activateWindow();
}

void QVDebugSwithchView::segmentViewDidSelectIndex(int index)
{
    if (index < 0 || index >= m_envirTypes.size())
        return;
    const QVDebugPanelServices& services = QVDebugPanelServices::current();
    if (services.setEnvironType)
        services.setEnvironType(m_envirTypes[index]);
    if (services.saveEnvironTypeToDefault)
        services.saveEnvironTypeToDefault();
    if (services.terminate)
        services.terminate();
}

#endif // QV_PRODUCTION
