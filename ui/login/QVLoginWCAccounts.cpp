// The login window's remembered accounts and their drop-down.
#include "ui/login/QVLoginWC.h"

#include "data/login/QVLoginForm.h"

#include "ui/controls/QVButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

void QVLoginWC::_getAccountList()
{
    if (m_telRegionCode.isEmpty()) {
        m_telRegionCode = m_store.storedRegionCode();
        m_areaCodeTextField->setText(m_telRegionCode);
        _updateCountryCode(m_telRegionCode);
    }
    m_accountList = m_store.load(int(m_loginAccountType), m_telRegionCode);
    if (m_loginListVC)
        m_loginListVC->setAccountListArrM(&m_accountList);
}

void QVLoginWC::_fillDefaultTxtAccount()
{
    const QSignalBlocker block(m_txtAccount);
    if (m_accountList.isEmpty()) {
        m_txtAccount->clear();
        m_txtPwd->clear();
        return;
    }
    const QString account = m_accountList.first().account;
    m_txtAccount->setText(account);
    m_txtPwd->setText(m_store.password(int(m_loginAccountType), m_telRegionCode, account));
    m_preTextStr = account;
}

void QVLoginWC::synPreferencePlist()
{
    const QString account = accountText();
    const bool remember = m_btnRememberPwd->isChecked();
    // The entry remembers the password only when "记住密码" is on now; the keyring keeps it.
    m_store.record(int(m_loginAccountType), m_telRegionCode, m_accountList, account, m_txtPwd->text(), remember);
    _saveAccountInfo(account, remember && !m_txtPwd->text().isEmpty());
}

void QVLoginWC::_synAccountList()
{
    if (m_telRegionCode.isEmpty())
        m_telRegionCode = qv::LoginAccountStore::kDefaultRegion;
    m_store.save(int(m_loginAccountType), m_telRegionCode, m_accountList);
}

QVLoginListVC* QVLoginWC::loginListVC()
{
    if (!m_loginListVC) {
        m_loginListVC = new QVLoginListVC(this);
        m_loginListVC->hide();
        m_loginListVC->setDelegate(this);
        QPointer<QVLoginWC> self(this);
        m_loginListVC->fillAccountPwdBlock = [self](const QString& account, const QString& password) {
            if (!self)
                return;
            {
                const QSignalBlocker block(self->m_txtAccount);
                self->m_txtAccount->setText(account);
            }
            self->m_txtPwd->setText(password);
            if (self->m_popWindow)
                self->m_popWindow->popDownWindow();
        };
        m_loginListVC->popDownWindowBlock = [self] {
            if (self && self->m_popWindow)
                self->m_popWindow->popDownWindow();
        };
        m_loginListVC->passwordForAccount = [self](const QString& account) {
            return self ? self->m_store.password(int(self->m_loginAccountType), self->m_telRegionCode, account) : QString();
        };
    }
    m_loginListVC->setAccountListArrM(&m_accountList);
    return m_loginListVC;
}

void QVLoginWC::setupPopWindow(QWidget* anchor, int rows)
{
    QVLoginListVC* vc = loginListVC();
    if (m_popWindow) {
        // The controller outlives each pop window.
        vc->hide();
        vc->setParent(this);
        m_popWindow->popDownWindow();
        m_popWindow->deleteLater();
    }
    const int height = QVLoginListVC::heightForRows(rows);
    m_popWindow = new QVPopWindow(QRect(0, 0, QVLoginListVC::kWidth, height), this);
    m_popWindow->setPopDelegate(this);
    m_popWindow->setNeedBorderLine(true);
    vc->resize(QVLoginListVC::kWidth, height);
    m_popWindow->setContentView(vc);
    m_popWindow->resize(QVLoginListVC::kWidth, height);
    vc->show();
    Q_UNUSED(anchor);
    const QPoint bottomLeft = m_txtAccount->mapToGlobal(QPoint(0, m_txtAccount->height()));
    const int shift = m_loginAccountType == qv::kLoginPhoneMode ? 70 : 5;
    m_popWindow->setFrameTopLeftPoint(bottomLeft + QPoint(-shift, 5));
}

void QVLoginWC::moreAccount()
{
    if (m_accountList.isEmpty())
        return;
    QStringList rows;
    for (const qv::LoginAccountEntry& e : m_accountList)
        rows << e.account;
    setupPopWindow(m_btnMoreAccount, int(rows.size()));
    QVLoginListVC* vc = loginListVC();
    vc->setDataArr(rows);
    vc->setAccountType(m_loginAccountType);
    m_popWindow->popUpKeyWindow();
    vc->setFocus();
}

void QVLoginWC::loginListVcDidSelectedAccount(QVLoginListVC*, const QString& account)
{
    {
        const QSignalBlocker block(m_txtAccount);
        m_txtAccount->setText(account);
    }
    m_txtPwd->setText(m_store.password(int(m_loginAccountType), m_telRegionCode, account));
    if (m_popWindow)
        m_popWindow->popDownWindow();
}

void QVLoginWC::loginListVcDidSelectedDeleteBtn(QVLoginListVC* vc, const QString& account)
{
    m_store.remove(int(m_loginAccountType), m_telRegionCode, m_accountList, account);
    if (m_accountList.isEmpty()) {
        if (m_popWindow)
            m_popWindow->popDownWindow();
        _synAccountList();
        return;
    }
    QStringList rows;
    for (const qv::LoginAccountEntry& e : m_accountList)
        rows << e.account;
    if (vc)
        vc->setDataArr(rows);
    _synAccountList();
}

void QVLoginWC::accountTextDidChange()
{
    const QString t = m_txtAccount->text();
    if (t.isEmpty()) {
        m_preTextStr = t;
        return;
    }
    if (t.contains(QLatin1Char('@')) && t.endsWith(QLatin1Char('@')) && m_preTextStr.size() <= t.size()) {
        const QStringList rows = qv::LoginForm::emailCompletions(t);
        setupPopWindow(m_btnMoreAccount, int(rows.size()));
        QVLoginListVC* vc = loginListVC();
        vc->setDataArr(rows);
        vc->_setSelectRow(0);
        m_popWindow->popUpKeyWindow();
        vc->setFocus();
        m_preTextStr = t;
        return;
    }
    if (!t.contains(QLatin1Char('@')) && m_preTextStr.endsWith(QLatin1Char('@')) && m_popWindow)
        m_popWindow->popDownWindow();
    m_preTextStr = t;
}

void QVLoginWC::qvPopWindowWillClosed(QVPopWindow*)
{
    activateWindow();
}
