// Test main of the layers with widgets.
#include "tests/support/TestMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    return qvtest::runAllTests<QApplication>(argc, argv);
}
