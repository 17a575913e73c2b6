// One choice of a switch row of the option calculator's form (exercise style, pricing model):
// the value sent to the server, the title shown and whether it is the picked one. Shared by the
// row model that lists it and the form that picks it.
#pragma once

#include <QString>

#include <memory>

class QVOptionCaculatorSwitchModel {
public:
    static std::shared_ptr<QVOptionCaculatorSwitchModel> caculatorSwitchModelWithID(const QString& ID,
                                                                                     const QString& title, bool isSel)
    {
        auto m = std::make_shared<QVOptionCaculatorSwitchModel>();
        m->ID = ID;
        m->title = title;
        m->isSelect = isSel;
        return m;
    }

    QString ID;
    QString title;
    bool isSelect = false;
};

using QVOptionCaculatorSwitchModelPtr = std::shared_ptr<QVOptionCaculatorSwitchModel>;
