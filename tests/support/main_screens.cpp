// Test main of the screen folders: the widgets' main with the hooks by which a lower screen
// reaches a higher one installed as the program installs them.
#include "tests/support/TestMain.h"

#include "app/QVStartupServices.h"

#include <QApplication>

int main(int argc, char** argv)
{
    qv::installScreenHooks();
    return qvtest::runAllTests<QApplication>(argc, argv);
}
