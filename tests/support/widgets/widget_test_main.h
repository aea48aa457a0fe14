// The main function of a test program that shows widgets.
#pragma once

#include "tests/support/sandbox.h"

#include <QApplication>
#include <QTest>

// An application object that is set up as the program's own is.
std::unique_ptr<QApplication> MakeTestApplication(int& argc, char** argv);

#define QUILLMERE_WIDGET_TEST_MAIN(TestClass)                                                                          \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        const Sandbox sandbox;                                                                                         \
        const auto application = MakeTestApplication(argc, argv);                                                      \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
