// The real engine in front of a loopback server, and a view that records what it is told.
#pragma once

#include "browser/engine/html_occ_manager.h"
#include "browser/engine/html_view_ex.h"
#include "platform/registry.h"
#include "store/internet_settings.h"
#include "tests/support/page_server.h"
#include "tests/support/wait_until.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QLineEdit>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>

// Starts an operation with a callback, and answers what that receives.
template <typename Result, typename Start>
Result Await(Start start)
{
    // Shared with the callback, which may be kept longer than this call, so that a late answer
    // does not write to a variable that is gone.
    const auto result = std::make_shared<std::optional<Result>>();
    start([result](const Result& value) { *result = value; });
    // There is no value to return when the time is up, so the whole program ends here rather than
    // the single case.
    if (!WaitUntil([&] { return result->has_value(); }))
        qFatal("The view did not answer");
    return **result;
}

inline QSslConfiguration SelfSignedIdentity()
{
    QProcess openssl;
    // With "-keyout -" and no file for the certificate, both go to standard output as one PEM
    // text, from which QSslCertificate and QSslKey each take their own block. "-nodes" leaves the
    // key without a passphrase, as none is given to QSslKey.
    openssl.start("openssl", QProcess::splitCommand(u"req -x509 -newkey rsa:2048 -nodes -subj /CN=test -keyout -"));
    openssl.waitForFinished();
    const QByteArray pem = openssl.readAll();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(pem));
    tls.setPrivateKey(QSslKey(pem, QSsl::Rsa));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

// Finds the fields by their labels and captures both texts by value, since the step runs only when
// the dialog opens.
inline ModalOperator::Step LogInAs(const QString& user, const QString& password)
{
    return [=](QWidget& dialog) {
        ControlOf<QLineEdit>(dialog, "ユーザー名:").setText(user);
        ControlOf<QLineEdit>(dialog, "パスワード:").setText(password);
        ClickButton(dialog, "OK");
    };
}

// Takes the place of the program's own tab: the overrides write what they are told into public
// fields, and answer by switches that a test sets beforehand.
class RecordingView : public CHtmlViewEx {
public:
    explicit RecordingView(CHtmlOccManager& manager) : CHtmlViewEx(manager), m_manager(manager)
    {
        // The window has to be shown: this creates the handle that the mouse events are sent to,
        // and lets the page be drawn.
        resize(640, 480);
        show();
    }

    // These answer whether a document was completed.
    bool Load(const QString& address)
    {
        return Finishes([&] { Navigate(address); });
    }
    bool Finishes(const std::function<void()>& start)
    {
        // Cleared first, so that the "end" of an earlier load is not taken for this one. The
        // function passed must start a load, or the wait runs out and the program ends.
        events.clear();
        start();
        if (!WaitUntil([this] { return events.contains("end") && !GetBusy(); }))
            qFatal("The load did not end: %s", qPrintable(events.join(' ')));
        // A document adds "complete" after "end". A download, or a load that was refused, leaves
        // "end" as the last event and gives false.
        return events.last() == u"complete";
    }

    QVariant Value(const QString& script)
    {
        return Await<QVariant>([&](auto done) { Evaluate(script, done); });
    }

    // The page takes input only once it has been drawn.
    QPoint PointAt(const QString& selector)
    {
        // The names are declared with var, so the script can run again in the same page, where let
        // or const would be an error. The selector stands between single quotes and must contain
        // none.
        const QVariantList middle = Value(QString("var box = document.querySelector('%1').getBoundingClientRect();"
                                                  "[box.x + box.width / 2, box.y + box.height / 2]")
                                              .arg(selector))
                                        .toList();
        const QPoint point(middle.value(0).toInt(), middle.value(1).toInt());
        int wobble = 0;
        const auto hovers = [&] {
            // The position alternates between the point and one pixel to its right, since a move
            // to the same place may bring no event. The point returned is the middle itself.
            QTest::mouseMove(windowHandle(), point + QPoint(++wobble % 2, 0));
            return Value(QString("document.querySelector('%1').matches(':not(html):hover')").arg(selector)).toBool();
        };
        if (!WaitUntil(hovers))
            qFatal("The mouse does not reach %s", qPrintable(selector));
        return point;
    }
    void Click(const QString& selector, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(windowHandle(), button, {}, PointAt(selector));
    }

    QStringList events;
    QList<Navigation> navigations;
    std::function<bool(const Navigation&)> allows;
    std::vector<std::unique_ptr<RecordingView>> windows;
    bool opensWindows = true;
    bool registersWindows = true;
    bool wantsMenu = true;
    int presses = 0;
    QString status;

protected:
    bool OnBeforeNavigate2(const Navigation& navigation) override
    {
        // Noted before the decision, so a navigation that is refused is in the list too.
        navigations << navigation;
        return !allows || allows(navigation);
    }
    CHtmlViewEx* OnNewWindow2() override
    {
        if (!opensWindows)
            return nullptr;
        // The new window is a recording view as well, so a test can look at its events. This view
        // owns it, and the engine gets a plain pointer.
        windows.push_back(std::make_unique<RecordingView>(m_manager));
        windows.back()->SetRegisterAsBrowser(registersWindows);
        return windows.back().get();
    }
    void OnWindowClosing() override { events << "closing"; }
    void OnDownloadBegin() override { events << "begin"; }
    void OnDownloadComplete() override { events << "end"; }
    void OnDocumentComplete() override { events << "complete"; }
    void OnStatusTextChange(const QString& text) override { status = text; }
    bool OnContextMenu(Qt::KeyboardModifiers) override { return wantsMenu; }
    bool OnPageMouseEvent(const QMouseEvent& event) override
    {
        presses += event.type() == QEvent::MouseButtonPress;
        return false;
    }

private:
    CHtmlOccManager& m_manager;
};

// The base of a test class: one engine for the program, and from Reset a fresh server and view.
class EngineFixture {
protected:
    void Reset()
    {
        // The old view goes before the server that it loads from. The registry, settings and
        // manager live on, so the offline mode and proxy that a case may have set are put back by
        // hand.
        m_view.reset();
        m_internet.SetOffline(false);
        m_internet.SetProxy({});
        m_server = std::make_unique<PageServer>();
        m_view = std::make_unique<RecordingView>(m_manager);
    }

    // The order of these members matters: each is built from those above it, and they are
    // destroyed from the bottom up, the view before its manager.
    platform::Registry m_registry;
    CInternetSettings m_internet{m_registry};
    CHtmlOccManager m_manager{m_registry, m_internet};
    std::unique_ptr<PageServer> m_server;
    std::unique_ptr<RecordingView> m_view;
};
