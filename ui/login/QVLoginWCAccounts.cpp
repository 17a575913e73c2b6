// The login window's remembered accounts and their drop-down.
#include "ui/login/QVLoginWC.h"

#include "data/login/QVLoginForm.h"

#include "ui/controls/QVButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include <memory>

// Works in two phases. load() fills the list at once from the store, then fetchPasswords may
// answer later and only refines what is already there. Mode and region together select the
// accounts, so both must be settled before load() runs, and both are copied for the late answer to
// compare with.
void QVLoginWC::_getAccountList()
{
    if (m_telRegionCode.isEmpty()) {
        m_telRegionCode = m_store.storedRegionCode();
        m_areaCodeTextField->setText(m_telRegionCode);
        _updateCountryCode(m_telRegionCode);
    }
    m_accountList = m_store.load(int(m_loginAccountType), m_telRegionCode);
    // The list receives the address of the member, not a list made for it, so m_accountList must
    // stay this window's own object for as long as the list exists.
    if (m_loginListVC)
        m_loginListVC->setAccountListArrM(&m_accountList);
    // The remembered passwords come from the keyring without waiting for it: when it answers
    // later, the list learns which accounts have one, and the first account's password fills the
    // field if the user has not touched the form meanwhile.
    const int mode = int(m_loginAccountType);
    const QString region = m_telRegionCode;
    // Taken now because the list can change before the keyring answers. An empty string means
    // there is no first account to fill in.
    const QString shownAccount = m_accountList.isEmpty() ? QString() : m_accountList.first().account;
    // An answer before fetchPasswords returns is already in what load() found: the caller fills
    // the form itself.
    auto inCall = std::make_shared<bool>(true);
    QPointer<QVLoginWC> self(this);
    m_store.fetchPasswords(mode, region, m_accountList, this, [self, mode, region, shownAccount, inCall] {
        if (!self || *inCall)
            return;
        // The user may have switched mode or region meanwhile. The answer then belongs to accounts
        // no longer listed, and must not touch the flags or the password field.
        if (int(self->m_loginAccountType) != mode || self->m_telRegionCode != region)
            return;
        self->m_store.refreshFlags(mode, region, self->m_accountList);
        // Both tests protect typing: if the field was filled with A and now reads B, or a password
        // has been entered, A's password stays out.
        if (!shownAccount.isEmpty() && self->m_txtAccount->text() == shownAccount && self->m_txtPwd->text().isEmpty())
            self->m_txtPwd->setText(self->m_store.password(mode, region, shownAccount));
    });
    *inCall = false;
}

// Fills the form from the first entry of m_accountList, so _getAccountList has to run first. With
// signals blocked the change goes unannounced, which is why m_preTextStr is set by hand here.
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

// Called after a successful login, while the fields still hold what was typed. The flag for
// _saveAccountInfo needs both a checked box and a non-empty field: after a re-login with an empty
// field it is false, and the stored switches stay as they were.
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

// Builds the list on first use and then keeps it for later pop windows. The blocks hold a
// QPointer, so a call after the window is gone does nothing.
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
        // Looked up at the moment of asking, with the mode and region then in force, rather than
        // fixed when the list was built.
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
        // Qt deletes children with their parent, so the list has to leave the old window before
        // deleteLater takes that window away.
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
    // The list was hidden, and setParent hides a widget too, so it has to be shown again inside
    // the new window.
    vc->show();
    Q_UNUSED(anchor);
    const QPoint bottomLeft = m_txtAccount->mapToGlobal(QPoint(0, m_txtAccount->height()));
    // With the field's bottom left at (300, 200), the window opens at (230, 205) in phone mode and
    // at (295, 205) otherwise.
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

// The store takes the entry out of m_accountList itself, so the emptiness test and the new rows
// already see the shorter list. Both exits save it.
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

// Compares the text with m_preTextStr, the text before this change, to tell typing from deleting.
// Each path therefore stores the new text last.
void QVLoginWC::accountTextDidChange()
{
    const QString t = m_txtAccount->text();
    if (t.isEmpty()) {
        m_preTextStr = t;
        return;
    }
    // Going from "ab" to "ab@" opens the completions, since 2 <= 3. Deleting from "ab@q" back to
    // "ab@" does not, since 4 > 3.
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
    // Deleting the "@" itself, from "ab@" to "ab", closes the completions again.
    if (!t.contains(QLatin1Char('@')) && m_preTextStr.endsWith(QLatin1Char('@')) && m_popWindow)
        m_popWindow->popDownWindow();
    m_preTextStr = t;
}

void QVLoginWC::qvPopWindowWillClosed(QVPopWindow*)
{
    activateWindow();
}
