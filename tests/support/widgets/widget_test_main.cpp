#include "tests/support/widgets/widget_test_main.h"

#include "kit/look.h"

std::unique_ptr<QApplication> MakeTestApplication(int& argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto application = std::make_unique<QApplication>(argc, argv);
    ApplyLook(*application);
    return application;
}
