#include "app/command_line.h"
#include "app/integration/instance_link.h"
#include "app/quil_app.h"
#include "base/text_conv.h"
#include "kit/file_chooser.h"
#include "kit/look.h"
#include "platform/process.h"
#include "platform/user_settings.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdlib>
#include <optional>

namespace {

int Run(const CommandLine& commandLine)
{
    WidgetMessageBoxes messages;
    if (const platform::StartUp result = platform::InitializeProcess(); result != platform::StartUp::Ready) {
        messages.Tell(result == platform::StartUp::SocketsFailed ? StringId::SocketsFailed : StringId::OleFailed);
        return EXIT_FAILURE;
    }

    // Before the storage, so that no later start takes this copy for gone while it still writes.
    InstanceLink link;
    const QString programDirectory = CTextConv::GetProgramDirectory(messages);
    std::optional<ProgramStorage> storage(std::in_place, programDirectory);
    if (!link.IsFirst() && !CPropertyStore::ReadGeneral(storage->GetProfile()).testFlag(General::SeveralInstances)) {
        const platform::HandOverResult handed = link.HandOver(commandLine.argument);
        if (handed != platform::HandOverResult::NowFirst)
            return handed == platform::HandOverResult::Taken ? EXIT_SUCCESS : EXIT_FAILURE;
        // The copy that was ending has gone, having stored its files as they are now.
        storage.emplace(programDirectory);
    }
    // A copy that only hands over writes nothing, and while no other copy runs nobody can be writing these files.
    if (link.IsFirst())
        storage->RemoveUnfinishedWrites();
    if (commandLine.embedded)
        return SystemIntegration::ServeEmbedded();

    CQuilApp program(*storage);
    if (!program.InitInstance(commandLine.argument))
        return EXIT_FAILURE;

    // Other windows, such as a page's source, do not keep the program alive.
    QObject::connect(&program.GetMainFrame(), &CMainFrame::Closed, [] { QCoreApplication::exit(); });
    const platform::TerminationWatcher termination([&program, &link] {
        // Storing the files may ask the user something, and a link handed over meanwhile would go with the window.
        link.StopTaking();
        program.SaveSession();
        QCoreApplication::exit();
    });
    QObject::connect(&link, &InstanceLink::ArgumentReceived, &program, &CQuilApp::OnHandOver);
    link.Listen();
    const int result = QApplication::exec();
    // The window has gone, and storing the files may still ask the user something.
    link.StopTaking();
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    CHtmlOccManager::PrepareProcess();
    // Qt would keep the compiled shaders of the window's drawing in a folder of the user's cache folder that it makes
    // with the umask's mode, where another user might change them; it keeps none. The graphics driver keeps its own in
    // a private folder, and the file dialogs their last folders in the program's own configuration folder. A portable
    // copy keeps nothing outside its own.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    const QString program = QString::fromStdU16String(platform::ExecutablePath());
    if (ProgramStorage::IsPortable(program.left(program.lastIndexOf(QDir::separator())))) {
        platform::KeepNoDriverCaches();
        KeepNoDialogState();
    } else {
        KeepDialogStateIn(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/quillmere");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(Text(StringId::AppTitle));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(PictureIcon(Picture::Program));
    ApplyLook(application);
    return Run(ParseCommandLine(QApplication::arguments().mid(1)));
}
