#include "ui/debug/QVDebugPanelFactory.h"

#ifndef QV_PRODUCTION

#include "ui/debug/QVDebugSwithchView.h"

namespace qv {
inline namespace developer_build {

QWidget* createDebugPanel(QWidget* parent)
{
    auto* panel = new QVDebugSwithchView(parent);
    if (parent)
        panel->setGeometry(parent->rect());
    return panel;
}

} // namespace developer_build
} // namespace qv

#endif // QV_PRODUCTION
