// The main function of a test program that needs no display.
#pragma once

#include "tests/support/sandbox.h"

#include <QCoreApplication>
#include <QTest>

// The sandbox is built first, so the environment is in place before the application and the test
// object exist, and it is destroyed last. The result of qExec becomes the exit code, zero when all
// passed, which is what RunInOwnProcess checks in the parent.
#define QUILLMERE_TEST_MAIN(TestClass)                                                                                 \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        const Sandbox sandbox;                                                                                         \
        const QCoreApplication application(argc, argv);                                                                \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
