#include "app/integration/browser_bridge.h"
#include "app/integration/default_browser_dialog.h"
#include "app/integration/instance_link.h"
#include "app/integration/rules/browser_registrar.h"
#include "app/integration/running_program.h"
#include "app/integration/system_integration.h"
#include "base/files.h"
#include "base/registry_profile.h"
#include "store/property_store.h"
#include "tests/support/fake_peers.h"
#include "tests/support/own_process.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QProcess>
#include <QScopeGuard>
#include <QWindow>

namespace {

constexpr int kPatience = 30'000;
constexpr char kNeverAsk[] = "次回からこのダイアログボックスを表示しない";

QString HomeFile(const QString& path)
{
    return QString::fromUtf8(ReadWholeFile(QDir::home().filePath(path)).value_or(QByteArray()));
}

}  // namespace

class IntegrationTest : public QObject {
    Q_OBJECT

private slots:
    void TheDefaultBrowserQuestionComesUntilItIsSettled_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("neverAsk");
        QTest::addColumn<bool>("asksAgain");
        QTest::newRow("no") << "いいえ" << false << true;
        QTest::newRow("never") << "いいえ" << true << false;
        QTest::newRow("yes") << "はい" << false << false;
    }

    void TheDefaultBrowserQuestionComesUntilItIsSettled()
    {
        QFETCH(QString, button);
        QFETCH(bool, neverAsk);
        QFETCH(bool, asksAgain);
        platform::Registry registry;
        CPropertyStore settings;
        CBrowserRegistrar registrar(registry, RunningProgram());
        const auto undo = qScopeGuard([&] { registrar.SetDefaultBrowser(false); });
        const auto answer = [&](QWidget& dialog) {
            if (neverAsk)
                ClickButton(dialog, kNeverAsk);
            ClickButton(dialog, button);
        };
        const ModalOperator user({answer, answer});

        AskAboutDefaultBrowser(registry, settings);
        QCOMPARE(registrar.IsDefaultBrowser(), button == "はい");
        QCOMPARE(settings.TestGeneral(General::NoDefaultBrowserQuestion), neverAsk);
        AskAboutDefaultBrowser(registry, settings);
        QCOMPARE(user.IsDone(), asksAgain);
    }

    void TheRunningProgramIsAssociatedUntilTheRegistryIsCleaned()
    {
        const QString entry = ".local/share/applications/quillmere-bookmarks.desktop";
        const platform::RegistryKey otherProduct = platform::UserKey(u"Software\\Ambervale\\Other");
        const platform::RegistryKey otherCompany = platform::UserKey(u"Software\\Other");
        platform::Registry registry;
        for (const auto& key : {SectionRegistryKey("Property"), otherProduct, otherCompany})
            registry.WriteNumber(key, u"value", 1);
        FakeMessages messages;
        const SystemIntegration integration(registry, messages);

        integration.Commands().Execute(Command::Associate);
        QCOMPARE(messages.last.text, "関連づけを完了しました。");
        QVERIFY(HomeFile(entry).contains(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
        QCOMPARE(
            QImage(QDir::home().filePath(".local/share/icons/hicolor/256x256/apps/quillmere-bookmarks.png")).size(),
            QSize(256, 256));

        messages.answers = {Answer::No, Answer::Yes};
        integration.Commands().Execute(Command::CleanRegistry);
        QVERIFY(messages.last.secondButtonIsDefault);
        QVERIFY(registry.HasKey(otherProduct));

        integration.Commands().Execute(Command::CleanRegistry);
        QCOMPARE(messages.last.text, "レジストリ登録情報を削除しました。");
        QVERIFY(!platform::Registry().HasKey(CompanyRegistryKey()));
        QVERIFY(platform::Registry().HasKey(otherCompany));
        QCOMPARE(HomeFile(entry), "");
    }

    void AnOutsideBrowserIsStartedOrItsAbsenceTold()
    {
        // Where the only program to be found is the one made here.
        OwnProcess searchingHome;
        searchingHome.environment.insert("PATH", QDir::homePath());
        IN_OWN_PROCESS(searchingHome);
        const QString program = QDir::home().filePath("netscape");
        QVERIFY(ReplaceWholeFile(program, "#!/bin/sh\nprintf '[%s]' \"$@\" >\"$HOME/given\"\n"));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
        FakeMessages messages;
        CBrowserBridge bridge(messages);

        QVERIFY(bridge.OpenInNetscapeDde("http://a.test/ -remote x"));
        QTRY_COMPARE_WITH_TIMEOUT(HomeFile("given"), "[http://a.test/ -remote x]", kPatience);
        QVERIFY(messages.texts.isEmpty());

        QVERIFY(!bridge.OpenInNetscape("-remote"));
        QVERIFY(!bridge.OpenInExplorerDde("http://a.test/"));
        QVERIFY(!bridge.ShellOpenUrl("http://a.test/"));
        QCOMPARE(messages.texts, QStringList(3, "リンクを開けませんでした。"));
    }

    void AMinimisedWindowComesBackAsItWas()
    {
        QWidget window;
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowActive(&window, kPatience));
        QCOMPARE(QProcess::execute("xdotool", {"windowminimize", "--sync", QString::number(window.winId())}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(window.isMinimized(), kPatience);
        QTRY_VERIFY_WITH_TIMEOUT(!window.windowHandle()->isExposed(), kPatience);

        BringToFront(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window, kPatience));
        QVERIFY(QTest::qWaitForWindowActive(&window, kPatience));
        QTRY_COMPARE_WITH_TIMEOUT(window.windowState(), Qt::WindowMaximized, kPatience);
    }
};

QUILLMERE_WIDGET_TEST_MAIN(IntegrationTest)
#include "integration_desktop_test.moc"
