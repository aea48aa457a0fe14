/*
 * Drives the dialogs that pages and page commands open, against a loopback server, and checks what
 * the page, the view and the disk hold afterwards. A case that needs a user hands a ModalOperator
 * its steps before it starts the load or command, then waits for IsDone or for an effect of the
 * steps. One engine serves the whole class, while init gives each case a new server and view, so
 * Pages() is used to tell when the page of an earlier view is gone. The folder is shared by the
 * cases too, so each writes under names of its own.
 */
#include "base/files.h"
#include "engine_fixture.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>

#include <csignal>

namespace {

// The text is captured by value, because the step runs later, when the dialog is open.
ModalOperator::Step Press(const QString& button)
{
    return [button](QWidget& dialog) { ClickButton(dialog, button); };
}

// Compares a label's whole text, unrendered: "<b>hi" is found only if the label holds the tag as
// characters, and a part of a longer text does not count.
bool Shows(const QWidget& dialog, const QString& text)
{
    return std::ranges::any_of(dialog.findChildren<QLabel*>(),
                               [&](const QLabel* label) { return label->text() == text; });
}

}  // namespace

// QObject has to be the first base for moc. EngineFixture brings the engine, server and view that
// the slots share.
class DialogsTest : public QObject, EngineFixture {
    Q_OBJECT

    QTemporaryDir m_folder;

    // A file that cannot be read yet counts as empty, so that a case can poll this until a
    // download or a print has written it.
    QByteArray Saved(const QString& name) const { return ReadWholeFile(m_folder.filePath(name)).value_or(""); }

    // The body is the 4 bytes of "data", which the default length matches. With "999" the server
    // announces 995 bytes more than it sends, so the download breaks off.
    QString ServeFile(const QByteArray& length = "4")
    {
        return m_server->ServeResponse("/file.bin",
                                       {"data", "application/octet-stream", 200, {"Content-Length: " + length}});
    }

    // The engine's pages are the only objects that report the number of their process.
    QList<QObject*> Pages() const
    {
        // Looks through the manager's children at all depths. What counts is that the property
        // exists, not its number, so a page that reports 0 is listed too.
        QList<QObject*> pages = m_manager.findChildren<QObject*>();
        pages.removeIf([](const QObject* object) { return !object->property("renderProcessPid").isValid(); });
        return pages;
    }

    // A page that tells the server when it is about to be printed, and takes its renderer seconds to lay out after
    // that. Answers its renderer's process.
    pid_t LoadLongPage()
    {
        const QString row = "<tr><td>行</td><td>本文</td></tr>";
        m_server->Serve("/printing", "");
        const bool loaded = m_view->Load(
            m_server->Serve("/long", "<script>onbeforeprint = () => navigator.sendBeacon('/printing')</script><table>" +
                                         row.repeated(10'000) + "</table>"));
        // Answers 0 when the load failed or the page is not the only one. Callers must check for
        // that before they call kill, since process 0 stands for the whole process group of the
        // test.
        return loaded && Pages().size() == 1 ? Pages().first()->property("renderProcessPid").toInt() : 0;
    }

private slots:
    // The page of the case before stays for a moment after its view, until the engine has stopped drawing it.
    void init()
    {
        // Right after Reset there can be two pages, the old view's and the new one's. Cases that
        // take Pages().first() or count the pages need the old one gone.
        Reset();
        EVENTUALLY(Pages().size() == 1);
    }

    void ScriptDialogsAnswerThePageUntilTheyAreStopped()
    {
        const ModalOperator user({
            [](QWidget& dialog) { QVERIFY(Shows(dialog, "<b>hi")); },
            Press("OK"),
            [](QWidget& dialog) {
                // The typing has to replace the preset, as it does while the field's text is
                // selected. Otherwise the title would hold both words.
                QTest::keyClicks(dialog.findChild<QLineEdit*>(), "typed");
                ClickButton(dialog, "このページではこれ以上ダイアログを表示しない");
                ClickButton(dialog, "OK");
            },
        });
        QVERIFY(m_view->Load(m_server->Serve(
            "/a", "<script>alert('<b>hi'); document.title = [confirm(1), prompt(2, 'preset'), confirm(3)]</script>")));
        // An array becomes a title joined by commas. OK makes confirm(1) true, the prompt gives
        // "typed", and confirm(3) is false without a step of its own, because the box ticked in
        // the prompt stops further dialogs.
        QCOMPARE(m_view->GetLocationName(), "true,typed,false");
    }

    void APageCanAskBeforeItIsLeft()
    {
        const QString page = m_server->Serve("/a", "<body onbeforeunload='return 1'><p>text");
        QVERIFY(m_view->Load(page));
        // The engine asks before leaving only if the user has touched the page, so the click must
        // have arrived before the first attempt to leave.
        m_view->Click("p");
        EVENTUALLY(m_view->Value("navigator.userActivation.hasBeenActive").toBool());
        // One answer for each attempt to leave. After the first, Load answers false, and both the
        // script's and the view's address are still /a; after the second, /b loads.
        const ModalOperator user({Press("キャンセル"), Press("OK")});
        QVERIFY(!m_view->Load(m_server->Serve("/b", "b")));
        QCOMPARE(m_view->Value("location.href").toString(), page);
        QCOMPARE(m_view->GetLocationURL(), page);
        QVERIFY(m_view->Load(m_server->Url("/b")));
        QVERIFY(user.IsDone());
    }

    void AServerCanAskForALogin()
    {
        const QString page = m_server->Handle("/a", [](const PageRequest& request) {
            const bool known = request.headers["authorization"] == "Basic " + QByteArray("me:pass").toBase64();
            return PageResponse{.body = known ? "welcome" : "refused",
                                .status = known ? 200 : 401,
                                .headers = {"WWW-Authenticate: Basic realm=x"}};
        });
        // Three answers for two loads. Cancelling shows the body of the 401, "refused". In the
        // second load the wrong password brings another 401 and so another dialog, and the right
        // one brings "welcome". Load succeeds both times, as the body of a 401 is a document too.
        const ModalOperator user({Press("キャンセル"), LogInAs("me", "wrong"), LogInAs("me", "pass")});
        for (const QString shown : {"refused", "welcome"}) {
            QVERIFY(m_view->Load(page));
            QCOMPARE(m_view->Value("document.body.innerText").toString(), shown);
        }
        QVERIFY(user.IsDone());
    }

    void ABadCertificateIsRefused()
    {
        PageServer server(SelfSignedIdentity());
        QVERIFY(!m_view->Load(server.Serve("/a", "a")));
        // No request was counted, so the connection ended at the certificate, before the page's
        // address was sent.
        QCOMPARE(server.Count("/a"), 0);
        QCOMPARE(m_view->GetSecureLock(), SecureLock::Unsecure);
    }

    void LocationAndOutsideProgramsNeedConsent()
    {
        QString location, program;
        // The steps follow the order of events: the script asks for the position during the load,
        // and the mail link is clicked only once the refusal has reached the page.
        const ModalOperator user({AnswerMessage("いいえ", &location), AnswerMessage("いいえ", &program)});
        const QString page =
            m_server->Serve("/a", "<a href=mailto:a@example.test>mail</a><script>navigator.geolocation"
                                  ".getCurrentPosition(() => {}, e => document.title = 'refused ' + e.code)</script>");
        QVERIFY(m_view->Load(page));
        // Code 1 is PERMISSION_DENIED in the Geolocation API, so the page was told of a refusal
        // and not of a position that could not be found.
        EVENTUALLY_EQUAL(m_view->GetLocationName(), "refused 1");
        m_view->Click("a");
        EVENTUALLY(user.IsDone());
        QVERIFY(location.contains("現在地") && program.contains("mailto:a@example.test"));
        QCOMPARE(m_view->GetLocationURL(), page);
    }

    void ADownloadIsSavedOrItsFailureReported()
    {
        QString failure;
        // Four steps for three loads: a file dialog for each, then the message about the download
        // that broke off.
        const ModalOperator user({ChooseFile(""), ChooseFile(m_folder.filePath("whole")),
                                  ChooseFile(m_folder.filePath("cut")), AnswerMessage("OK", &failure)});
        // A download completes no document, so Load answers false whether the file is kept or not.
        QVERIFY(!m_view->Load(ServeFile()));
        QVERIFY(!m_view->Load(ServeFile()));
        EVENTUALLY_EQUAL(Saved("whole"), "data");
        m_view->Load(ServeFile("999"));
        EVENTUALLY(user.IsDone());
        QVERIFY2(failure.startsWith("cut を保存できませんでした"), qPrintable(failure));
        // The bytes that did arrive must not stay behind under the chosen name, where they would
        // look like a whole file.
        QVERIFY(!QFile::exists(m_folder.filePath("cut")));
    }

    void APageIsSavedPrintedAndShownAsSource()
    {
        QVERIFY(m_view->Load(m_server->Serve("/a", "<title>a/b</title><p>本文<p style='break-before:page'>2")));
        // SaveAs uses up the first step; the preview takes the second, and its print button opens
        // the dialog for the third. "page" is given without an ending, and the file appears as
        // page.html.
        const ModalOperator user({
            ChooseFile(m_folder.filePath("page")),
            [](QWidget& preview) {
                // The second paragraph starts a new page by its style, hence two pages. The count
                // is polled, as the preview may open before it is known.
                EVENTUALLY(Shows(preview, "全 2 ページ"));
                ClickButton(preview, "印刷...");
            },
            [this](QWidget& dialog) {
                dialog.findChild<QLineEdit*>("filename")->setText(m_folder.filePath("page.pdf"));
                ClickButton(dialog, "印刷");
            },
        });
        m_view->Exec(PageCommand::SaveAs);
        EVENTUALLY(Saved("page.html").contains("本文"));
        m_view->Exec(PageCommand::PrintPreview);
        EVENTUALLY(Saved("page.pdf").startsWith("%PDF"));
        m_view->Exec(PageCommand::ViewSource);
        // The source opens through OnNewWindow2 in a window of its own. at(0) throws if there is
        // none, so the window has to exist when Exec returns; only its text is waited for.
        EVENTUALLY(m_view->windows.at(0)->Value("document.body?.innerText").toString().contains("<title>a/b</title>"));
    }

    void TheMenuWaitsForTheReleaseAndFitsWhatWasClicked()
    {
        m_server->Serve("/a", "<a href=/b>link</a><p>text</p>");
        // The second host takes the same view to another site, where all of this has to hold
        // again. The view's counters are therefore reset in each round.
        for (const QString host : {"a.test", "b.test"}) {
            QVERIFY(m_view->Load(m_server->Url("/a", host)));
            m_view->presses = 0;
            m_view->wantsMenu = false;
            const ModalOperator user({ChooseFromMenu({"リンクのアドレスをコピー"})});
            // The view declines this menu. Were one to open, it would use up the operator's only
            // step, and the check of IsDone below would fail.
            m_view->Click("p", Qt::RightButton);

            m_view->wantsMenu = true;
            const QPoint link = m_view->PointAt("a");
            EVENTUALLY_EQUAL(m_view->status, m_server->Url("/b", host));
            // The title changes just after the page has had its contextmenu event. Once it reads
            // "asked", a menu that did not wait for the release would have had its chance to open.
            m_view->Value("oncontextmenu = () => { setTimeout(() => document.title = 'asked') }");
            QTest::mousePress(m_view->windowHandle(), Qt::RightButton, {}, link);
            EVENTUALLY_EQUAL(m_view->GetLocationName(), "asked");
            QVERIFY(!user.IsDone());
            QTest::mouseRelease(m_view->windowHandle(), Qt::RightButton, {}, link);
            EVENTUALLY_EQUAL(QApplication::clipboard()->text(), m_server->Url("/b", host));
            // One press on the paragraph and one on the link: the view hears of a press whether or
            // not it wants the menu.
            QCOMPARE(m_view->presses, 2);
        }
    }

    void TheFindDialogCountsMatches()
    {
        QVERIFY(m_view->Load(m_server->Serve("/a", "Word word word")));
        m_view->Exec(PageCommand::Find);
        const QDialog& dialog = *m_view->findChild<QDialog*>();
        // What lies below the lowest control that shows something, beside the margin: nothing.
        const auto band = [&] {
            int lowest = 0;
            for (const QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                const auto* label = qobject_cast<const QLabel*>(child);
                // An empty label is passed over, so that space kept for a result that is not there
                // yet counts as a band. QRect's bottom() is the last row inside, hence the 1
                // added: a child at y 10 with height 20 has its bottom at 29 and ends at 30.
                if (child->isVisible() && !(label && label->text().isEmpty()))
                    lowest = std::max(lowest, child->geometry().bottom() + 1);
            }
            return dialog.height() - lowest - dialog.layout()->contentsMargins().bottom();
        };
        QCOMPARE(band(), 0);
        ControlOf<QLineEdit>(dialog, "検索する文字列:").setText("word");
        // Three words match without regard to case. With it "Word" drops out, which leaves the 2
        // matches expected below.
        ClickButton(dialog, "大文字と小文字を区別する");
        ClickButton(dialog, "次を検索");
        EVENTUALLY(Shows(dialog, "2 件中 1 件目"));
        // The result has just appeared in its label, and the dialog may take its new height only
        // when the layout is next done, so this is polled.
        QTRY_COMPARE(band(), 0);
        m_view->hide();
        QVERIFY(!dialog.isVisible());
    }

    void TheOptionsSetTheHomePage()
    {
        // The home page belongs to m_manager, which Reset keeps, so this holds only as long as no
        // earlier case has set one.
        QCOMPARE(m_manager.GetHomePage(), kBlankPage);
        QVERIFY(m_view->Load(m_server->Serve("/a", "a")));
        const ModalOperator user({[](QWidget& dialog) {
            ClickButton(dialog, "現在のページを使用");
            ClickButton(dialog, "OK");
        }});
        m_view->Exec(PageCommand::InternetOptions);
        EVENTUALLY(user.IsDone());
        QVERIFY(m_view->Finishes([&] { m_view->GoHome(); }));
        // One request came from Load and one from GoHome, which shows that home is now /a and no
        // longer the blank page.
        QCOMPARE(m_server->Count("/a"), 2);
    }

    void ATabCanCloseAtAnyMoment()
    {
        const QString plain = m_server->Serve("/plain", "plain");
        // Without a command the address itself brings up the dialog. With one, the plain page is
        // loaded first and the command opens the dialog.
        const std::pair<QString, std::optional<PageCommand>> cases[] = {
            {m_server->Serve("/alert", "<script>for (;;) alert(1)</script>"), {}},
            {m_server->ServeResponse("/login", {.status = 401, .headers = {"WWW-Authenticate: Basic realm=y"}}), {}},
            {m_server->Serve("/where", "<script>navigator.geolocation.getCurrentPosition(() => {})</script>"), {}},
            {ServeFile(), {}},
            {plain, PageCommand::SaveAs},
            {plain, PageCommand::Print},
            {plain, PageCommand::PrintPreview},
            {plain, PageCommand::Properties},
        };
        for (const auto& [address, command] : cases) {
            const ModalOperator user({[this](QWidget&) {
                m_view.reset();
                // Objects given to deleteLater would otherwise wait for an outer event loop.
                // Sending the event here deletes them while the dialog that the step answers is
                // still being handled.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }});
            if (command) {
                m_view->Load(address);
                m_view->Exec(*command);
            } else {
                // Load cannot be used here: it goes on reading the view's events while it waits,
                // and the step deletes the view in the meantime.
                m_view->Navigate(address);
            }
            EVENTUALLY(user.IsDone() && Pages().isEmpty());
            m_view = std::make_unique<RecordingView>(m_manager);
        }

        m_server->Hold("/slow");
        m_view->Navigate(m_server->Url("/slow"));
        // The request has arrived and its answer is held back, so the view is deleted in the
        // middle of a load, without any dialog.
        EVENTUALLY_EQUAL(m_server->Count("/slow"), 1);
        m_view.reset();
        EVENTUALLY(Pages().isEmpty());
    }

    void ACrashedPageCanBeRefreshed()
    {
        QVERIFY(m_view->Load(m_server->Serve("/a", "alive")));
        QCOMPARE(Pages().size(), 1);
        // Taken while there is one page only, as first() could mean either view once the other
        // exists.
        const pid_t process = Pages().first()->property("renderProcessPid").toInt();
        RecordingView other(m_manager);
        // Another host gives this view a renderer of its own, which has to outlive the one that is
        // killed.
        QVERIFY(other.Load(m_server->Url("/a", "other.test")));
        QVERIFY(process > 0 && kill(process, SIGKILL) == 0);
        EVENTUALLY(m_view->findChild<QLabel*>());
        // The view has to answer with an invalid value even without a renderer; if it did not
        // answer, Await would end the program.
        QVERIFY(!m_view->Value("1").isValid());
        QCOMPARE(other.Value("document.body.innerText").toString(), "alive");
        QVERIFY(m_view->Finishes([&] { m_view->Refresh(); }));
        QCOMPARE(m_view->Value("document.body.innerText").toString(), "alive");
        QVERIFY(!m_view->findChild<QLabel*>());
    }

    // The engine never answers for a page whose renderer has ended, so printing stops waiting and says why, while the
    // user chooses a printer or while the page is laid out. Laying out the table takes the renderer seconds after it
    // has told the page that it prints. The engine would not survive the deletion of a page that it is printing, nor
    // of one whose renderer ended while it printed, until another renderer has taken over.
    void APrintEndsWithThePagesRenderer()
    {
        // The first round kills the renderer while the print dialog is open, the second once the
        // page has reported that it is being printed.
        for (const bool choosing : {true, false}) {
            const pid_t process = LoadLongPage();
            QVERIFY(process > 0);
            QString told;
            const ModalOperator user({
                [this, choosing, process](QWidget& dialog) {
                    dialog.findChild<QLineEdit*>("filename")->setText(m_folder.filePath("ended.pdf"));
                    if (!choosing)
                        return ClickButton(dialog, "印刷");
                    QVERIFY(kill(process, SIGKILL) == 0);
                    // Nobody presses a button in this round: the dialog has to close by itself,
                    // and only then can the message for the next step come.
                    EVENTUALLY(!dialog.isVisible());
                },
                AnswerMessage("OK", &told),
            });
            m_view->Exec(PageCommand::Print);
            if (!choosing) {
                // The first round ended before anything was printed, so the one request is this
                // round's, and the layout is still to be done when the renderer is killed.
                EVENTUALLY_EQUAL(m_server->Count("/printing"), 1);
                QVERIFY(kill(process, SIGKILL) == 0);
            }
            EVENTUALLY(user.IsDone());
            QCOMPARE(told, "ページを表示するプロセスが終了したため、印刷できません。");
            QVERIFY(!QFile::exists(m_folder.filePath("ended.pdf")));

            m_view->Refresh();
            EVENTUALLY(Pages().first()->property("renderProcessPid").toInt() > 0);
            m_view.reset();
            // LoadLongPage answers 0 unless there is exactly one page, so the old one must be gone
            // before the next round's view is made.
            EVENTUALLY(Pages().isEmpty());
            m_view = std::make_unique<RecordingView>(m_manager);
        }
    }

    void ThePreviewEndsWithThePagesRenderer()
    {
        const pid_t process = LoadLongPage();
        const ModalOperator user({[this, process](QWidget& preview) {
            // The preview lays the page out without a further click. Once the page has reported
            // this, the text for preparing has to be there still, or the kill would come too late
            // to test the wait.
            EVENTUALLY_EQUAL(m_server->Count("/printing"), 1);
            QVERIFY(Shows(preview, "準備しています..."));
            QVERIFY(process > 0 && kill(process, SIGKILL) == 0);
            EVENTUALLY(Shows(preview, "ページを表示するプロセスが終了したため、プレビューできません。"));
            ClickButton(preview, "閉じる");
        }});
        m_view->Exec(PageCommand::PrintPreview);
        EVENTUALLY(user.IsDone());
        // Nor would the engine survive the deletion of the page at the end while it has no renderer.
        QVERIFY(m_view->Finishes([&] { m_view->Refresh(); }));
    }
};

QUILLMERE_WIDGET_TEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
