#include "platform/gui/testing/modaldialogs.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace testing_support {

void onNextDialog(const std::function<void(QDialog &)> &fill)
{
    // Owned by the application, so a dialog that never shows leaks nothing.
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, fill] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        fill(*dialog);
    });
    timer->start();
}

}  // namespace testing_support
