// Test main of the layers without widgets.
#include "tests/support/TestMain.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    return qvtest::runAllTests<QGuiApplication>(argc, argv);
}
