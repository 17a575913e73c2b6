// Finding a service among the back end's direct children by its class, for classes without
// Q_OBJECT as the services of one source file are.
#include "backend/DirectChild.h"

#include <QObject>

#include <gtest/gtest.h>

namespace directchildtest {

class FirstService : public QObject {
public:
    using QObject::QObject;
};
class SecondService : public QObject {
public:
    using QObject::QObject;
};

TEST(DirectChild, FindsTheChildOfItsClassWhateverStandsBeforeIt)
{
    QObject server;
    auto* first = new FirstService(&server);
    auto* second = new SecondService(&server);
    EXPECT_EQ(backend::directChildOf<SecondService>(server), second);
    EXPECT_EQ(backend::directChildOf<FirstService>(server), first);
    // Not below a direct child, and nothing when there is none.
    QObject other;
    new SecondService(new QObject(&other));
    EXPECT_EQ(backend::directChildOf<SecondService>(other), nullptr);
    EXPECT_EQ(backend::directChildOf<FirstService>(QObject()), nullptr);
}

} // namespace directchildtest
