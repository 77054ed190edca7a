/*
 * Helpers shared by the dialog tests: the control helpers look a control up by its dialog id
 * through platform::findControl and act on it, failing the test when the control is missing or of
 * the wrong kind. The constructor fails the test when the built-in resources reported errors,
 * environment hands out the fixture's resources, scheme and folder, and screenshot audits the
 * layout and, when asked, saves a picture.
 */
#include "window/gui/tests/dialogfixture.h"

#include "platform/gui/templatedialog.h"
#include "platform/gui/testing/layoutaudit.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

DialogTest::DialogTest()
{
    EXPECT_TRUE(resources.builtinErrors().isEmpty()) << resources.builtinErrors().join(u'\n').toStdString();
}

DialogEnvironment DialogTest::environment() const
{
    // The folder path ends in a slash so that file names can be appended directly.
    return DialogEnvironment{resources, &scheme, {}, folder.dir.path() + u'/'};
}

void DialogTest::open(QDialog &dialog)
{
    dialog.setModal(true);
    dialog.show();
    QApplication::processEvents();
}

void DialogTest::click(QDialog &dialog, int id)
{
    auto *button = qobject_cast<QAbstractButton *>(platform::findControl(&dialog, id));
    // A failed ASSERT in a void helper returns only from this function, so the calling test keeps
    // running.
    ASSERT_TRUE(button) << id;
    ASSERT_TRUE(button->isEnabled()) << id;
    button->click();
}

void DialogTest::setText(QDialog &dialog, int id, const QString &text)
{
    QWidget *w = platform::findControl(&dialog, id);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(text);
    else if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
        edit->setPlainText(text);
    else
        ADD_FAILURE() << "no edit " << id;
}

QString DialogTest::text(const QDialog &dialog, int id)
{
    QWidget *w = platform::findControl(&dialog, id);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
        return edit->toPlainText();
    ADD_FAILURE() << "no edit " << id;
    return QString();
}

void DialogTest::pressEscape(QDialog &dialog)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &press);
}

void DialogTest::screenshot(QDialog &dialog, const QString &name)
{
    // Nothing cut and nothing touching, in the fonts the program uses.
    QApplication::processEvents();
    EXPECT_EQ(testing_support::layoutProblems(&dialog).join(u'\n').toStdString(), "") << name.toStdString();
    // Pictures are written only when VARNEX_SCREENSHOT_DIR is set; the layout check above runs
    // either way.
    const QString dir = qEnvironmentVariable("VARNEX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(dir + u'/' + name + QStringLiteral(".png")));
}
