/*
 * Builds the application for widget tests, preparing the process before QApplication exists and
 * applying the look once it does.
 */
#include "tests/support/widgets/widget_test_main.h"

#include "browser/engine/html_occ_manager.h"
#include "kit/look.h"

std::unique_ptr<QApplication> MakeTestApplication(int& argc, char** argv)
{
    CHtmlOccManager::PrepareProcess();
    auto application = std::make_unique<QApplication>(argc, argv);
    ApplyLook(*application);
    return application;
}
