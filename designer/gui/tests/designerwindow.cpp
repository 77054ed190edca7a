#include "designerwindow.h"

#include "platform/gui/templatedialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTimer>

namespace designer_testing {

namespace {

void send(QWidget *widget, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

void click(QWidget *widget, const QPoint &at)
{
    send(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

void drag(QWidget *widget, const QPoint &from, const QPoint &to)
{
    send(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(widget, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    send(widget, QEvent::MouseMove, to, Qt::LeftButton);
    send(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

void onNextDialog(std::function<void(QDialog *)> act)
{
    // Polls until the dialog runs its own loop; gives up after a while so a
    // missing dialog fails the test instead of hanging it.
    auto *timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog && ++*tries < 200)
            return;
        timer->stop();
        timer->deleteLater();
        if (dialog)
            act(dialog);
        else
            ADD_FAILURE() << "no dialog showed";
    });
    timer->start(5);
}

void clickButton(QWidget *dialog, int id)
{
    auto *button = qobject_cast<QAbstractButton *>(platform::findControl(dialog, id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

DesignerWindowTest::DesignerWindowTest()
{
    // The recent-file list goes to a settings folder of its own.
    QStandardPaths::setTestModeEnabled(true);
}

DesignerWindowTest::~DesignerWindowTest()
{
    // The forms close without asking.
    app.Documents().CloseAllDocuments();
}

bool DesignerWindowTest::startOnNewForm(const QString &name)
{
    // A path that does not exist yet opens a new form under it.
    prompt.script({platform::AnswerOk});
    if (!app.InitInstance({path(name)}))
        return false;
    prompt.texts.clear();
    return doc() && view() && doc()->DoFileSave();
}

CFormwerkDoc *DesignerWindowTest::doc()
{
    return static_cast<CFormwerkDoc *>(app.Documents().ActiveDocument());
}

CFormwerkView *DesignerWindowTest::view()
{
    return dynamic_cast<CFormwerkView *>(app.Documents().ActiveView());
}

}  // namespace designer_testing
