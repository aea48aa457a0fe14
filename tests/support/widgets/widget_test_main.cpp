#include "tests/support/widgets/widget_test_main.h"

std::unique_ptr<QApplication> MakeTestApplication(int& argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return std::make_unique<QApplication>(argc, argv);
}
