#include "app/QVLoginWindowSeam.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Stands in for the login window controller until it joins the program: the logo, the product
// title and a line saying that signing in is not available in this build. It asks for nothing.
class InterimLoginWindow : public QVLoginWindowHandle {
public:
    InterimLoginWindow()
    {
        m_window.setWindowTitle(QVLocalizedString("瑞曦汇行情交易软件"));
        m_window.setFixedSize(400, 300);
        auto* layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(32, 40, 32, 40);
        layout->setSpacing(16);
        auto* logo = new QLabel(&m_window);
        logo->setPixmap(QVSkinThemeManager::shareSkinManager()
                            .commonImageForName(QStringLiteral("QVLogin_logo"))
                            .pixmap(64, 64));
        layout->addWidget(logo, 0, Qt::AlignHCenter);
        auto* title = new QLabel(QVLocalizedString("瑞曦汇行情交易软件"), &m_window);
        QFont f = title->font();
        f.setPointSize(15);
        f.setBold(true);
        title->setFont(f);
        title->setAlignment(Qt::AlignCenter);
        layout->addWidget(title);
        auto* note = new QLabel(QVLocalizedString("本版本暂不提供登录，登录界面将在后续版本中提供。"), &m_window);
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignCenter);
        layout->addWidget(note);
        layout->addStretch(1);
    }
    QWidget* window() override { return &m_window; }
    void reqForRegiones() override { qCInfo(lcApp) << "login window: no phone-region list in this build"; }

private:
    QWidget m_window;
};

} // namespace

namespace qv {

std::unique_ptr<QVLoginWindowHandle> makeLoginWindow(QVAppDelegate&)
{
    return std::make_unique<InterimLoginWindow>();
}

} // namespace qv
