/*
 * Supplies what the shared platform tests need on Linux: a sandboxed user whose home is the test
 * folder, event processing, and a main that passes the arguments on as UTF-16.
 */
#include "tests/platform/harness/harness.h"

#include "tests/support/sandbox.h"

#include <QCoreApplication>
#include <QDir>

struct PlatformTest::User : Sandbox {};

std::shared_ptr<PlatformTest::User> PlatformTest::MakeUser()
{
    return std::make_shared<User>();
}

std::filesystem::path PlatformTest::FolderOf(const User& user)
{
    return QDir(user.Home()).filesystemCanonicalPath();
}

void ProcessEvents()
{
    QCoreApplication::processEvents();
}

int main(int argc, char** argv)
{
    // Set before the application object exists, because Qt takes up the locale when that is
    // constructed.
    qputenv("LC_ALL", "C.UTF-8");
    const QCoreApplication application(argc, argv);
    Texts arguments;
    for (const QString& argument : application.arguments().mid(1))
        arguments.push_back(argument.toStdU16String());
    return RunTestProgram(argc, argv, arguments);
}
